/*
 * Redirects the settings variable while the object lives, then restores its earlier state.
 */
#include "TempSettings.h"

#include <QDir>

TempSettings::TempSettings()
    : m_previous(qgetenv("LOSAR_SETTINGS_DIR"))
    , m_hadPrevious(qEnvironmentVariableIsSet("LOSAR_SETTINGS_DIR"))
{
    qputenv("LOSAR_SETTINGS_DIR", QFile::encodeName(m_dir.path()));
}

TempSettings::~TempSettings()
{
    // qgetenv returns an empty array for both an unset and an empty variable, so the flag decides
    // between restoring and removing it.
    if (m_hadPrevious)
        qputenv("LOSAR_SETTINGS_DIR", m_previous);
    else
        qunsetenv("LOSAR_SETTINGS_DIR");
}

QString TempSettings::iniPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("VANTOR.INI"));
}

#pragma once

#include <QTemporaryDir>

// Points LOSAR_SETTINGS_DIR at a fresh temporary folder for the lifetime of the object, so that no
// test ever reads or writes a real user's settings.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings &) = delete;
    TempSettings &operator=(const TempSettings &) = delete;

    QString path() const { return m_dir.path(); }
    QString iniPath() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

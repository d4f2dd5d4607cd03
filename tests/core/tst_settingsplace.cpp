#include "core/Settings.h"

#include "FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A user's configuration folder of its own (XDG_CONFIG_HOME), with LOSAR_SETTINGS_DIR unset, so the
// program looks where it looks on a real desktop. Both come back as they were.
class TempConfigHome
{
public:
    TempConfigHome()
        : m_config(qgetenv("XDG_CONFIG_HOME")), m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          m_settings(qgetenv("LOSAR_SETTINGS_DIR")),
          m_hadSettings(qEnvironmentVariableIsSet("LOSAR_SETTINGS_DIR"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
        qunsetenv("LOSAR_SETTINGS_DIR");
    }
    ~TempConfigHome()
    {
        restore("XDG_CONFIG_HOME", m_hadConfig, m_config);
        restore("LOSAR_SETTINGS_DIR", m_hadSettings, m_settings);
    }
    TempConfigHome(const TempConfigHome &) = delete;
    TempConfigHome &operator=(const TempConfigHome &) = delete;

    QString file(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

private:
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QTemporaryDir m_dir;
    QByteArray m_config;
    bool m_hadConfig;
    QByteArray m_settings;
    bool m_hadSettings;
};

// A file of an earlier version: a price of its own and a line of the user's.
const QByteArray Earlier = "[Koszty]\r\nKoszt zakladu=0.80\r\n; moje poznámka\r\n";

} // namespace

class TestSettingsPlace : public QObject
{
    Q_OBJECT

private slots:
    void ownFolderOfTheConfiguration();
    void earlierFileReadOnceThenTheNewOne();
    void newFileWinsOverTheEarlierOne();
    void earlierFileStaysInUseWhenNoFolderCanBeMade();
    void chosenFolderTakesNothingFromElsewhere();
    void saveMakesTheFolderOrSaysWhyNot_data();
    void saveMakesTheFolderOrSaysWhyNot();
};

// No file anywhere: the new place, and nothing is created by asking or by loading.
void TestSettingsPlace::ownFolderOfTheConfiguration()
{
    TempConfigHome home;
    QCOMPARE(settingsFilePath(), home.file(u"losar/VANTOR.INI"_s));
    settings().KosztZakladu = 3.0;
    LoadSettings();
    QVERIFY(settings() == Settings());
    QVERIFY(!QFileInfo::exists(home.file(u"losar"_s)));

    QVERIFY(SaveSettings());
    QVERIFY(QFileInfo(home.file(u"losar/VANTOR.INI"_s)).isFile());
    QVERIFY(!QFileInfo::exists(home.file(u"VANTOR.INI"_s)));
}

// The earlier file comes along whole (the user's own line too), is left where it was, and is not
// read again once the new one exists.
void TestSettingsPlace::earlierFileReadOnceThenTheNewOne()
{
    TempConfigHome home;
    QVERIFY(writeAll(home.file(u"VANTOR.INI"_s), Earlier));

    LoadSettings();
    QCOMPARE(settings().KosztZakladu, 0.80);
    QCOMPARE(readAll(home.file(u"losar/VANTOR.INI"_s)), Earlier);
    QCOMPARE(readAll(home.file(u"VANTOR.INI"_s)), Earlier);

    // A change to the earlier file no longer counts; saving writes the new place only.
    QVERIFY(writeAll(home.file(u"VANTOR.INI"_s), "[Koszty]\nKoszt zakladu=9.00\n"));
    LoadSettings();
    QCOMPARE(settings().KosztZakladu, 0.80);
    settings().KosztZakladu = 0.60;
    QVERIFY(SaveSettings());
    Settings back;
    LoadSettings(back, home.file(u"losar/VANTOR.INI"_s));
    QCOMPARE(back.KosztZakladu, 0.60);
    QVERIFY(readAll(home.file(u"losar/VANTOR.INI"_s)).contains("; moje poznámka"));
    QCOMPARE(readAll(home.file(u"VANTOR.INI"_s)), QByteArray("[Koszty]\nKoszt zakladu=9.00\n"));
}

void TestSettingsPlace::newFileWinsOverTheEarlierOne()
{
    TempConfigHome home;
    QVERIFY(QDir().mkpath(home.file(u"losar"_s)));
    const QByteArray current = "[Koszty]\nKoszt zakladu=0.70\n";
    QVERIFY(writeAll(home.file(u"losar/VANTOR.INI"_s), current));
    QVERIFY(writeAll(home.file(u"VANTOR.INI"_s), Earlier));

    LoadSettings();
    QCOMPARE(settings().KosztZakladu, 0.70);
    QCOMPARE(readAll(home.file(u"losar/VANTOR.INI"_s)), current);
}

// A file named "losar" stands where the folder would go: the settings are read from the earlier
// file, which keeps them, rather than lost to the defaults.
void TestSettingsPlace::earlierFileStaysInUseWhenNoFolderCanBeMade()
{
    TempConfigHome home;
    QVERIFY(writeAll(home.file(u"losar"_s), "in the way"));
    QVERIFY(writeAll(home.file(u"VANTOR.INI"_s), Earlier));

    QCOMPARE(settingsFilePath(), home.file(u"VANTOR.INI"_s));
    LoadSettings();
    QCOMPARE(settings().KosztZakladu, 0.80);
    settings().KosztZakladu = 0.65;
    QVERIFY(SaveSettings());
    Settings back;
    LoadSettings(back, home.file(u"VANTOR.INI"_s));
    QCOMPARE(back.KosztZakladu, 0.65);
    QCOMPARE(readAll(home.file(u"losar"_s)), QByteArray("in the way"));
}

void TestSettingsPlace::chosenFolderTakesNothingFromElsewhere()
{
    TempConfigHome home;
    QVERIFY(writeAll(home.file(u"VANTOR.INI"_s), Earlier));
    const QString chosen = home.file(u"chosen"_s);
    qputenv("LOSAR_SETTINGS_DIR", QFile::encodeName(chosen));

    QCOMPARE(settingsFilePath(), QDir(chosen).filePath(u"VANTOR.INI"_s));
    LoadSettings();
    QCOMPARE(settings().KosztZakladu, 0.50);
    QVERIFY(!QFileInfo::exists(chosen));
    QVERIFY(!QFileInfo::exists(home.file(u"losar"_s)));
    qunsetenv("LOSAR_SETTINGS_DIR");
}

void TestSettingsPlace::saveMakesTheFolderOrSaysWhyNot_data()
{
    QTest::addColumn<QString>("folder");  // under the configuration home
    QTest::addColumn<QString>("blocker"); // a file made first, "" for none
    QTest::addColumn<QString>("error");   // "" for a save

    QTest::newRow("three new folders") << u"a/b/c"_s << QString() << QString();
    QTest::newRow("folder there already") << u"."_s << QString() << QString();
    QTest::newRow("a file as the folder")
        << u"file"_s << u"file"_s << u"Unable to write to VANTOR.INI (Část cesty není složka)"_s;
    QTest::newRow("a file on the way")
        << u"file/sub/deeper"_s << u"file"_s << u"Unable to write to VANTOR.INI (Část cesty není složka)"_s;
}

void TestSettingsPlace::saveMakesTheFolderOrSaysWhyNot()
{
    QFETCH(QString, folder);
    QFETCH(QString, blocker);
    QFETCH(QString, error);
    TempConfigHome home;
    if (!blocker.isEmpty())
        QVERIFY(writeAll(home.file(blocker), "not a folder"));
    const QString path = QDir(home.file(folder)).filePath(u"VANTOR.INI"_s);
    QCOMPARE(SaveSettings(Settings(), path).error(), error);
    QCOMPARE(QFileInfo(path).isFile(), error.isEmpty());
    if (!blocker.isEmpty())
        QCOMPARE(readAll(home.file(blocker)), QByteArray("not a folder"));
}

QTEST_GUILESS_MAIN(TestSettingsPlace)
#include "tst_settingsplace.moc"

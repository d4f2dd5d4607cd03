#include "TempSettings.h"
#include "app/MainWindow.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "systems/SystemTableModel.h"
#include "ui/Look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <cstdio>
#include <memory>

// The windows as a clean Debian machine shows them with nothing but the fonts the package depends
// on: fontconfig is pointed at a configuration of the test's own whose one font folder links the
// font files of exactly those packages (LOSAR_FONT_PACKAGES, the package's font dependencies),
// with the system's rules (aliases, preferences) as they come. A label that needs a face the
// package does not bring comes out in some other face, and clipped.
namespace {

// Links the fonts of the declared packages into `root`/fonts and writes `root`/fonts.conf.
bool declaredFontsOnly(const QString &root, QString *problem)
{
    const QDir dir(root);
    dir.mkpath(QStringLiteral("fonts"));
    dir.mkpath(QStringLiteral("cache"));
    const QStringList packages = QStringLiteral(LOSAR_FONT_PACKAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
    int linked = 0;
    for (const QString &package : packages) {
        QProcess dpkg;
        dpkg.start(QStringLiteral("dpkg"), {QStringLiteral("-L"), package});
        if (!dpkg.waitForFinished(30000) || dpkg.exitCode() != 0) {
            *problem = QStringLiteral("dpkg -L %1: the package is needed (scripts/install-deps.sh)").arg(package);
            return false;
        }
        for (const QString &file : QString::fromLocal8Bit(dpkg.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (!file.endsWith(QLatin1String(".ttf")) && !file.endsWith(QLatin1String(".otf")))
                continue;
            if (!QFile::link(file, dir.filePath(QStringLiteral("fonts/%1-%2").arg(package, QFileInfo(file).fileName())))) {
                *problem = QStringLiteral("cannot link %1").arg(file);
                return false;
            }
            ++linked;
        }
    }
    if (linked == 0) {
        *problem = QStringLiteral("no font files in %1").arg(packages.join(QLatin1Char(' ')));
        return false;
    }
    // The system's rules first; then every font folder they name is forgotten, and ours is the one.
    const QByteArray conf = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                            "  <reset-dirs/>\n  <dir>" +
                            QFile::encodeName(dir.filePath(QStringLiteral("fonts"))) + "</dir>\n  <cachedir>" +
                            QFile::encodeName(dir.filePath(QStringLiteral("cache"))) + "</cachedir>\n</fontconfig>\n";
    QFile file(dir.filePath(QStringLiteral("fonts.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(conf) != conf.size() || !file.flush()) {
        *problem = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(file.fileName()));
    return true;
}

QString plain(QString text)
{
    // The mnemonic's marker takes no room.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

class TestDeclaredFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyTheDeclaredFontsAreThere();
    void facesAreTheLayoutsOwn_data();
    void facesAreTheLayoutsOwn();
    void textsFitTheirControls();
    void cellsFitTheirColumns();

private:
    std::unique_ptr<TempSettings> m_settings;
};

void TestDeclaredFonts::initTestCase()
{
    m_settings = std::make_unique<TempSettings>();
    Windows::setUpApplication();
    Windows::createAll();
    settings().PokazPomoc = false; // no winnings window over the main window
    Windows::mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Windows::mainWindow()));
}

void TestDeclaredFonts::cleanupTestCase()
{
    Windows::destroyAll();
    m_settings.reset();
}

// The configuration holds the declared fonts and no other: a fixed face that the test machine has
// (fonts-noto-mono, for the print tests) is not seen.
void TestDeclaredFonts::onlyTheDeclaredFontsAreThere()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    QVERIFY2(!families.contains(QStringLiteral("Noto Mono")), qPrintable(families.join(QLatin1String(", "))));
    QVERIFY2(families.contains(QStringLiteral("Liberation Mono")), qPrintable(families.join(QLatin1String(", "))));
}

// What the window's texts are set in: the face its layout is made for, never a fallback of
// fontconfig's choosing.
void TestDeclaredFonts::facesAreTheLayoutsOwn_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    QTest::newRow("the application's") << QApplication::font() << QStringLiteral("DejaVu Sans");
    QTest::newRow("sans") << Look::font(Look::Face::Sans, 13) << QStringLiteral("DejaVu Sans");
    QTest::newRow("bold") << Look::boldFont(12) << QStringLiteral("DejaVu Sans");
    QTest::newRow("serif") << Look::font(Look::Face::Serif, 13, true) << QStringLiteral("Liberation Serif");
    QTest::newRow("a row button's") << Windows::mainWindow()->findChild<QAbstractButton *>(QStringLiteral("VTP_row10"))->font()
                                    << QStringLiteral("DejaVu Sans");
}

void TestDeclaredFonts::facesAreTheLayoutsOwn()
{
    QFETCH(QFont, font);
    QFETCH(QString, family);
    QCOMPARE(QFontInfo(font).family(), family);
}

// Every one-line text of every window fits its control: "Tip 10." reads whole.
void TestDeclaredFonts::textsFitTheirControls()
{
    QStringList clipped;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QDialog *>(top) && top != Windows::mainWindow())
            continue;
        // Each window laid out as it is shown.
        const bool shown = top->isVisible();
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top));
        const auto hideAgain = qScopeGuard([top, shown] {
            if (!shown)
                top->hide();
        });
        for (QWidget *w : top->findChildren<QWidget *>()) {
            QString text;
            int room = 0;
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && label->textFormat() != Qt::RichText &&
                                                          !Qt::mightBeRichText(label->text())) {
                text = label->text();
                room = label->contentsRect().width() - 2 * label->margin();
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                text = plain(button->text());
                room = button->width();
            }
            if (text.isEmpty() || text.contains(QLatin1Char('\n')) || !w->isVisibleTo(top) || room <= 0)
                continue;
            const int need = w->fontMetrics().horizontalAdvance(text);
            if (need > room)
                clipped << QStringLiteral("%1 %2 „%3“: %4 px in %5 (%6)")
                               .arg(top->objectName(), w->objectName(), text)
                               .arg(need)
                               .arg(room)
                               .arg(QFontInfo(w->font()).family());
        }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// The widest cell of the system table, "102", in the table's own face.
void TestDeclaredFonts::cellsFitTheirColumns()
{
    auto *grid = Windows::mainWindow()->findChild<SystemGrid *>();
    QVERIFY(grid);
    const int need = grid->fontMetrics().horizontalAdvance(QStringLiteral("102"));
    QVERIFY2(need <= SystemGrid::ColumnWidth - 4, qPrintable(QStringLiteral("%1 px").arg(need)));
}

int main(int argc, char **argv)
{
    QTemporaryDir root;
    QString problem;
    if (!root.isValid() || !declaredFontsOnly(root.path(), &problem)) {
        std::fprintf(stderr, "%s\n", qPrintable(problem.isEmpty() ? QStringLiteral("no temporary folder") : problem));
        return 1;
    }
    QApplication app(argc, argv);
    TestDeclaredFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_declaredfonts.moc"

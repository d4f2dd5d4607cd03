// Help from every window and the program as the desktop knows it: F1 opens the page of the window
// it is pressed in, the page comes up above the window that asked for it (also above the tool
// windows that stay on top), and the program carries its icon and its desktop entry's id.

#include "ProgramWindows.h"
#include "TempSettings.h"
#include "app/SettingsDialog.h"
#include "app/MainWindow.h"
#include "app/Windows.h"
#include "results/RoundEditor.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsWindow.h"
#include "tools/AnalysisWindow.h"
#include "tools/FiltersWindow.h"
#include "tools/CostWindow.h"
#include "tools/EstimatesWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"
#include "ui/Help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

using WindowOf = std::function<QWidget *()>;

// The first control of `window` that Tab reaches: where a user's F1 comes from.
QWidget *firstControl(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && w->window() == window && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return window;
}

// Shows a window as the program does: the tool windows through their own call, which places them.
void showAsTheProgramDoes(QWidget *w)
{
    if (auto *removeAdd = qobject_cast<RemoveAddWindow *>(w))
        removeAdd->showTool();
    else if (auto *cost = qobject_cast<CostWindow *>(w))
        cost->showTool();
    else if (auto *estimates = qobject_cast<EstimatesWindow *>(w))
        estimates->showTool();
    else if (auto *filters = qobject_cast<FiltersWindow *>(w))
        filters->showTool();
    else
        w->show();
}

// The pages a page links to, in the order of the text.
QStringList linksOf(const QTextDocument *document)
{
    QStringList links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QString href = it.fragment().charFormat().anchorHref(); !href.isEmpty() && !links.contains(href))
                links << href;
    return links;
}

} // namespace

Q_DECLARE_METATYPE(WindowOf)

class TestKeyboardHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void helpKeyOpensTheWindowsOwnPage_data();
    void helpKeyOpensTheWindowsOwnPage();
    void helpComesUpAboveTheWindowThatAsked_data();
    void helpComesUpAboveTheWindowThatAsked();
    void programIconAndDesktopEntry();
    void contentsLeadsToEveryPage();

private:
    TempSettings m_settings;
};

void TestKeyboardHelp::initTestCase()
{
    Windows::setUpApplication();
    createWindowsWithHelpOff();
    Windows::mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Windows::mainWindow()));
}

void TestKeyboardHelp::cleanupTestCase()
{
    Windows::destroyAll();
}

void TestKeyboardHelp::helpKeyOpensTheWindowsOwnPage_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<int>("context");
    QTest::newRow("main window: the contents") << WindowOf([] { return Windows::mainWindow(); }) << 0;
    QTest::newRow("Test") << WindowOf([] { return Windows::roundTestWindow(); }) << 60;
    QTest::newRow("Analýza") << WindowOf([] { return Windows::analysisWindow(); }) << 70;
    QTest::newRow("Odstraň") << WindowOf([] { return Windows::removeAddWindow(); }) << 80;
    QTest::newRow("Odhady") << WindowOf([] { return Windows::estimatesWindow(); }) << 90;
    QTest::newRow("Filtry") << WindowOf([] { return Windows::filtersWindow(); }) << 100;
    QTest::newRow("Kalkul.") << WindowOf([] { return Windows::resultsWindow(); }) << 110;
    QTest::newRow("statistics") << WindowOf([] { return Windows::statisticsWindow(); }) << 140;
    QTest::newRow("the row editor of the results") << WindowOf([] { return Windows::roundEditor(); }) << 110;
    QTest::newRow("Výdaje, which has no page: the contents") << WindowOf([] { return Windows::costWindow(); }) << 0;
    QTest::newRow("Konfigurace, which has no page: the contents")
        << WindowOf([] { return Windows::settingsDialog(); }) << 0;
}

void TestKeyboardHelp::helpKeyOpensTheWindowsOwnPage()
{
    QFETCH(WindowOf, window);
    QFETCH(int, context);
    HelpWindow *help = Windows::helpWindow();
    help->close();
    // Another page is up beforehand, so the key must change it.
    help->showContext(150);
    QWidget *w = window();
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QWidget *control = firstControl(w);
    QTest::keyClick(control, Qt::Key_F1);
    QVERIFY(help->isVisible());
    QCOMPARE(help->context(), context);
    // The page itself is there, not an empty viewer (a page missing from the resources).
    QCOMPARE(help->browser()->source(), QUrl(QStringLiteral("qrc:/help/%1.html").arg(context)));
    QVERIFY(!help->browser()->documentTitle().isEmpty());
    QVERIFY(help->browser()->toPlainText().size() > 300);
    help->close();
    if (w != Windows::mainWindow())
        w->hide();
}

void TestKeyboardHelp::helpComesUpAboveTheWindowThatAsked_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<bool>("onTop");
    // The Nápověda button to click, or none for F1.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("context");
    QTest::newRow("Odstraň, its Nápověda button")
        << WindowOf([] { return Windows::removeAddWindow(); }) << true << QStringLiteral("GradBtn1") << 80;
    QTest::newRow("Odstraň, F1") << WindowOf([] { return Windows::removeAddWindow(); }) << true << QString() << 80;
    QTest::newRow("Výdaje, F1") << WindowOf([] { return Windows::costWindow(); }) << true << QString() << 0;
    QTest::newRow("Odhady, its Nápověda button")
        << WindowOf([] { return Windows::estimatesWindow(); }) << true << QStringLiteral("bPomoc") << 90;
    QTest::newRow("Odhady, F1") << WindowOf([] { return Windows::estimatesWindow(); }) << true << QString() << 90;
    QTest::newRow("Filtry, its Nápověda button")
        << WindowOf([] { return Windows::filtersWindow(); }) << true << QStringLiteral("bPomoc") << 100;
    QTest::newRow("Filtry, F1") << WindowOf([] { return Windows::filtersWindow(); }) << true << QString() << 100;
    QTest::newRow("the main window, F1, afterwards an ordinary window again")
        << WindowOf([] { return Windows::mainWindow(); }) << false << QString() << 0;
}

void TestKeyboardHelp::helpComesUpAboveTheWindowThatAsked()
{
    QFETCH(WindowOf, window);
    QFETCH(bool, onTop);
    QFETCH(QString, button);
    QFETCH(int, context);
    HelpWindow *help = Windows::helpWindow();
    QWidget *w = window();
    showAsTheProgramDoes(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);

    if (button.isEmpty()) {
        QTest::keyClick(firstControl(w), Qt::Key_F1);
    } else {
        auto *b = w->findChild<QAbstractButton *>(button);
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->text().remove(QLatin1Char('&')), QStringLiteral("Nápověda"));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QVERIFY(help->isVisible());
    QCOMPARE(help->context(), context);
    // In the asking window's layer, and its transient, which the window manager keeps above it.
    QCOMPARE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    QVERIFY(help->windowHandle());
    QCOMPARE(help->windowHandle()->transientParent(), w->windowHandle());
    QCOMPARE(help->windowModality(), Qt::NonModal);
    help->close();
    if (w != Windows::mainWindow())
        w->hide();
}

void TestKeyboardHelp::programIconAndDesktopEntry()
{
    // The task bar finds the desktop entry by this id (Wayland's app id), and the program's icon.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cz.losar.Losar"));
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    for (int size : {16, 32, 48, 256})
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    QVERIFY(!Windows::mainWindow()->windowIcon().isNull());
    QCOMPARE(Windows::mainWindow()->windowIcon().cacheKey(), icon.cacheKey());

    QFile entry(QStringLiteral(LOSAR_TEST_DATA "/../../dist/%1.desktop").arg(QGuiApplication::desktopFileName()));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Icon=") + QGuiApplication::desktopFileName()));
    // X11 ties a window to the entry by its class: the instance name Qt gives it is the program's
    // file name, the one the entry starts.
    QVERIFY(lines.contains(QStringLiteral("StartupWMClass=losar")));
    QVERIFY(lines.contains(QStringLiteral("Exec=losar %f")));
}

// The contents page links every other page, each page leads back to it, and every link goes to a
// page that is there.
void TestKeyboardHelp::contentsLeadsToEveryPage()
{
    HelpWindow *help = Windows::helpWindow();
    help->showContext(0);
    QStringList pages;
    for (int context = 1; context < 1000; ++context)
        if (HelpWindow::hasContext(context))
            pages << QStringLiteral("%1.html").arg(context);
    QVERIFY(pages.contains(QStringLiteral("90.html")) && pages.contains(QStringLiteral("100.html")));
    const QStringList fromContents = linksOf(help->browser()->document());
    for (const QString &page : pages)
        QVERIFY2(fromContents.contains(page), qPrintable(page));
    for (const QString &page : pages) {
        help->browser()->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
        QVERIFY2(help->browser()->toPlainText().size() > 300, qPrintable(page));
        const QStringList links = linksOf(help->browser()->document());
        QVERIFY2(links.contains(QStringLiteral("0.html")), qPrintable(page));
        for (const QString &link : links)
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + link), qPrintable(page + QStringLiteral(" → ") + link));
    }
    help->close();
}

QTEST_MAIN(TestKeyboardHelp)
#include "tst_keyboardhelp.moc"

// The windows for every player: each label stays readable whatever palette the desktop hands the
// program (a dark one here, as dark desktop themes set it), and every control the keyboard reaches
// carries a name a screen reader can say.

#include "ProgramWindows.h"
#include "TempSettings.h"
#include "app/InfoWindows.h"
#include "app/MainWindow.h"
#include "app/SettingsDialog.h"
#include "app/Windows.h"
#include "print/PrintWindow.h"
#include "results/HistoryTestWindow.h"
#include "results/ResultsWindow.h"
#include "results/RoundEditor.h"
#include "results/StatisticsWindow.h"
#include "tools/AnalysisWindow.h"
#include "tools/CostWindow.h"
#include "tools/EstimatesWindow.h"
#include "tools/FiltersWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"
#include "ui/Look.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Runs `judge` on the window as shown, then on every other page of its tabs, each page shown in
// turn; the pages shown before come back.
void onEveryPage(QWidget *w, const std::function<void()> &judge)
{
    judge();
    for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown)
                continue;
            tabs->setCurrentIndex(page);
            judge();
        }
        tabs->setCurrentIndex(shown);
    }
}


using WindowOf = std::function<QWidget *()>;

// A dark desktop palette, as the darker themes of qt6ct and the Fusion examples set it.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(Qt::white);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(44, 44, 44));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return p;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast of the text in `area` of `shot` against what is behind it: the ground is the median
// luminance of the area (most of a label is ground), the text its pixel farthest from the ground.
double textContrast(const QImage &shot, const QRect &area)
{
    std::vector<double> l;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            l.push_back(luminance(shot.pixel(x, y)));
    if (l.empty())
        return 0;
    std::vector<double> sorted = l;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double ground = sorted[sorted.size() / 2];
    double best = 1;
    for (double v : l)
        best = std::max(best, contrast(v, ground));
    return best;
}

// Where a control draws its text, in the coordinates of its window: a label's contents, the text
// beside a check box or radio button (not its box, whose own frame would hide pale letters), a group
// box's title.
QRect textArea(QWidget *w)
{
    QRect local;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().trimmed().isEmpty() || label->pixmap().isNull() == false)
            return {};
        local = label->contentsRect();
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        if (check->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(check);
        opt.text = check->text();
        local = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check);
    } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        if (radio->text().isEmpty())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(radio);
        opt.text = radio->text();
        local = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio);
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        local = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
    } else {
        return {};
    }
    // Only what is in sight: not what a scrolled area clips or a sibling covers.
    local = local.intersected(w->visibleRegion().boundingRect());
    return local.translated(w->mapTo(w->window(), QPoint(0, 0)));
}

// The sections of a table's headings (its column titles, its row numbers) in sight, in the
// coordinates of the window.
QList<QRect> headingAreas(QHeaderView *header)
{
    QList<QRect> areas;
    QWidget *port = header->viewport();
    const QRect sight = port->visibleRegion().boundingRect();
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->model()->headerData(i, header->orientation()).toString().isEmpty())
            continue;
        const int at = header->sectionViewportPosition(i), size = header->sectionSize(i);
        QRect r = header->orientation() == Qt::Horizontal ? QRect(at, 0, size, port->height())
                                                          : QRect(0, at, port->width(), size);
        // Inside the section's own frame.
        r = r.adjusted(2, 2, -2, -2).intersected(sight);
        if (r.width() >= 4 && r.height() >= 4)
            areas << r.translated(port->mapTo(port->window(), QPoint(0, 0)));
    }
    return areas;
}

QString describe(QWidget *w)
{
    QString text;
    if (auto *label = qobject_cast<QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        text = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        text = group->title();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                              text.left(40));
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

void addWindows()
{
    QTest::addColumn<WindowOf>("window");
    QTest::newRow("main window") << WindowOf([] { return Windows::mainWindow(); });
    QTest::newRow("Test") << WindowOf([] { return Windows::roundTestWindow(); });
    QTest::newRow("Analýza") << WindowOf([] { return Windows::analysisWindow(); });
    QTest::newRow("Odstraň") << WindowOf([] { return Windows::removeAddWindow(); });
    QTest::newRow("Výdaje") << WindowOf([] { return Windows::costWindow(); });
    QTest::newRow("Odhady") << WindowOf([] { return Windows::estimatesWindow(); });
    QTest::newRow("Filtry") << WindowOf([] { return Windows::filtersWindow(); });
    QTest::newRow("Kalkul.") << WindowOf([] { return Windows::resultsWindow(); });
    QTest::newRow("statistics") << WindowOf([] { return Windows::statisticsWindow(); });
    QTest::newRow("row editor") << WindowOf([] { return Windows::roundEditor(); });
    QTest::newRow("Konfigurace") << WindowOf([] { return Windows::settingsDialog(); });
    QTest::newRow("Tisk") << WindowOf([] { return Windows::printWindow(); });
    QTest::newRow("about") << WindowOf([] { return Windows::aboutWindow(); });
}

} // namespace

Q_DECLARE_METATYPE(WindowOf)

class TestWindowLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void labelsReadableOnDarkDesktop_data() { addWindows(); }
    void labelsReadableOnDarkDesktop();
    void everyControlHasAName_data() { addWindows(); }
    void everyControlHasAName();
    void namesSayWhatTheControlIs_data();
    void namesSayWhatTheControlIs();

private:
    TempSettings m_settings;
};

void TestWindowLook::initTestCase()
{
    if (qEnvironmentVariableIsSet("LOSAR_DESKTOP_THEME")) {
        // A real theme gives the palette: it must be the dark one, or this run proves nothing.
        QVERIFY2(QApplication::palette().color(QPalette::Window).lightnessF() < 0.4,
                 "the desktop theme did not give a dark palette (is qt6ct installed?)");
        QVERIFY(QApplication::palette().color(QPalette::WindowText).lightnessF() > 0.6);
    } else {
        // The desktop's choice, made before the program builds its windows, as a theme would.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    Windows::setUpApplication();
    createWindowsWithHelpOff();
    Windows::mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Windows::mainWindow()));
    // A system in the table, so its lines show too.
    setUpRun({0, 1, 2}, 1);
}

void TestWindowLook::cleanupTestCase()
{
    Windows::destroyAll();
}

void TestWindowLook::labelsReadableOnDarkDesktop()
{
    QFETCH(WindowOf, window);
    QWidget *w = window();
    QVERIFY(w);
    showAsTheProgramDoes(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QStringList unreadable;
    int checked = 0;
    const auto judge = [&] {
        QTest::qWait(20);
        const QImage shot = w->grab().toImage();
        for (QWidget *child : w->findChildren<QWidget *>()) {
            if (!child->isVisibleTo(w) || child->window() != w)
                continue;
            if (auto *header = qobject_cast<QHeaderView *>(child)) {
                const QList<QRect> sections = headingAreas(header);
                for (int i = 0; i < sections.size(); ++i) {
                    ++checked;
                    const double ratio = textContrast(shot, sections[i]);
                    if (ratio < 4.5)
                        unreadable << QStringLiteral("heading %1 of %2: %3:1")
                                          .arg(i)
                                          .arg(header->parentWidget()->objectName())
                                          .arg(ratio, 0, 'f', 2);
                }
                continue;
            }
            const QRect area = textArea(child);
            if (area.width() < 4 || area.height() < 4)
                continue;
            ++checked;
            const double ratio = textContrast(shot, area);
            if (ratio < 4.5)
                unreadable << QStringLiteral("%1: %2:1").arg(describe(child)).arg(ratio, 0, 'f', 2);
        }
        // For a look at what was judged: LOSAR_LOOK_SHOTS names a folder for the grabs.
        if (const QString folder = qEnvironmentVariable("LOSAR_LOOK_SHOTS"); !folder.isEmpty())
            shot.save(QStringLiteral("%1/%2-%3.png").arg(folder, w->objectName()).arg(checked));
    };
    onEveryPage(w, judge);
    QVERIFY2(checked > 0, "no label found to judge");
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    if (w != Windows::mainWindow())
        w->hide();
}

namespace {

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

// What a screen reader says on reaching a control with Tab: no control of these windows is nameless.
void TestWindowLook::everyControlHasAName()
{
    QFETCH(WindowOf, window);
    QWidget *w = window();
    QVERIFY(w);
    showAsTheProgramDoes(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QStringList nameless;
    int controls = 0;
    const auto judge = [&] {
        for (QWidget *child : w->findChildren<QWidget *>()) {
            if (child->window() != w || !(child->focusPolicy() & Qt::TabFocus) || !child->isVisibleTo(w))
                continue;
            // The edit inside a spin box or a combo box is read as part of its box.
            if (qobject_cast<QLineEdit *>(child) && child->parentWidget() &&
                (qobject_cast<QAbstractSpinBox *>(child->parentWidget()) ||
                 qobject_cast<QComboBox *>(child->parentWidget())))
                continue;
            ++controls;
            const QString name = accessibleName(child);
            if (qEnvironmentVariableIsSet("LOSAR_LIST_NAMES"))
                qInfo("%s %s: %s", child->metaObject()->className(), qPrintable(child->objectName()), qPrintable(name));
            if (name.isEmpty())
                nameless << QStringLiteral("%1 %2").arg(QString::fromLatin1(child->metaObject()->className()),
                                                        child->objectName());
        }
    };
    onEveryPage(w, judge);
    QVERIFY2(controls > 0, "no control found");
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1Char('\n'))));
    if (w != Windows::mainWindow())
        w->hide();
}

void TestWindowLook::namesSayWhatTheControlIs_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    const WindowOf main = [] { return Windows::mainWindow(); };
    const WindowOf estimates = [] { return Windows::estimatesWindow(); };
    QTest::newRow("tip cell") << main << QStringLiteral("VTP_btn_3_1") << QStringLiteral("Zápas 3, tip 1");
    QTest::newRow("every tip cell") << main << QStringLiteral("VTP_btn_3_mix") << QStringLiteral("Zápas 3, tip se mění");
    QTest::newRow("fewest 1s, track bar") << main << QStringLiteral("tb1min") << QStringLiteral("Nejmenší počet jedniček");
    QTest::newRow("fewest 1s, box") << main << QStringLiteral("e1min") << QStringLiteral("Nejmenší počet jedniček");
    QTest::newRow("most 2s, box") << main << QStringLiteral("e2max") << QStringLiteral("Největší počet dvojek");
    QTest::newRow("most 0s, track bar") << main << QStringLiteral("tbXmax") << QStringLiteral("Největší počet nul");
    QTest::newRow("guarantee") << main << QStringLiteral("rgGwar_1") << QStringLiteral("Záruka 12");
    QTest::newRow("match toggle of Odstraň") << WindowOf([] { return Windows::removeAddWindow(); })
                                             << QStringLiteral("SpeedButton4") << QStringLiteral("Zápas 4");
    QTest::newRow("range of Filtry") << WindowOf([] { return Windows::filtersWindow(); })
                                     << QStringLiteral("eGroup2Max") << QStringLiteral("Skupina 2, nejvíce");
    QTest::newRow("estimate") << estimates << QStringLiteral("eOdhad4_1") << QStringLiteral("Zápas 4, procenta na 1");
}

void TestWindowLook::namesSayWhatTheControlIs()
{
    QFETCH(WindowOf, window);
    QFETCH(QString, object);
    QFETCH(QString, name);
    auto *control = window()->findChild<QWidget *>(object);
    QVERIFY2(control, qPrintable(object));
    QCOMPARE(accessibleName(control), name);
}

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"

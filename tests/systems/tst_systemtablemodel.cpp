/*
 * Checks that a grid over a live system shows its columns and that mouse, wheel and keyboard act
 * on them. Tests that need a window build a Fixture, where a press goes from the grid to
 * toggleColumn and comes back as a dataChanged from the model. Tests of the model alone create a
 * system first and a model on top of it. Columns and matches count from 1 in the system and the
 * helpers but from 0 in model indexes, hence the many `- 1`. The grid must be exposed before
 * positions are read or input is sent.
 */
#include "systems/CurrentSystem.h"
#include "systems/SystemTable.h"
#include "systems/SystemTableModel.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace {

// `count` columns whose cells run through all eight codes, so neighbouring cells differ.
std::vector<std::uint8_t> sampleCodes(int count)
{
    // Codes lie column after column, 13 to a column. With column c and row m counted from 0, the
    // index is 13c + m and the formula below reduces to 1 + (2c + 5m) % 8. The first cell is 1,
    // the one below it 6 and the one to its right 3.
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(count) * SystemTable::Matches);
    // A step of 5 shares no factor with 8, so any eight consecutive rows hold eight different
    // codes. One column of 13 rows is therefore enough to contain them all.
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<std::uint8_t>(1 + (i * 5 + i / 13) % 8);
    return codes;
}

// `count` unselected columns, as a file whose flags are all clear opens.
SystemFileData unselectedFile(int count)
{
    // The three parts must describe the same number of columns: for 7 columns that is 91 codes, 7
    // flags and a recordCount of 7.
    SystemFileData data;
    data.codes = sampleCodes(count);
    data.flags.assign(std::size_t(count), 0);
    data.header.recordCount = count;
    return data;
}

// A shown grid over a system, wired as the main window wires gWyniki.
struct Fixture
{
    // The order of these members matters. `table` and `model` are initialised from `system`, and
    // destruction runs backwards, so the grid goes before the model it shows and the model before
    // the system it reads.
    CurrentSystem system;
    const SystemTable &table = system.table();
    SystemTableModel model{system};
    SystemGrid grid;
    std::vector<int> pressed; // every columnPressed, in order

    explicit Fixture(int columns)
    {
        // With 0 columns nothing is loaded and the system stays in its empty state with one blank
        // column. Otherwise the model, which already exists here, learns of the columns from the
        // system's signals.
        if (columns > 0)
            system.takeGenerated(sampleCodes(columns), columns);
        grid.setModel(&model);
        // The press is recorded before the toggle and whatever toggleColumn returns, so `pressed`
        // also lists presses that the system refuses, such as one on the blank column.
        QObject::connect(&grid, &SystemGrid::columnPressed, &grid, [this](int c) {
            pressed.push_back(c);
            system.toggleColumn(c);
        });
        // Thirteen rows of 25 pixels and a 25-pixel header need 350 pixels, so the rows fit
        // without scrolling. Beside the 40-pixel vertical header there is room for about 14
        // columns: 2000 columns have to scroll, while 3 leave empty space on the right.
        grid.resize(600, 400);
        grid.show();
    }

    QColor background(int c, int m) const
    {
        return model.index(m - 1, c - 1).data(Qt::BackgroundRole).value<QBrush>().color();
    }
    // visualRect is in viewport coordinates and follows the scroll position. Take the point after
    // scrolling, send the event to the viewport, and make sure the cell is in view.
    QPoint cellPoint(int c, int m) const { return grid.visualRect(model.index(m - 1, c - 1)).center(); }
    QPoint headerPoint(int c) const
    {
        const QHeaderView *h = grid.horizontalHeader();
        // The section position already has the scroll offset taken off. Unscrolled, column 4
        // starts at x = 120 and the point lies at x = 140.
        return QPoint(h->sectionViewportPosition(c - 1) + h->sectionSize(c - 1) / 2, h->height() / 2);
    }
    std::vector<bool> flags() const
    {
        std::vector<bool> f;
        for (int c = 1; c <= table.dataColumnCount(); ++c)
            f.push_back(table.flag(c));
        return f;
    }
};

} // namespace

// Qt Test runs the private slots as tests and calls a `_data` slot first to get the rows for the
// slot of the same name. Apart from `m_full`, the tests share no changing state, so each one
// builds its own system.
class TestSystemTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_full.reset(); }
    void modelTester();
    void modelReadsTable();
    void emptySystemShowsBlankColumn();
    void layout();
    void pressToggles_data();
    void pressToggles();
    void doubleClickTogglesTwice();
    void pressAfterScrolling();
    void pressOutsideChangesNothing_data();
    void pressOutsideChangesNothing();
    void bulkNotifications();
    void headerNumbersFit_data();
    void headerNumbersFit();
    void wheelAndKeysScroll_data();
    void wheelAndKeysScroll();
    void scrollToColumn_data();
    void scrollToColumn();
    void keyboardSwitchesTheCurrentColumn_data();
    void keyboardSwitchesTheCurrentColumn();
    void currentColumnIsFramed();

private:
    // Fixed colours given to setColours, so that the comparisons do not depend on the palette of
    // the machine. They must differ, or a wrong flag would go unnoticed.
    QColor m_selected{255, 255, 255};
    QColor m_unselected{128, 128, 128};
    // Built by the first row of headerNumbersFit and reused by the later ones, since filling
    // 400002 columns takes over five million codes. cleanupTestCase releases it while the
    // application still exists.
    std::unique_ptr<Fixture> m_full;
};

void TestSystemTableModel::initTestCase()
{
    // The default colours come from the palette; the two must differ or no flag would show.
    CurrentSystem system;
    SystemTableModel model(system);
    QVERIFY(model.selectedColour().isValid());
    QVERIFY(model.unselectedColour().isValid());
    QVERIFY(model.selectedColour() != model.unselectedColour());
}

void TestSystemTableModel::modelTester()
{
    CurrentSystem system;
    SystemTableModel model(system);
    // The tester is attached while the system is still empty, so it watches the resets and data
    // changes that follow and reports a broken model rule as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    system.takeGenerated(sampleCodes(30), 30);
    QCOMPARE(model.columnCount(), 30);
    QVERIFY(system.toggleColumn(4));
    QVERIFY(system.toggleColumn(30));
    // Clears columns 1, 4, 7 and so on up to 28. Column 4 is already clear from the toggle above,
    // so the range also holds a flag that does not change.
    system.setFlagsWhere([](int c) { return c % 3 == 1; }, false);
    emit system.flagsChanged(-5, 100); // clipped, never out of the model
    model.setColours(Qt::yellow, Qt::darkGray);

    system.load(unselectedFile(7));
    QCOMPARE(model.columnCount(), 7);
    // An empty system still gives the model one column, the blank one, so the count falls from 7
    // to 1 and not to 0.
    system.clear();
    QCOMPARE(model.columnCount(), 1);
}

void TestSystemTableModel::modelReadsTable()
{
    CurrentSystem system;
    const SystemTable &table = system.table();
    system.takeGenerated(sampleCodes(20), 20);
    system.toggleColumn(5);
    // The model is built after the system was filled and toggled, so here it has to read the
    // existing state. No signal tells it about column 5.
    SystemTableModel model(system);
    model.setColours(m_selected, m_unselected);

    QCOMPARE(model.rowCount(), 13);
    QCOMPARE(model.columnCount(), 20);
    for (int c = 1; c <= 20; ++c) {
        QCOMPARE(model.headerData(c - 1, Qt::Horizontal).toString(), QString::number(c));
        for (int m = 1; m <= 13; ++m) {
            const QModelIndex i = model.index(m - 1, c - 1);
            QCOMPARE(i.data().toString(), table.cellText(c, m));
            QCOMPARE(i.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
            QCOMPARE(i.data(Qt::BackgroundRole).value<QBrush>().color(), c == 5 ? m_unselected : m_selected);
            QVERIFY(!(i.flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable)));
        }
    }
    for (int m = 1; m <= 13; ++m)
        QCOMPARE(model.headerData(m - 1, Qt::Vertical).toString(), QString::number(m));
    // Every one of the eight cell texts occurs in the sample, so the texts were all checked.
    QSet<QString> seen;
    // The set drops repeats, and the empty cell's text counts as one of the eight. A result below
    // 8 would mean that the loop above had never compared some text.
    for (int c = 1; c <= 20; ++c)
        for (int m = 1; m <= 13; ++m)
            seen.insert(table.cellText(c, m));
    QCOMPARE(seen.size(), 8);
}

void TestSystemTableModel::emptySystemShowsBlankColumn()
{
    // At start: one blank data column, unselected and not counted. It shows the plain base colour:
    // there is no column to switch off, so it should not look like a switched-off one.
    CurrentSystem system;
    SystemTableModel model(system);
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
    for (int m = 1; m <= 13; ++m) {
        QCOMPARE(model.index(m - 1, 0).data().toString(), QString());
        QVERIFY(!model.index(m - 1, 0).data(Qt::BackgroundRole).isValid());
    }
}

void TestSystemTableModel::layout()
{
    Fixture f(1000);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QCOMPARE(f.grid.columnWidth(0), 40);
    QCOMPARE(f.grid.columnWidth(999), 40);
    QCOMPARE(f.grid.rowHeight(12), 25);
    QCOMPARE(f.grid.horizontalHeader()->height(), 25);
    QCOMPARE(f.grid.verticalHeader()->width(), 40);
    // Scrolling moves by pixels, not by whole columns.
    QScrollBar *bar = f.grid.horizontalScrollBar();
    // The columns take 40000 pixels in total, so a bar that counts pixels ends near 40000 less the
    // viewport width. A bar that counted columns would end below 1000 and fail here.
    QVERIFY(bar->maximum() > 1000 * 40 - f.grid.viewport()->width() - 40);
    // 17 is not a multiple of 40, so the header can reach this offset only if it may stop in the
    // middle of a column.
    bar->setValue(17);
    QCOMPARE(f.grid.horizontalHeader()->offset(), 17);
}

void TestSystemTableModel::pressToggles_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("onHeader");
    const struct
    {
        const char *name;
        Qt::MouseButton button;
    } buttons[] = {{"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
    for (const auto &b : buttons) {
        QTest::addRow("%s on a cell", b.name) << b.button << Qt::KeyboardModifiers() << false;
        QTest::addRow("%s on the header", b.name) << b.button << Qt::KeyboardModifiers() << true;
    }
    // Modifiers must make no difference: these rows expect the same single toggle as the plain
    // presses.
    QTest::newRow("shift+ctrl left on a cell")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false;
    QTest::newRow("alt right on the header")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier) << true;
}

void TestSystemTableModel::pressToggles()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, onHeader);
    Fixture f(9);
    f.model.setColours(m_selected, m_unselected);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    const int c = 4;
    QWidget *target = onHeader ? f.grid.horizontalHeader()->viewport() : f.grid.viewport();
    const QPoint at = onHeader ? f.headerPoint(c) : f.cellPoint(c, 7);
    // Created after setColours and after the window is exposed, so that only the notifications
    // caused by the presses are counted.
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);

    auto press = [&] {
        QTest::mousePress(target, button, modifiers, at);
        QTest::mouseRelease(target, button, modifiers, at);
    };

    press();
    QCOMPARE(f.pressed, std::vector<int>{c});
    // A generated system starts with its columns selected, so the first press clears column 4. The
    // selected count goes from 9 to 8, while the number of columns stays at 9.
    QVERIFY(!f.table.flag(c));
    QCOMPARE(f.table.selectedCount(), 8);
    QCOMPARE(f.table.columnCount(), 9);
    for (int m = 1; m <= 13; ++m) {
        QCOMPARE(f.background(c, m), m_unselected);
        QCOMPARE(f.background(c - 1, m), m_selected);
        QCOMPARE(f.background(c + 1, m), m_selected);
    }
    // One notification for the whole column, covering exactly it.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), f.model.index(0, c - 1));
    QCOMPARE(changed[0][1].toModelIndex(), f.model.index(12, c - 1));

    // The second press on the same place must undo the first, which brings the count back to 9 and
    // the cells back to the selected colour.
    press();
    QCOMPARE(f.pressed, (std::vector<int>{c, c}));
    QVERIFY(f.table.flag(c));
    QCOMPARE(f.table.selectedCount(), 9);
    for (int m = 1; m <= 13; ++m)
        QCOMPARE(f.background(c, m), m_selected);
}

void TestSystemTableModel::doubleClickTogglesTwice()
{
    // A real double click comes as press, release, press, double-click, release: two presses.
    Fixture f(5);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // The cells and the header are separate widgets with their own event handling, so both are
    // tried. Each pass ends with column 2 selected again, which is the state the next pass starts
    // from.
    for (QWidget *target : {f.grid.viewport(), f.grid.horizontalHeader()->viewport()}) {
        f.pressed.clear();
        const QPoint at = target == f.grid.viewport() ? f.cellPoint(2, 1) : f.headerPoint(2);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        QVERIFY(!f.table.flag(2));
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        // The press before this event has already made the second toggle. If the double-click
        // event were counted as well, `pressed` would hold three entries and the column would end
        // unselected.
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        QCOMPARE(f.pressed, (std::vector<int>{2, 2}));
        QVERIFY(f.table.flag(2));
    }
}

void TestSystemTableModel::pressAfterScrolling()
{
    Fixture f(2000);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // The offset is 49373, which cuts 13 pixels off column 1235. Column 1240 then starts at 49560
    // - 49373 = 187 in the viewport, so a hit test that ignored the offset would name a wrong
    // column.
    f.grid.horizontalScrollBar()->setValue(1234 * 40 + 13); // mid-column offset
    const int c = 1240;
    // A click outside the viewport would not test the hit calculation, so the point is checked
    // first. Match 13 is the bottom row, which checks the height too.
    QVERIFY(f.grid.viewport()->rect().contains(f.cellPoint(c, 13)));
    QTest::mouseClick(f.grid.viewport(), Qt::RightButton, {}, f.cellPoint(c, 13));
    QTest::mouseClick(f.grid.horizontalHeader()->viewport(), Qt::MiddleButton, {}, f.headerPoint(c + 1));
    QCOMPARE(f.pressed, (std::vector<int>{c, c + 1}));
    QVERIFY(!f.table.flag(c));
    QVERIFY(!f.table.flag(c + 1));
    QCOMPARE(f.table.selectedCount(), 1998);
}

void TestSystemTableModel::pressOutsideChangesNothing_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("where");
    QTest::newRow("match-number column") << 3 << QStringLiteral("vertical header");
    QTest::newRow("corner") << 3 << QStringLiteral("corner");
    QTest::newRow("right of the last column") << 3 << QStringLiteral("empty area");
    QTest::newRow("header right of the last column") << 3 << QStringLiteral("empty header");
    QTest::newRow("blank column of an empty system") << 0 << QStringLiteral("blank column");
    QTest::newRow("header of the blank column") << 0 << QStringLiteral("blank header");
}

void TestSystemTableModel::pressOutsideChangesNothing()
{
    QFETCH(int, columns);
    QFETCH(QString, where);
    Fixture f(columns);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    if (columns > 0)
        QVERIFY(f.system.toggleColumn(2)); // one unselected column, so a recount would show
    // The state is recorded after the toggle above, and the spy starts after it too. The
    // comparisons at the end therefore see only what the presses did.
    const std::vector<bool> flags = f.flags();
    const int selected = f.table.selectedCount();
    const int count = f.table.columnCount();
    QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);

    QWidget *target = nullptr;
    QPoint at;
    if (where == QLatin1String("vertical header")) {
        target = f.grid.verticalHeader()->viewport();
        // Ten pixels into the fifth row, which is y = 110 with rows of 25 pixels. The point lies
        // on a real row number, not beside the rows.
        at = QPoint(20, f.grid.verticalHeader()->sectionViewportPosition(4) + 10);
    } else if (where == QLatin1String("corner")) {
        // The table view's corner is a button of its own that has no accessor, so it is looked up
        // by type among the grid's children.
        target = f.grid.findChild<QAbstractButton *>();
        QVERIFY(target);
        at = QPoint(2, 2);
    } else if (where == QLatin1String("empty area")) {
        target = f.grid.viewport();
        // Three columns end at x = 120, so a point 5 pixels from the right edge is far beyond
        // them. Its y of 30 is inside the second row, so only the column is missing.
        at = QPoint(f.grid.viewport()->width() - 5, 30);
    } else if (where == QLatin1String("empty header")) {
        target = f.grid.horizontalHeader()->viewport();
        at = QPoint(f.grid.horizontalHeader()->viewport()->width() - 5, 10);
    } else if (where == QLatin1String("blank column")) {
        target = f.grid.viewport();
        at = f.cellPoint(1, 3);
    } else {
        target = f.grid.horizontalHeader()->viewport();
        at = f.headerPoint(1);
    }
    // An odd number of presses, so that toggles could not cancel out and leave the flags looking
    // untouched.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(target, b, {}, at);
        QTest::mouseRelease(target, b, {}, at);
    }

    QCOMPARE(f.flags(), flags);
    QCOMPARE(f.table.selectedCount(), selected);
    QCOMPARE(f.table.columnCount(), count);
    QCOMPARE(changed.size(), 0);
    // Presses beside the columns name no column; on the blank column the handler refuses it.
    for (int c : f.pressed)
        QCOMPARE(c, 1);
    if (columns > 0)
        QVERIFY(f.pressed.empty());
}

void TestSystemTableModel::bulkNotifications()
{
    // The model follows its system by signal alone: no window code, no hand calls.
    CurrentSystem system;
    SystemTableModel model(system);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy line(&system, &CurrentSystem::countLineChanged);

    system.takeGenerated(sampleCodes(5000), 5000);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.columnCount(), 5000);

    // Loading the system may have sent a count line already. Clearing the spy leaves only the
    // signals of the bulk change below.
    line.clear();
    // Columns 100 to 4000 are 3901 columns, so 5000 - 3901 = 1099 stay selected, the number looked
    // for in the count line. The change must arrive as one notification from index 99 to index
    // 3999, not as one per column.
    system.setFlagsWhere([](int c) { return c >= 100 && c <= 4000; }, false);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(line.size(), 1);
    QCOMPARE(line[0][0].toString(), system.table().countLineText());
    QVERIFY(line[0][0].toString().contains(QStringLiteral("1099")));
    QCOMPARE(changed[0][0].toModelIndex(), model.index(0, 99));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(12, 3999));
    // Naming the one role tells views that only the background changed and the texts need no new
    // reading.
    QCOMPARE(changed[0][2].value<QList<int>>(), QList<int>{Qt::BackgroundRole});
    QCOMPARE(model.index(0, 99).data(Qt::BackgroundRole).value<QBrush>().color(), model.unselectedColour());
    // Column 99 lies just before the range and keeps the selected colour, which would show a range
    // that starts one column too early.
    QCOMPARE(model.index(0, 98).data(Qt::BackgroundRole).value<QBrush>().color(), model.selectedColour());
}

void TestSystemTableModel::headerNumbersFit_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("five digits") << 99998;
    QTest::newRow("first six-digit number") << 100000;
    QTest::newRow("last generated column") << 400001;
    QTest::newRow("last column of a full store") << 400002;
}

void TestSystemTableModel::headerNumbersFit()
{
    QFETCH(int, column);
    // One full grid for all rows, taken down before the application is.
    if (!m_full)
        m_full = std::make_unique<Fixture>(400002);
    Fixture &f = *m_full;
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    const QHeaderView *h = f.grid.horizontalHeader();
    const QString text = f.model.headerData(column - 1, Qt::Horizontal).toString();
    QCOMPARE(text, QString::number(column));
    // The columns keep their 40 pixels ...
    QCOMPARE(h->sectionSize(column - 1), SystemGrid::ColumnWidth);
    // ... and the number is drawn whole in the label area the style leaves inside the section,
    // not cut short with an ellipsis.
    QStyleOptionHeader option;
    // initFrom copies the state, palette and whole rectangle of the header. The lines below narrow
    // that to one section and set the text and font, so the style answers for a single column.
    option.initFrom(h);
    option.rect = QRect(0, 0, h->sectionSize(column - 1), h->height());
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    option.fontMetrics = QFontMetrics(h->font());
    const QRect label = h->style()->subElementRect(QStyle::SE_HeaderLabel, &option, h);
    QVERIFY2(option.fontMetrics.horizontalAdvance(text) <= label.width(),
             qPrintable(QStringLiteral("%1 px in %2 px")
                            .arg(option.fontMetrics.horizontalAdvance(text))
                            .arg(label.width())));
    // A second check by the text engine itself: elidedText returns its input unchanged only when
    // the text fits the given width.
    QCOMPARE(option.fontMetrics.elidedText(text, Qt::ElideRight, label.width()), text);
    // Still a type one can read.
    QVERIFY(QFontInfo(h->font()).pixelSize() >= 8);
}

void TestSystemTableModel::wheelAndKeysScroll_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("start");
    // The expected scroll position; -1 for the end, -2 for "further right than start".
    QTest::addColumn<int>("expected");

    // Three columns of 40 pixels make 120, so one notch up from 4000 must land on 3880.
    const int notch = 3 * SystemGrid::ColumnWidth; // the usual three wheel lines per notch
    QTest::newRow("wheel down moves right") << "wheel-down" << 0 << -2;
    QTest::newRow("wheel up moves left") << "wheel-up" << 4000 << 4000 - notch;
    QTest::newRow("wheel up stops at column 1") << "wheel-up" << 0 << 0;
    QTest::newRow("Shift+wheel down moves right") << "shift-wheel-down" << 0 << -2;
    QTest::newRow("sideways wheel") << "wheel-right" << 400 << -2;
    QTest::newRow("Home") << "Home" << 4000 << 0;
    QTest::newRow("End") << "End" << 0 << -1;
    QTest::newRow("PageDown") << "PageDown" << 0 << -2;
    // -3 stands for one page left of the start. The page depends on the viewport width, which is
    // known only once the grid is shown, so the test works the position out itself.
    QTest::newRow("PageUp") << "PageUp" << 20000 << -3;
    QTest::newRow("Right") << "Right" << 0 << SystemGrid::ColumnWidth;
    QTest::newRow("Left") << "Left" << 400 << 400 - SystemGrid::ColumnWidth;
}

void TestSystemTableModel::wheelAndKeysScroll()
{
    QFETCH(QString, input);
    QFETCH(int, start);
    QFETCH(int, expected);
    Fixture f(2000);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // Sets the wheel step for the whole application, so that the expected three columns per notch
    // do not depend on the desktop's settings.
    QApplication::setWheelScrollLines(3);
    QScrollBar *bar = f.grid.horizontalScrollBar();
    bar->setValue(start);
    // A scroll bar limits values to its range. This makes sure the start was really reached before
    // a movement is measured from it.
    QCOMPARE(bar->value(), start);
    // The grid takes the keyboard focus, or the keys would never reach it.
    QVERIFY(f.grid.focusPolicy() & Qt::TabFocus);
    QVERIFY(f.grid.focusPolicy() & Qt::ClickFocus);

    // An angle of 120 is one notch of an ordinary wheel. A negative y turns it down and a negative
    // x turns it right. The event goes to the viewport, where a scroll area receives its wheel
    // input, and sendEvent returns only after it was handled.
    auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        const QPointF at = f.grid.viewport()->rect().center();
        QWheelEvent event(at, f.grid.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.grid.viewport(), &event);
    };
    if (input == QLatin1String("wheel-down"))
        wheel(QPoint(0, -120), Qt::NoModifier);
    else if (input == QLatin1String("wheel-up"))
        wheel(QPoint(0, 120), Qt::NoModifier);
    else if (input == QLatin1String("shift-wheel-down"))
        wheel(QPoint(0, -120), Qt::ShiftModifier);
    else if (input == QLatin1String("wheel-right"))
        wheel(QPoint(-120, 0), Qt::NoModifier);
    else {
        const Qt::Key key = input == QLatin1String("Home")       ? Qt::Key_Home
                            : input == QLatin1String("End")      ? Qt::Key_End
                            : input == QLatin1String("PageDown") ? Qt::Key_PageDown
                            : input == QLatin1String("PageUp")   ? Qt::Key_PageUp
                            : input == QLatin1String("Right")    ? Qt::Key_Right
                                                                 : Qt::Key_Left;
        // For the arrows the current column is first put at the edge of the view, or the key would
        // move it without scrolling. At offset 400 the first visible column is 11, so Left makes
        // column 10 current and the view moves to 360.
        f.grid.setFocus();
        // The arrows move the current column; the view follows once it would leave the view.
        if (key == Qt::Key_Right)
            f.grid.setCurrentColumn(f.grid.lastVisibleColumn());
        else if (key == Qt::Key_Left)
            f.grid.setCurrentColumn(f.grid.firstVisibleColumn());
        QTest::keyClick(&f.grid, key);
    }
    // Integer division drops a partly visible column: a viewport of 558 pixels would give 13
    // columns and a page of 520 pixels.
    const int page = f.grid.viewport()->width() / SystemGrid::ColumnWidth * SystemGrid::ColumnWidth;
    if (expected == -1)
        QCOMPARE(bar->value(), bar->maximum());
    else if (expected == -2)
        QVERIFY2(bar->value() > start, qPrintable(QString::number(bar->value())));
    else if (expected == -3)
        QCOMPARE(bar->value(), start - page);
    else
        QCOMPARE(bar->value(), expected);
    if (input == QLatin1String("wheel-down") || input == QLatin1String("shift-wheel-down"))
        QCOMPARE(bar->value(), start + 3 * SystemGrid::ColumnWidth);
    if (input == QLatin1String("PageDown"))
        QCOMPARE(bar->value(), start + page);
    // The rows never move: all 13 are in view.
    QCOMPARE(f.grid.verticalScrollBar()->value(), 0);
}

void TestSystemTableModel::scrollToColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("firstVisible");
    QTest::newRow("column 1") << 1 << 1;
    QTest::newRow("a middle column") << 1001 << 1001;
    // Column 2000 starts at 79960, but the range ends at 80000 less the viewport width, so it
    // cannot become the first visible one. It only has to be in view.
    QTest::newRow("near the end: as far as the range goes") << 2000 << -1;
}

void TestSystemTableModel::scrollToColumn()
{
    QFETCH(int, column);
    QFETCH(int, firstVisible);
    Fixture f(10);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.grid.horizontalScrollBar()->setValue(f.grid.horizontalScrollBar()->maximum());
    // A new, longer system: the view has not laid it out yet when it is asked to scroll.
    f.system.takeGenerated(sampleCodes(2000), 2000);
    // No events are processed between the new system and this call, so scrollToColumn must not
    // rely on a finished layout. With the scroll range of the old 10 columns, the position for
    // column 1001, which is 40000, would be cut short.
    f.grid.scrollToColumn(column);
    QScrollBar *bar = f.grid.horizontalScrollBar();
    if (firstVisible < 0) {
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(f.grid.viewport()->rect().contains(f.cellPoint(column, 1)));
    } else {
        QCOMPARE(f.grid.firstVisibleColumn(), firstVisible);
        QCOMPARE(bar->value(), (column - 1) * SystemGrid::ColumnWidth);
    }
}

void TestSystemTableModel::keyboardSwitchesTheCurrentColumn_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("keys"); // R right, L left, H home, E end, P page down, U page up, S space
    QTest::addColumn<int>("clicked");  // a column clicked first, or 0
    QTest::addColumn<std::vector<int>>("pressed");
    QTest::newRow("Space switches the first column") << 9 << "S" << 0 << std::vector<int>{1};
    QTest::newRow("twice restores it") << 9 << "SS" << 0 << std::vector<int>{1, 1};
    // Starting at column 1, three steps right reach 4 and one step left gives 3, the column that
    // Space then switches.
    QTest::newRow("the arrows move the column") << 9 << "RRRLS" << 0 << std::vector<int>{3};
    QTest::newRow("Left stops at column 1") << 9 << "LLS" << 0 << std::vector<int>{1};
    QTest::newRow("Right stops at the last") << 3 << "RRRRRS" << 0 << std::vector<int>{3};
    QTest::newRow("End, then Home") << 2000 << "ESHS" << 0 << std::vector<int>{2000, 1};
    // The list stays empty because the page size depends on the viewport. The test fills in the
    // columns once the grid is shown.
    QTest::newRow("a page on and back") << 2000 << "PSUS" << 0 << std::vector<int>{};
    // The list holds only what the keys press. The click on column 5 is put in front of it by the
    // test, which makes {5, 6}.
    QTest::newRow("a click makes its column current") << 9 << "RS" << 5 << std::vector<int>{6};
    // The grid reports column 1 here although the system refuses to switch it, so the press is
    // expected but the counts stay at 0.
    QTest::newRow("the blank column of an empty system") << 0 << "S" << 0 << std::vector<int>{1};
}

void TestSystemTableModel::keyboardSwitchesTheCurrentColumn()
{
    QFETCH(int, columns);
    QFETCH(QString, keys);
    QFETCH(int, clicked);
    QFETCH(std::vector<int>, pressed);
    Fixture f(columns);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.grid.setFocus();
    std::vector<int> expected = pressed;
    if (clicked > 0) {
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.cellPoint(clicked, 3));
        expected.insert(expected.begin(), clicked);
        QCOMPARE(f.grid.currentColumn(), clicked);
    }
    for (const QChar k : keys) {
        const Qt::Key key = k == u'R' ? Qt::Key_Right
                            : k == u'L' ? Qt::Key_Left
                            : k == u'H' ? Qt::Key_Home
                            : k == u'E' ? Qt::Key_End
                            : k == u'P' ? Qt::Key_PageDown
                            : k == u'U' ? Qt::Key_PageUp
                                        : Qt::Key_Space;
        QTest::keyClick(&f.grid, key);
        // The current column is always in view.
        QVERIFY(f.grid.currentColumn() >= f.grid.firstVisibleColumn());
        QVERIFY(f.grid.currentColumn() <= f.grid.lastVisibleColumn());
    }
    if (keys == QLatin1String("PSUS")) {
        // A page is what the view shows in whole columns.
        const int page = f.grid.viewport()->width() / SystemGrid::ColumnWidth;
        // Page down goes from column 1 to 1 + page and page up returns to 1. Space is pressed at
        // both places.
        expected = {1 + page, 1};
    }
    QCOMPARE(f.pressed, expected);
    // Each switch went to the system as a click does.
    int switched = columns;
    // One counter per column, with slot 0 unused so that column numbers can index it directly. The
    // size is at least 2, because an empty system still reports a press on column 1.
    std::vector<int> times(std::size_t(std::max(columns, 1)) + 1, 0);
    for (int c : expected)
        ++times[std::size_t(c)];
    for (int c = 1; c <= columns; ++c) {
        // Columns start selected, so an even number of presses, zero included, leaves a column
        // selected and an odd number clears it.
        QCOMPARE(f.table.flag(c), times[std::size_t(c)] % 2 == 0);
        if (times[std::size_t(c)] % 2)
            --switched;
    }
    QCOMPARE(f.table.selectedCount(), switched);
    QCOMPARE(f.table.columnCount(), columns);
}

void TestSystemTableModel::currentColumnIsFramed()
{
    Fixture f(9);
    f.model.setColours(m_selected, m_unselected);
    // The frame depends on the keyboard focus, which a widget has only in the active window. Being
    // exposed is not enough here, so the test waits for activation and then for the focus.
    f.grid.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    f.grid.setFocus();
    QTRY_VERIFY(f.grid.hasFocus());
    QTest::keyClick(&f.grid, Qt::Key_Right);
    QTest::keyClick(&f.grid, Qt::Key_Right);
    const QColor mark = f.grid.palette().color(QPalette::Active, QPalette::Highlight);
    // Two steps right from column 1 make column 3 current, which is section 2. Its 40 pixels run
    // from `left` to `left + 39`, so the frame is looked for one pixel inside both edges.
    const int left = f.grid.horizontalHeader()->sectionViewportPosition(2);
    const QPoint inside = f.cellPoint(3, 7);
    const auto frameAt = [&](const QImage &image) {
        return image.pixelColor(left + 1, inside.y()) == mark && image.pixelColor(left + 38, inside.y()) == mark;
    };
    QImage image = f.grid.viewport()->grab().toImage();
    QVERIFY(frameAt(image));
    // The cells inside keep their colour, and the other columns have no frame.
    QCOMPARE(image.pixelColor(inside.x(), inside.y() + 8), m_selected);
    // Section 5 is column 6, well away from the frame, so a mark found there could not come from
    // the current column.
    const int other = f.grid.horizontalHeader()->sectionViewportPosition(5);
    QVERIFY(image.pixelColor(other + 1, inside.y()) != mark);
    // Without the focus the mark goes.
    f.grid.clearFocus();
    QTRY_VERIFY(!f.grid.hasFocus());
    image = f.grid.viewport()->grab().toImage();
    QVERIFY(!frameAt(image));
}

// Widgets need a full QApplication, which this main creates. The class is declared in a source
// file, so the generated moc code has to be included after it.
QTEST_MAIN(TestSystemTableModel)
#include "tst_systemtablemodel.moc"

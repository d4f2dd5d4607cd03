/*
 * Builds a RangePanel on its own in each test, sets its state through showRanges, a slider or
 * typed keys, and compares the sliders, the edits and the TipRanges read back. Controls are looked
 * up by object name: "tb" or "e", then 1, X or 2, then "min" or "max", so renaming one breaks the
 * lookups. TipRanges values are listed as minimum and maximum of tip 1, then of tip 0 (X in the
 * names), then of tip 2. The tests share no state, and each _data function feeds rows to the
 * method it is named after.
 */
#include "systems/RangePanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

// The range block on its own, without the main window: the coupling of each minimum and maximum
// bar, what a Start reads from the edits, and how a file's ranges are shown.
class TestRangePanel : public QObject
{
    Q_OBJECT

private slots:
    void registersEveryControlOnce();
    void barsDragTheirPartner_data();
    void barsDragTheirPartner();
    void readRanges_data();
    void readRanges();
    void showRangesAsStored();
    void typedValueMovesItsBar_data();
    void typedValueMovesItsBar();
};

void TestRangePanel::registersEveryControlOnce()
{
    std::map<QString, RangePanel::Part> parts;
    int calls = 0;
    RangePanel panel([&](QObject *control, RangePanel::Part part) {
        // The map alone would hide a control registered twice, because the second entry overwrites
        // the first. Counting the calls and comparing with the map's size exposes it.
        ++calls;
        parts[control->objectName()] = part;
    });
    QCOMPARE(panel.objectName(), QStringLiteral("Bevel1"));
    QCOMPARE(calls, int(parts.size()));
    using P = RangePanel::Part;
    const std::map<QString, P> expected = {
        {u"lRozsah"_s, P::Heading}, {u"tb1min"_s, P::Input},  {u"tbXmin"_s, P::Input},
        {u"tb2min"_s, P::Input},    {u"tb1max"_s, P::Input},  {u"tbXmax"_s, P::Input},
        {u"tb2max"_s, P::Input},    {u"e1min"_s, P::Input},   {u"eXmin"_s, P::Input},
        {u"e2min"_s, P::Input},     {u"e1max"_s, P::Input},   {u"eXmax"_s, P::Input},
        {u"e2max"_s, P::Input},     {u"lRange1"_s, P::Label}, {u"lRange0"_s, P::Label},
        {u"lRange2"_s, P::Label}};
    // Comparing whole maps also fails on a control that is registered but not expected, which a
    // lookup of each expected name would miss.
    QVERIFY(parts == expected);
    for (const auto &[name, part] : expected)
        QVERIFY2(panel.findChild<QObject *>(name), qPrintable(name));
    QCOMPARE(panel.findChild<QLabel *>(u"lRozsah"_s)->text(), QStringLiteral("Nastavení rozsahu"));
    QCOMPARE(panel.findChild<QLabel *>(u"lRange0"_s)->text(), QStringLiteral("<= 0 <="));
}

void TestRangePanel::barsDragTheirPartner_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<int>("start"); // both bars of the tip, before the move
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("minEdit");
    QTest::addColumn<QString>("maxEdit");
    // Start 3, minimum moved to 9: the maximum at 3 would now lie below it, so it is pulled up and
    // both end at 9.
    QTest::newRow("minimum past the maximum") << u"tb1min"_s << 3 << 9 << u"9"_s << u"9"_s;
    QTest::newRow("minimum below the maximum") << u"tbXmin"_s << 6 << 2 << u"2"_s << u"6"_s;
    QTest::newRow("maximum below the minimum") << u"tb2max"_s << 7 << 1 << u"1"_s << u"1"_s;
    QTest::newRow("maximum above the minimum") << u"tb1max"_s << 4 << 13 << u"4"_s << u"13"_s;
}

void TestRangePanel::barsDragTheirPartner()
{
    QFETCH(QString, moved);
    QFETCH(int, start);
    QFETCH(int, value);
    QFETCH(QString, minEdit);
    QFETCH(QString, maxEdit);
    RangePanel panel([](QObject *, RangePanel::Part) {});
    // With all six values equal, minimum and maximum touch for each tip, so a move in one
    // direction must drag the partner and a move in the other must not.
    TipRanges ranges{start, start, start, start, start, start};
    panel.showRanges(ranges);

    // QSlider signals a change only when the value differs, so each row needs a value other than
    // its start.
    panel.findChild<QSlider *>(moved)->setValue(value);
    // The tip is the third character of the name: "tbXmin" gives "X", from which both bars and
    // both edits of that tip are found.
    const QString tip = moved.mid(2, 1);
    auto *min = panel.findChild<QSlider *>(u"tb"_s + tip + u"min"_s);
    auto *max = panel.findChild<QSlider *>(u"tb"_s + tip + u"max"_s);
    QCOMPARE(QString::number(min->value()), minEdit);
    QCOMPARE(QString::number(max->value()), maxEdit);
    QCOMPARE(panel.findChild<QLineEdit *>(u"e"_s + tip + u"min"_s)->text(), minEdit);
    QCOMPARE(panel.findChild<QLineEdit *>(u"e"_s + tip + u"max"_s)->text(), maxEdit);
}

void TestRangePanel::readRanges_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a number") << u"eXmax"_s << u"7"_s << true;
    QTest::newRow("blanks around it") << u"e2min"_s << u" 3 "_s << true;
    QTest::newRow("empty") << u"e1min"_s << QString() << false;
    QTest::newRow("above 13") << u"e1max"_s << u"14"_s << false;
    QTest::newRow("no number") << u"eXmin"_s << u"x"_s << false;
}

void TestRangePanel::readRanges()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    RangePanel panel([](QObject *, RangePanel::Part) {});
    // Six different values make a mix-up of two fields visible in the comparison at the end.
    panel.showRanges({1, 2, 3, 4, 5, 6});
    // The validator stops a user from typing these; a test may still put them there.
    panel.findChild<QLineEdit *>(edit)->setValidator(nullptr);
    panel.findChild<QLineEdit *>(edit)->setText(text);

    // None of the shown values is 9, so a refused read that had already written some of the fields
    // would be noticed.
    const TipRanges untouched{9, 9, 9, 9, 9, 9};
    TipRanges read = untouched;
    QCOMPARE(panel.readRanges(&read), valid);
    if (!valid) {
        QCOMPARE(read, untouched);
        return;
    }
    TipRanges expected{1, 2, 3, 4, 5, 6};
    // Just two rows are valid, "eXmax" and "e2min"; another valid row on a different edit needs
    // its own branch here.
    if (edit == u"eXmax"_s)
        expected.max0 = 7;
    else
        expected.min2 = 3;
    QCOMPARE(read, expected);
}

void TestRangePanel::showRangesAsStored()
{
    RangePanel panel([](QObject *, RangePanel::Part) {});
    // A minimum above its maximum is shown as the file has it, not reconciled.
    const TipRanges stored{8, 2, 0, 13, 5, 5};
    panel.showRanges(stored);
    QCOMPARE(panel.trackBarRanges(), stored);
    QCOMPARE(panel.min1Edit()->text(), QStringLiteral("8"));
    QCOMPARE(panel.max1Edit()->text(), QStringLiteral("2"));
    TipRanges read;
    // Reading accepts a minimum of 8 with a maximum of 2: the order within a pair is no ground for
    // refusal.
    QVERIFY(panel.readRanges(&read));
    QCOMPARE(read, stored);
}

void TestRangePanel::typedValueMovesItsBar_data()
{
    QTest::addColumn<QStringList>("typing"); // edit=text, typed in this order over the old value
    QTest::addColumn<TipRanges>("expected"); // what the bars then hold, as a file keeps it
    QTest::newRow("1-4, 0-4, 0-4 from all 0")
        << QStringList{u"e1min=1"_s, u"e1max=4"_s, u"eXmax=4"_s, u"e2max=4"_s} << TipRanges{1, 4, 0, 4, 0, 4};
    // The keys arrive one at a time, so the bar has to follow the text through "1" and still end
    // at 13.
    QTest::newRow("two digits") << QStringList{u"e2max=13"_s} << TipRanges{0, 0, 0, 0, 0, 13};
    // The partner bar keeps its place: the edits still show exactly what was typed.
    QTest::newRow("minimum above the maximum") << QStringList{u"eXmin=9"_s} << TipRanges{0, 0, 9, 0, 0, 0};
    QTest::newRow("emptied edit keeps the bar") << QStringList{u"e1max=5"_s, u"e1max="_s}
                                                << TipRanges{0, 5, 0, 0, 0, 0};
}

void TestRangePanel::typedValueMovesItsBar()
{
    QFETCH(QStringList, typing);
    QFETCH(TipRanges, expected);
    RangePanel panel([](QObject *, RangePanel::Part) {});
    panel.showRanges({});
    QStringList typedTexts;
    for (const QString &step : typing) {
        // "e1max=5" splits into the name "e1max" and the text "5"; "e1max=" gives an empty text,
        // which means clearing the edit.
        const QString name = step.section(u'=', 0, 0);
        const QString text = step.section(u'=', 1);
        auto *edit = panel.findChild<QLineEdit *>(name);
        QVERIFY2(edit, qPrintable(name));
        // A disabled widget takes no key events, so the edit is enabled before anything is typed.
        edit->setEnabled(true);
        edit->selectAll();
        // Backspace removes the selected old text. Typing alone would replace it too, but a step
        // with an empty text types nothing and would leave the old value standing.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }
    QCOMPARE(panel.trackBarRanges(), expected);
    // After a last step that empties an edit, the bar still holds 5 while the edit has no number,
    // so readRanges cannot give the expected ranges and is not asked.
    if (!typing.constLast().endsWith(u'=')) {
        TipRanges read;
        QVERIFY(panel.readRanges(&read));
        QCOMPARE(read, expected);
    }
}

QTEST_MAIN(TestRangePanel)
#include "tst_rangepanel.moc"

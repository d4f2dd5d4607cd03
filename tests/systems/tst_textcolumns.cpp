/*
 * Checks that text with one column per line turns into cell codes and back, and that bad text is
 * refused as a whole with a message naming the line. Expected codes are built by `column` from the
 * cell texts and not by the parser, so parser and tests cannot share a mistake. The import tests
 * run text through parse, the export tests run a table through format, and the round trip joins
 * the two. The remaining tests cover the pattern derived from the columns, the capacity limit,
 * files on disk and the names of the notations.
 */
#include "SystemTableBuilder.h"
#include "ResultKinds.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/TextColumns.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TextColumns::Notation;

// Lets Notation be used as the type of a test data column. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TextColumns::Notation)

namespace {

// A column written as its 13 cell texts joined by '.', e.g. "1.0.2.10.102..." ("" between two
// dots is the empty cell). Built from the cell table, not from the reader under test.
std::vector<std::uint8_t> column(const QString &cells)
{
    // split keeps empty parts, which is what makes the empty cell work: "102..2" gives "102", ""
    // and "2", and a leading dot gives an empty first match.
    const QStringList texts = cells.split(QLatin1Char('.'));
    Q_ASSERT(texts.size() == Cells::Matches);
    std::vector<std::uint8_t> codes;
    for (const QString &t : texts) {
        // codeOf yields 0 for a text that is no cell. The assertions guard against mistakes in the
        // test data and vanish in builds without assertions.
        const std::uint8_t code = Cells::codeOf(t);
        Q_ASSERT(code != 0);
        codes.push_back(code);
    }
    return codes;
}

std::vector<std::uint8_t> columns(const QStringList &list)
{
    // Columns are appended one after another, 13 codes each, the same layout that parse returns
    // and assign takes. The results can therefore be compared directly.
    std::vector<std::uint8_t> codes;
    for (const QString &c : list) {
        const auto one = column(c);
        codes.insert(codes.end(), one.begin(), one.end());
    }
    return codes;
}

SystemTable tableOf(const QStringList &list, const std::vector<bool> &selected)
{
    SystemTable table;
    // `selected` needs an entry for each column in `list`, because the loop below reads it without
    // a bounds check.
    table.assign(columns(list), int(list.size()), true);
    for (int c = 1; c <= int(list.size()); ++c)
        table.setFlag(c, selected[std::size_t(c - 1)]);
    // The flags are written one by one, so the stored count is then set from a fresh count.
    // Without this step the table could carry a count that does not match its flags.
    SystemTableBuilder::setSelectedCount(table, table.countSelected());
    return table;
}

// n columns of single tips, all different: the digits of c in base 3.
std::vector<std::uint8_t> manyColumns(int n)
{
    // Column c is written in base 3 with the lowest digit in match 13. For c = 5 the digits are 1
    // and 2, so match 12 gets 1, match 13 gets 2 and the others 0. Thirteen digits keep columns
    // distinct up to 3^13 = 1594323.
    std::vector<std::uint8_t> codes(std::size_t(n) * Cells::Matches);
    for (int c = 0; c < n; ++c) {
        int v = c;
        for (int m = Cells::Matches - 1; m >= 0; --m) {
            codes[std::size_t(c) * Cells::Matches + std::size_t(m)] = Cells::codeOfDigit(v % 3);
            v /= 3;
        }
    }
    return codes;
}

QByteArray lines(const QByteArray &line, int n)
{
    QByteArray out;
    out.reserve(qsizetype(n) * (line.size() + 1));
    for (int i = 0; i < n; ++i) {
        out += line;
        out += '\n';
    }
    return out;
}

} // namespace

// Data-driven tests for the text format. The tests share no state, so they can run alone or in
// another order.
class TestTextColumns : public QObject
{
    Q_OBJECT

private slots:
    void importsGoodText_data();
    void importsGoodText();
    void refusesBadLine_data();
    void refusesBadLine();
    void badLineMessageNamesLineAndText();
    void textWithoutColumns_data();
    void textWithoutColumns();
    void exportsSelectedInTableOrder_data();
    void exportsSelectedInTableOrder();
    void exportsFileRecords();
    void roundTrip_data();
    void roundTrip();
    void patternOfImport_data();
    void patternOfImport();
    void capacity();
    void readsAndWritesFiles();
    void notationNames_data();
    void notationNames();
};

void TestTextColumns::importsGoodText_data()
{
    // `expected` uses the notation of `column`, where the draw is written 0 even if the text says
    // X. Both notations must therefore lead to the same codes.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");

    const QString c102 = QStringLiteral("1.0.2.1.0.2.1.0.2.1.0.2.1");
    const QString c111 = QStringLiteral("1.1.1.1.1.1.1.1.1.1.1.1.1");
    QTest::newRow("1 0 2") << QByteArray("1021021021021\n") << QStringList{c102};
    QTest::newRow("1 X 2") << QByteArray("1X21X21X21X21\n") << QStringList{c102};
    QTest::newRow("lower-case x") << QByteArray("1x21x21x21x21\n") << QStringList{c102};
    QTest::newRow("notations mixed in a line") << QByteArray("1X21021x21021\n") << QStringList{c102};
    QTest::newRow("blanks, tabs, commas, semicolons")
        << QByteArray("  1 0,2;1\t0 , 2 ;1;0;2,1,0,2 1  \n") << QStringList{c102};
    QTest::newRow("CR LF") << QByteArray("1021021021021\r\n1111111111111\r\n") << QStringList{c102, c111};
    QTest::newRow("last line without a line end")
        << QByteArray("1021021021021\n1111111111111") << QStringList{c102, c111};
    QTest::newRow("empty lines and comments skipped")
        << QByteArray("# Kolo 12\n\n   \n1021021021021\n  # indented comment\r\n\r\n1111111111111\n#\n")
        << QStringList{c102, c111};
    // The literal is split after the mark because a hex escape takes in as many hex digits as
    // follow. Joined, the digits of the tips would become part of the last escape.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "1021021021021\n")
                                     << QStringList{c102};
    QTest::newRow("order kept, repeats kept")
        << QByteArray("1111111111111\n1021021021021\n1111111111111\n") << QStringList{c111, c102, c111};
    QTest::newRow("fixed double and triple, digits")
        << QByteArray("(10)(12)(02)(102)111111111\n")
        << QStringList{QStringLiteral("10.12.02.102.1.1.1.1.1.1.1.1.1")};
    QTest::newRow("fixed double and triple, letters")
        << QByteArray("(1X)(12)(X2)(1X2)111111111\n")
        << QStringList{QStringLiteral("10.12.02.102.1.1.1.1.1.1.1.1.1")};
    // Cell texts have the fixed order 1, 0, 2, so "x1" must come out as 10 and "2;X;1" as 102.
    // Separators are allowed inside brackets as well as between them.
    QTest::newRow("brackets in any order and spaced")
        << QByteArray("(x1) (2, 0) (2;X;1) (0 1) 111111111\n")
        << QStringList{QStringLiteral("10.02.102.10.1.1.1.1.1.1.1.1.1")};
    QTest::newRow("one tip in brackets")
        << QByteArray("(1)(x)(2)1111111111\n") << QStringList{QStringLiteral("1.0.2.1.1.1.1.1.1.1.1.1.1")};
    // Empty brackets stand for a match without a tip and still count as a cell, so 12 tips after
    // them complete the 13.
    QTest::newRow("fixed match with no tip")
        << QByteArray("()111111111111\n") << QStringList{QStringLiteral(".1.1.1.1.1.1.1.1.1.1.1.1")};
}

void TestTextColumns::importsGoodText()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    const TextColumns::ReadResult r = TextColumns::parse(text);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    QCOMPARE(r->count, int(expected.size()));
    QCOMPARE(r->codes, columns(expected));
}

void TestTextColumns::refusesBadLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("shown");

    // A correct line placed before the bad one shows that line numbers are counted from the start
    // of the text and that good lines do not save the import.
    const QByteArray good = "1021021021021\n";
    QTest::newRow("12 tips") << QByteArray("102102102102\n") << 1 << QStringLiteral("102102102102");
    QTest::newRow("14 tips") << QByteArray("10210210210210\n") << 1 << QStringLiteral("10210210210210");
    QTest::newRow("a letter") << QByteArray(good + "10210210210A1\n") << 2 << QStringLiteral("10210210210A1");
    QTest::newRow("tip 3") << QByteArray("1021021021023\n") << 1 << QStringLiteral("1021021021023");
    QTest::newRow("comments and empty lines counted")
        << QByteArray("# header\n\n" + good + "\r\n# x\n1 0 2\n" + good) << 6 << QStringLiteral("1 0 2");
    QTest::newRow("CR LF lines counted, CR not shown")
        << QByteArray("1021021021021\r\n1021021021021\r\n102\r\n") << 3 << QStringLiteral("102");
    QTest::newRow("bad last line without a line end")
        << QByteArray(good + good + "x") << 3 << QStringLiteral("x");
    QTest::newRow("bracket not closed")
        << QByteArray("(10111111111111\n") << 1 << QStringLiteral("(10111111111111");
    QTest::newRow("bracket in a bracket")
        << QByteArray("((10))11111111111\n") << 1 << QStringLiteral("((10))11111111111");
    // The brackets and the 12 tips after them make 13 cells, so the count is right and the
    // repeated tip is the only reason to refuse. The next row does the same for 0 and X.
    QTest::newRow("tip twice in a bracket")
        << QByteArray("(11)111111111111\n") << 1 << QStringLiteral("(11)111111111111");
    QTest::newRow("0 and X are the same tip")
        << QByteArray("(0X)111111111111\n") << 1 << QStringLiteral("(0X)111111111111");
    QTest::newRow("closing bracket alone")
        << QByteArray("1)111111111111\n") << 1 << QStringLiteral("1)111111111111");
    QTest::newRow("14th cell a bracket")
        << QByteArray("1111111111111(10)\n") << 1 << QStringLiteral("1111111111111(10)");
    // There are 13 valid tips before the `#`. A comment is accepted only when it starts the line,
    // apart from leading blanks.
    QTest::newRow("comment after the tips")
        << QByteArray("1111111111111 # mine\n") << 1 << QStringLiteral("1111111111111 # mine");
    // A line of blanks alone is skipped as empty, but one with commas or semicolons counts as an
    // attempt at a column and is refused.
    QTest::newRow("separators only") << QByteArray(good + " , ; \n") << 2 << QStringLiteral(" , ; ");
    // The line has 7 + 6 = 13 tips, so the CR in the middle must be an error. It is dropped only
    // as part of a line end and is not a separator.
    QTest::newRow("CR inside a line")
        << QByteArray("1111111\r111111\n") << 1 << QStringLiteral("1111111\r111111");
    // A byte that is not valid UTF-8 is shown as the replacement character, so the message can
    // still quote the line.
    QTest::newRow("not UTF-8") << QByteArray("111111111111\xE9\n") << 1
                               << QStringLiteral("111111111111\uFFFD");
    QTest::newRow("Czech text") << QByteArray("Žluťoučký kůň\n") << 1 << QStringLiteral("Žluťoučký kůň");
    // The lengths are given because a byte array made from a plain literal would stop at the NUL.
    // The literal is split so that the digits after `\0` are not read as part of an octal escape.
    // Without the NUL there would be 13 valid tips.
    QTest::newRow("NUL byte") << QByteArray("111111\0"
                                            "1111111\n",
                                            15)
                              << 1
                              << QString::fromUtf8(QByteArray("111111\0"
                                                              "1111111",
                                                              14));
}

void TestTextColumns::refusesBadLine()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, shown);
    const TextColumns::ReadResult r = TextColumns::parse(text);
    QVERIFY(failureKind(r) == TextColumns::Error::BadText);
    // The message is compared with the one badLineMessage builds, which checks the line number and
    // the quoted text. The exact wording is fixed by badLineMessageNamesLineAndText.
    QCOMPARE(r.error().message, TextColumns::badLineMessage(line, shown));
    // Nothing of the good lines before it is handed out.
}

void TestTextColumns::badLineMessageNamesLineAndText()
{
    QCOMPARE(TextColumns::parse("1021021021021\n\n102102102102\n").error().message,
             QStringLiteral("Řádek 3 neobsahuje 13 tipů: „102102102102“"));
    // A long line is quoted by its beginning only, so the message stays readable.
    const QByteArray longLine(5000, '1');
    // A line of 5000 tips is cut to QuotedLineLength characters, and an ellipsis before the
    // closing quotation mark shows that something was left out.
    QCOMPARE(TextColumns::parse(longLine).error().message, QStringLiteral("Řádek 1 neobsahuje 13 tipů: „") +
                                                       QString(TextColumns::QuotedLineLength, u'1') +
                                                       QStringLiteral("…“"));
}

void TestTextColumns::textWithoutColumns_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    // The last line holds 13 valid tips behind a `#`, which must still count as a comment. Text
    // like this is reported as NoColumns and not as a bad line.
    QTest::newRow("comments and empty lines") << QByteArray("# nic\n\n\r\n   \n#1021021021021\n");
    QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF");
}

void TestTextColumns::textWithoutColumns()
{
    QFETCH(QByteArray, text);
    const TextColumns::ReadResult r = TextColumns::parse(text);
    QVERIFY(failureKind(r) == TextColumns::Error::NoColumns);
    QCOMPARE(r.error().message, QStringLiteral("Soubor neobsahuje žádnou kombinaci."));
}

void TestTextColumns::exportsSelectedInTableOrder_data()
{
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("1 0 2") << Notation::Digits
                           << QByteArray("1021021021021\n(10)(12)(02)(102)()22222222\n0000000000000\n");
    QTest::newRow("1 X 2") << Notation::Letters
                           << QByteArray("1X21X21X21X21\n(1X)(12)(X2)(1X2)()22222222\nXXXXXXXXXXXXX\n");
}

void TestTextColumns::exportsSelectedInTableOrder()
{
    QFETCH(Notation, notation);
    QFETCH(QByteArray, expected);
    // Columns 1, 3 and 4 are selected, so three lines are expected in that order. The third column
    // mixes doubles, a triple and an empty cell, which are written in brackets, while single tips
    // stand bare.
    const SystemTable table =
        tableOf({QStringLiteral("1.0.2.1.0.2.1.0.2.1.0.2.1"), QStringLiteral("1.1.1.1.1.1.1.1.1.1.1.1.1"),
                 QStringLiteral("10.12.02.102..2.2.2.2.2.2.2.2"), QStringLiteral("0.0.0.0.0.0.0.0.0.0.0.0.0"),
                 QStringLiteral("2.2.2.2.2.2.2.2.2.2.2.2.2")},
                {true, false, true, true, false});
    QCOMPARE(TextColumns::format(table, notation), expected);
}

void TestTextColumns::exportsFileRecords()
{
    SystemFileData data;
    data.codes =
        columns({QStringLiteral("1.1.1.1.1.1.1.1.1.1.1.1.1"), QStringLiteral("2.2.2.2.2.2.2.2.2.2.2.2.2")});
    // Of the two records only the second is flagged, so only the line of twos may appear.
    data.flags = {0, 1};
    QCOMPARE(TextColumns::format(data), QByteArray("2222222222222\n"));

    // The blank column of an empty system is no column, whatever its flag slot held before.
    SystemTable empty;
    empty.clearTable();
    // The flag is set on purpose on the blank column. The export must go by the number of real
    // columns, or it would write a line for a column that does not exist.
    empty.setFlag(1, true);
    QCOMPARE(TextColumns::format(empty), QByteArray());
}

void TestTextColumns::roundTrip_data()
{
    QTest::addColumn<Notation>("notation");
    QTest::newRow("1 0 2") << Notation::Digits;
    QTest::newRow("1 X 2") << Notation::Letters;
}

void TestTextColumns::roundTrip()
{
    QFETCH(Notation, notation);
    // Every cell code in every match, and the columns of a generated system.
    std::vector<std::uint8_t> codes;
    // In column `shift`, match m holds code number (m + shift) % 8. Over the eight shifts each
    // match therefore meets all eight codes once, which checks reading and writing at every
    // position of a line.
    for (int shift = 0; shift < 8; ++shift) {
        for (int m = 0; m < Cells::Matches; ++m)
            codes.push_back(std::uint8_t(Cells::FirstCode + (m + shift) % 8));
    }
    // 729 is 3^6, so these columns run through all combinations of single tips in the last six
    // matches while the first seven stay at 0. With the eight above, `count` is 737.
    const auto single = manyColumns(729);
    codes.insert(codes.end(), single.begin(), single.end());
    const int count = int(codes.size() / Cells::Matches);

    SystemTable table;
    table.assign(codes, count, true);
    const QByteArray text = TextColumns::format(table, notation);
    QVERIFY(text.endsWith('\n'));
    QCOMPARE(text.count('\n'), count);
    // The draw is written either as X or as 0, never both ways in one text. The columns contain
    // draws, so the letter or digit of the chosen notation has to appear.
    QCOMPARE(text.contains('X'), notation == Notation::Letters);
    QCOMPARE(text.contains('0'), notation == Notation::Digits);

    const TextColumns::ReadResult back = TextColumns::parse(text);
    QVERIFY2(back.ok(), qPrintable(back.error().message));
    QCOMPARE(back->count, count);
    QCOMPARE(back->codes, codes);

    // Written again from what was read, the text is the same to the byte.
    SystemTable again;
    again.assign(back->codes, back->count, true);
    QCOMPARE(TextColumns::format(again, notation), text);
}

void TestTextColumns::patternOfImport_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("mixed");    // per match: 'm' mixed, '-' fixed
    QTest::addColumn<QString>("tipsText"); // per match the panel's tips in the order 1, 0, 2, '|' between

    QTest::newRow("one column: every match fixed")
        << QByteArray("1021021021021\n") << QStringLiteral("-------------")
        << QStringLiteral("1|0|2|1|0|2|1|0|2|1|0|2|1");
    // Match 1 has the cells 1, 2 and 0, so it is mixed and its union is 102. Match 2 has 10 in all
    // three lines and stays fixed. Match 4 has 102 twice and then 2: the union is no wider than
    // 102, but the cells differ, so it is mixed.
    QTest::newRow("union per match, mixed where the cells differ")
        << QByteArray("1(10)()(102)1111111 2 0\n2(10)()(102)1111111 0 0\n0(10)()2 1111111 1 0\n")
        << QStringLiteral("m--m-------m-") << QStringLiteral("102|10||102|1|1|1|1|1|1|1|102|0");
    // The union of 10 and 1 is again 10, the same as a fixed double would give. Only comparing the
    // cells tells the two cases apart.
    QTest::newRow("a fixed double beside single tips is mixed")
        << QByteArray("(10)111111111111\n1111111111111\n") << QStringLiteral("m------------")
        << QStringLiteral("10|1|1|1|1|1|1|1|1|1|1|1|1");
}

void TestTextColumns::patternOfImport()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, mixed);
    QFETCH(QString, tipsText);
    // split keeps empty parts, so a match without tips, written as two bars in a row, still takes
    // its place among the 13 entries.
    const QStringList tips = tipsText.split(QLatin1Char('|'));
    const TextColumns::ReadResult r = TextColumns::parse(text);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    for (int m = 1; m <= Cells::Matches; ++m) {
        QCOMPARE(r->pattern.isMixed(m), mixed.at(m - 1) == u'm');
        QCOMPARE(r->pattern.tipsText(m), tips.at(m - 1));
    }
    // The pattern travels in the header of the system the window loads.
    const SystemFileData data = r->toSystemFile();
    // toSystemFile has to carry the pattern and the column count over unchanged, and it marks the
    // imported columns as selected.
    QCOMPARE(data.header.pattern, r->pattern);
    QCOMPARE(data.records(), r->count);
    QVERIFY(std::all_of(data.flags.begin(), data.flags.end(), [](std::uint8_t f) { return f == 1; }));
}

void TestTextColumns::capacity()
{
    const QByteArray line = "1021021021021";
    // As many columns as a system holds, with comments and empty lines beside them, are taken.
    QByteArray full = "# plný systém\n\n" + lines(line, TextColumns::MaxColumns) + "\n# konec\n";
    const TextColumns::ReadResult ok = TextColumns::parse(full);
    QVERIFY2(ok.ok(), qPrintable(ok.error().message));
    QCOMPARE(ok->count, 400002);

    // One more is refused whole, with the message of an overfull join.
    full += line + '\n';
    // The extra column comes after the closing comment, so the text now holds 400003 columns. The
    // error kind must be OverCapacity, as the added line itself is a valid one.
    const TextColumns::ReadResult over = TextColumns::parse(full);
    QVERIFY(failureKind(over) == TextColumns::Error::OverCapacity);
    QCOMPARE(over.error().message,
             QStringLiteral("Spojený systém by měl víc než 400 002 kombinací, nic nebylo přidáno."));
}

void TestTextColumns::readsAndWritesFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("kombinace.txt"));
    QVERIFY(TextColumns::writeFile(name, "1X21X21X21X21\n").ok());
    const TextColumns::ReadResult r = TextColumns::read(name);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    QCOMPARE(r->codes, column(QStringLiteral("1.0.2.1.0.2.1.0.2.1.0.2.1")));

    const TextColumns::ReadResult missing = TextColumns::read(dir.filePath(QStringLiteral("nic.txt")));
    QVERIFY(failureKind(missing) == TextColumns::Error::CannotOpen);
    QVERIFY(!missing.error().message.isEmpty());

    // A write that cannot be made says why and leaves nothing behind.
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/k.txt"));
    const Status failed = TextColumns::writeFile(nowhere, "1111111111111\n");
    QVERIFY(!failed.ok());
    QVERIFY(!failed.error().isEmpty());
    QVERIFY(!QFile::exists(nowhere));

    // Writing over an earlier text replaces it whole.
    QVERIFY(TextColumns::writeFile(name, "2222222222222\n").ok());
    // The file is read back as raw bytes and not through TextColumns::read, so the check covers
    // exactly what is on disk, line end included.
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("2222222222222\n"));
}

void TestTextColumns::notationNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Notation>("notation");
    QTest::newRow("102") << QStringLiteral("102") << true << Notation::Digits;
    QTest::newRow("1x2") << QStringLiteral("1x2") << true << Notation::Letters;
    QTest::newRow("1X2") << QStringLiteral("1X2") << true << Notation::Letters;
    // For refused names the notation column is only a filler, since the test compares it only when
    // `valid` is true. "1 0 2" with blanks is refused although the compact "102" is accepted.
    QTest::newRow("empty") << QString() << false << Notation::Digits;
    QTest::newRow("1 0 2") << QStringLiteral("1 0 2") << false << Notation::Digits;
    QTest::newRow("x") << QStringLiteral("x") << false << Notation::Digits;
}

void TestTextColumns::notationNames()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(Notation, notation);
    // Starts as Digits, so the rows that expect Letters pass only if parseNotation really writes
    // its result.
    Notation parsed = Notation::Digits;
    QCOMPARE(TextColumns::parseNotation(text, &parsed), valid);
    if (valid)
        QCOMPARE(parsed, notation);
}

// Parsing, formatting and file access need no widgets, so this main creates only a core
// application and the test runs without a display.
QTEST_GUILESS_MAIN(TestTextColumns)
#include "tst_textcolumns.moc"

/*
 * Turns system columns into lines of text and reads such lines back. Writing measures the chosen
 * columns, fills one buffer of that size and leaves out columns whose flag is off. Reading goes
 * from read, which bounds the size, to parse, which splits the lines, and parseLine, which turns
 * one line into 13 cell codes; the first bad line ends the import with a failure and no columns.
 * Both directions share the bit masks for tips, so a cell written in either notation reads back as
 * the same code.
 */
#include "systems/TextColumns.h"

#include "core/SafeFile.h"
#include "core/SystemReasons.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int Matches = Cells::Matches;

// Tips as a bit mask: bit 0 = "1", bit 1 = "0", bit 2 = "2".
constexpr std::array<std::uint8_t, 9> kMaskOfCode = {0, 0, 1, 2, 4, 3, 5, 6, 7};
// The inverse of kMaskOfCode for codes 1 to 8, so the two tables must change together. Mask 3
// (tips 1 and 0) gives code 5, and kMaskOfCode[5] gives 3 again.
constexpr std::array<std::uint8_t, 8> kCodeOfMask = {1, 2, 3, 5, 4, 6, 7, 8};

// What a byte of a line is to the reader.
enum Kind : std::uint8_t { Other, Separator, Tip1, Tip0, Tip2, Open, Close };

constexpr std::array<std::uint8_t, 256> makeKinds()
{
    // Zero-filled means Other, so a byte not named below makes its line unreadable.
    std::array<std::uint8_t, 256> kinds{};
    kinds[' '] = kinds['\t'] = kinds[','] = kinds[';'] = Separator;
    kinds['1'] = Tip1;
    // A draw is accepted as 0, x or X, so the reader needs no notation and one line may mix them.
    kinds['0'] = kinds['x'] = kinds['X'] = Tip0;
    kinds['2'] = Tip2;
    kinds['('] = Open;
    kinds[')'] = Close;
    return kinds;
}
constexpr std::array<std::uint8_t, 256> kKinds = makeKinds();

// Only for Tip1, Tip0 and Tip2, which must stay consecutive and in the bit order of the masks:
// they shift by 0, 1 and 2. Another kind would give a negative shift or a mask outside
// kCodeOfMask.
std::uint8_t maskOfKind(std::uint8_t kind)
{
    return static_cast<std::uint8_t>(1u << (kind - Tip1));
}

// The written form of every code in both notations, built once.
struct CellTexts
{
    std::array<QByteArray, 9> digits;
    std::array<QByteArray, 9> letters;

    // Entry 0 stays an empty text; lookups go through a validity check first and fall back to
    // Cells::EmptyCode.
    CellTexts()
    {
        for (int code = Cells::FirstCode; code <= Cells::LastCode; ++code) {
            digits[std::size_t(code)] = build(std::uint8_t(code), '0');
            letters[std::size_t(code)] = build(std::uint8_t(code), 'X');
        }
    }

    // Tips come out in the order 1, draw, 2. Code 5 has mask 3 and becomes "(10)" or "(1X)"; a
    // mask of 0 becomes "()".
    static QByteArray build(std::uint8_t code, char draw)
    {
        const std::uint8_t mask = kMaskOfCode[code];
        QByteArray tips;
        if (mask & 1)
            tips += '1';
        if (mask & 2)
            tips += draw;
        if (mask & 4)
            tips += '2';
        // A single tip stands alone; a fixed match with several tips, or none, goes in brackets so
        // that every cell stays one item of the line.
        if (tips.size() == 1)
            return tips;
        return '(' + tips + ')';
    }

    const std::array<QByteArray, 9> &of(TextColumns::Notation notation) const
    {
        return notation == TextColumns::Notation::Letters ? letters : digits;
    }
};

// Built on the first call and kept until the program ends, so the references handed to the
// formatters stay valid.
const CellTexts &cellTexts()
{
    static const CellTexts texts;
    return texts;
}

// The lookups in lineLength and writeColumn both pass through here. They must treat an invalid
// code alike, or the measured size would not match the bytes written.
std::uint8_t validCode(std::uint8_t code)
{
    return Cells::isValidCode(code) ? code : Cells::EmptyCode;
}

// The length of a column's line, its line end included.
qsizetype lineLength(const std::uint8_t *codes, const std::array<QByteArray, 9> &texts)
{
    // Starts at 1 for the line end. Thirteen single tips make 14 bytes; with one of them replaced
    // by "(10)" the line takes 17.
    qsizetype n = 1;
    for (int m = 0; m < Matches; ++m)
        n += texts[validCode(codes[m])].size();
    return n;
}

// Writes one column and its line end at `out`; returns the end.
char *writeColumn(char *out, const std::uint8_t *codes, const std::array<QByteArray, 9> &texts)
{
    for (int m = 0; m < Matches; ++m) {
        const QByteArray &text = texts[validCode(codes[m])];
        // Most cells are one tip: one byte, no call.
        if (text.size() == 1) {
            *out++ = text.front();
        } else {
            std::memcpy(out, text.constData(), std::size_t(text.size()));
            out += text.size();
        }
    }
    *out++ = '\n';
    return out;
}

// The text of the columns that `column(i)` gives for i in 0..count-1 (nullptr for a column to
// leave out). Measured first, then written into a buffer of the exact size.
template <typename Column>
QByteArray formatColumns(std::size_t count, Column column, const std::array<QByteArray, 9> &texts)
{
    // column(i) is called once in each pass and must answer the same both times, since the writing
    // pass has no bounds check of its own.
    qsizetype size = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::uint8_t *codes = column(i))
            size += lineLength(codes, texts);
    }
    QByteArray out(size, Qt::Uninitialized);
    char *p = out.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::uint8_t *codes = column(i))
            p = writeColumn(p, codes, texts);
    }
    Q_ASSERT(p == out.data() + out.size());
    return out;
}

TextColumns::ReadResult failure(TextColumns::Error error, QString message)
{
    return TextColumns::ReadResult::failure({error, std::move(message)});
}

// Narrower than Separator: a line of commas alone is not blank, so it reaches parseLine and is
// refused for having no tips.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads the cells of one line into `cells`; false when the line is not exactly 13 tips.
bool parseLine(const char *p, const char *end, std::uint8_t *cells)
{
    int n = 0;
    while (p < end) {
        const std::uint8_t kind = kKinds[static_cast<unsigned char>(*p++)];
        switch (kind) {
        case Separator:
            continue;
        case Tip1:
        case Tip0:
        case Tip2:
            // Tested before the store, because `cells` has room for 13 codes only; a fourteenth
            // tip refuses the line.
            if (n == Matches)
                return false;
            // Tips need no separator between them, so "102" is three cells. A '0' has mask 2 and
            // is stored as code 3.
            cells[n++] = kCodeOfMask[maskOfKind(kind)];
            continue;
        case Open: {
            if (n == Matches)
                return false;
            std::uint8_t mask = 0;
            bool closed = false;
            while (p < end && !closed) {
                const std::uint8_t inner = kKinds[static_cast<unsigned char>(*p++)];
                if (inner == Separator)
                    continue;
                if (inner == Close) {
                    closed = true;
                } else if (inner == Tip1 || inner == Tip0 || inner == Tip2) {
                    // "(11)" is no cell the program knows: refused rather than guessed.
                    if (mask & maskOfKind(inner))
                        return false;
                    mask = static_cast<std::uint8_t>(mask | maskOfKind(inner));
                } else {
                    // Covers a nested bracket as well as unknown bytes.
                    return false;
                }
            }
            if (!closed)
                return false;
            // "(1, 0)" collects mask 3 and is stored as code 5. "()" keeps mask 0 and gives code
            // 1, which is how an empty cell survives writing and reading.
            cells[n++] = kCodeOfMask[mask];
            continue;
        }
        default:
            return false;
        }
    }
    return n == Matches;
}

// Derives the pattern from the columns themselves. Codes index kMaskOfCode unchecked, so they must
// be 0 to 8, and `codes` must hold at least count * 13 of them.
TipPattern patternOf(const std::vector<std::uint8_t> &codes, int count)
{
    TipPattern pattern;
    if (count <= 0)
        return pattern;
    std::array<std::uint8_t, Matches> first{};
    std::array<std::uint8_t, Matches> tips{};
    std::array<bool, Matches> varies{};
    std::copy_n(codes.data(), Matches, first.begin());
    for (int c = 0; c < count; ++c) {
        const std::uint8_t *col = codes.data() + std::size_t(c) * Matches;
        for (int m = 0; m < Matches; ++m) {
            // Tips add up over all columns, while `varies` compares whole codes with the first
            // column. A match with "1" in one column and "(10)" in another ends with mask 3 and is
            // mixed.
            tips[std::size_t(m)] |= kMaskOfCode[col[m]];
            varies[std::size_t(m)] = varies[std::size_t(m)] || col[m] != first[std::size_t(m)];
        }
    }
    for (int m = 1; m <= Matches; ++m) {
        const std::size_t i = std::size_t(m - 1);
        pattern.setMixed(m, varies[i]);
        pattern.setButton(m, 1, tips[i] & 1);
        pattern.setButton(m, 0, tips[i] & 2);
        pattern.setButton(m, 2, tips[i] & 4);
    }
    return pattern;
}

} // namespace

namespace TextColumns {

QString tooLargeMessage()
{
    return QStringLiteral("Soubor je na systém příliš velký (nejvýše %1 MiB).").arg(MaxFileSize / (1024 * 1024));
}

QByteArray cellText(std::uint8_t code, Notation notation)
{
    return cellTexts().of(notation)[Cells::isValidCode(code) ? code : Cells::EmptyCode];
}

QByteArray format(std::span<const std::uint8_t> codes, std::span<const std::uint8_t> flags, Notation notation)
{
    // The shorter input decides, and codes left over after the last full group of 13 are ignored.
    const std::size_t count = std::min(flags.size(), codes.size() / Matches);
    return formatColumns(
        count,
        [&](std::size_t i) -> const std::uint8_t * {
            return flags[i] != 0 ? codes.data() + i * Matches : nullptr;
        },
        cellTexts().of(notation));
}

QByteArray format(const SystemFileData &data, Notation notation)
{
    return format(std::span<const std::uint8_t>(data.codes), std::span<const std::uint8_t>(data.flags),
                  notation);
}

QByteArray format(const SystemTable &table, Notation notation)
{
    // A negative count would become a huge std::size_t, hence the lower bound of 0.
    return formatColumns(
        std::size_t(std::max(table.columnCount(), 0)),
        [&](std::size_t i) -> const std::uint8_t * {
            const int c = int(i) + 1;
            return table.hasHeader(c) && table.flag(c) ? table.column(c) : nullptr;
        },
        cellTexts().of(notation));
}

SystemFileData Columns::toSystemFile() const
{
    SystemFileData data;
    data.header.pattern = pattern;
    data.header.recordCount = count;
    data.codes = codes;
    // Every imported column starts out selected.
    data.flags.assign(static_cast<std::size_t>(count), 1);
    return data;
}

QString badLineMessage(int lineNumber, const QString &lineText)
{
    QString shown = lineText;
    if (shown.size() > QuotedLineLength)
        shown = shown.first(QuotedLineLength) + QStringLiteral("…");
    // The quoted text goes in last, so a "%1" inside the user's line is not taken for a
    // placeholder.
    return QStringLiteral("Řádek %1 neobsahuje 13 tipů: „%2“").arg(lineNumber).arg(shown);
}

QString overCapacityMessage()
{
    // The message of a join that would overfill the system: an import meets the same bound.
    return QStringLiteral("Spojený systém by měl víc než 400 002 kombinací, nic nebylo přidáno.");
}

QString noColumnsMessage()
{
    return QStringLiteral("Soubor neobsahuje žádnou kombinaci.");
}

ReadResult parse(QByteArrayView bytes)
{
    if (bytes.size() > MaxFileSize)
        return failure(Error::BadText, tooLargeMessage());
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    // Editors on Windows like to start a UTF-8 text with a byte order mark.
    if (bytes.size() >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
        p += 3;

    Columns columns;
    // Most lines are 13 tips and a line end; a guess from the size saves the regrowing.
    const qsizetype guess = std::min<qsizetype>(bytes.size() / (Matches + 1) + 1, MaxColumns);
    // A readable line has at least 13 bytes plus a line end, so the guess is never too low below
    // the cap: 1400 bytes give 101 columns for at most 100 lines. The cap keeps a long file of
    // comments from reserving more than MaxColumns.
    columns.codes.reserve(static_cast<std::size_t>(guess) * Matches);

    int lineNumber = 0;
    std::uint8_t cells[Matches];
    while (p < end) {
        // Blank and comment lines count too, so the number in the message matches what an editor
        // shows.
        ++lineNumber;
        const auto *newline = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
        const char *lineEnd = newline ? newline : end;
        const char *next = newline ? newline + 1 : end;
        if (lineEnd > p && lineEnd[-1] == '\r')
            --lineEnd;

        const char *q = p;
        while (q < lineEnd && isBlank(*q))
            ++q;
        // '#' starts a comment only as the first non-blank character; after tips it makes the line
        // unreadable.
        if (q == lineEnd || *q == '#') {
            p = next;
            continue;
        }
        if (!parseLine(q, lineEnd, cells))
            return failure(Error::BadText,
                           badLineMessage(lineNumber, QString::fromUtf8(p, qsizetype(lineEnd - p))));
        // Tested only once another valid column turns up, so a file of exactly MaxColumns passes,
        // even with comments after them.
        if (columns.count == MaxColumns)
            return failure(Error::OverCapacity, overCapacityMessage());
        columns.codes.insert(columns.codes.end(), cells, cells + Matches);
        ++columns.count;
        p = next;
    }
    if (columns.count == 0)
        return failure(Error::NoColumns, noColumnsMessage());
    columns.pattern = patternOf(columns.codes, columns.count);
    return columns;
}

ReadResult read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(Error::CannotOpen, SystemReasons::fromDevice(file));
    if (!file.isSequential() && file.size() > MaxFileSize)
        return failure(Error::BadText, tooLargeMessage());

    // Read in pieces up to one byte past the bound: a pipe or a device has no size to ask.
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(static_cast<qsizetype>(file.size()));
    constexpr qint64 Piece = 1 << 20;
    while (bytes.size() <= MaxFileSize) {
        const qsizetype at = bytes.size();
        bytes.resize(at + Piece);
        const qint64 n = file.read(bytes.data() + at, Piece);
        if (n < 0)
            return failure(Error::CannotOpen, SystemReasons::fromDevice(file));
        // Cuts off the part of the piece that was not filled. A short read does not end the loop;
        // only 0 bytes does.
        bytes.resize(at + static_cast<qsizetype>(n));
        if (n == 0)
            break;
    }
    // Catches what the size check before reading cannot: a pipe, or a file that grew meanwhile.
    // The loop stops at most one piece past the bound.
    if (bytes.size() > MaxFileSize)
        return failure(Error::BadText, tooLargeMessage());
    return parse(bytes);
}

Status writeFile(const QString &fileName, const QByteArray &bytes)
{
    return SafeFile::write(fileName, bytes);
}

// On false `*notation` keeps its old value, so the caller can set a default beforehand.
bool parseNotation(QStringView text, Notation *notation)
{
    if (text == u"102") {
        *notation = Notation::Digits;
        return true;
    }
    if (text.compare(u"1x2", Qt::CaseInsensitive) == 0) {
        *notation = Notation::Letters;
        return true;
    }
    return false;
}

} // namespace TextColumns

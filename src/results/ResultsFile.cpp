#include "results/ResultsFile.h"

#include "core/SafeFile.h"
#include "core/SystemReasons.h"

#include "results/CodePage1250.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using ResultsFile::DateSize;
using ResultsFile::RecordSize;
using ResultsFile::ResultsOffset;
constexpr int Matches = Round::Matches;
constexpr qint64 MaxFileSize = qint64(ResultsFile::MaxRounds) * RecordSize + RecordSize - 1;

const unsigned char *recordAt(QByteArrayView bytes, qsizetype r)
{
    return reinterpret_cast<const unsigned char *>(bytes.data()) + r * RecordSize;
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// A character a date can hold: anything but the C0 control characters and DEL. A length byte that
// counts a control character into the date counts bytes that are no text under that constant.
bool isText(unsigned char c)
{
    return c >= 0x20 && c != 0x7f;
}

// Whether the date field of `record`, unscrambled with `constant`, reads "dd.mm.yyyy" and names a
// day of the calendar.
bool dateFits(const unsigned char *record, std::uint8_t constant)
{
    if (record[0] != 10)
        return false;
    std::array<unsigned char, 10> c{};
    for (int k = 1; k <= 10; ++k)
        c[std::size_t(k - 1)] = record[k] ^ ResultsFile::mask(k, constant);
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(c[std::size_t(i)]))
            return false;
    }
    if (c[2] != '.' || c[5] != '.')
        return false;
    const auto number = [&c](int from, int digits) {
        int n = 0;
        for (int i = from; i < from + digits; ++i)
            n = n * 10 + (c[std::size_t(i)] - '0');
        return n;
    };
    return QDate::isValid(number(6, 4), number(3, 2), number(0, 2));
}

// How each of the 256 constants reads a file's records.
struct Readings
{
    // Date characters that decode to a control character or DEL (a length byte above 20 parse
    // refuses before weighing).
    std::array<qint64, 256> controls{};
    // Result bytes that decode to '1', '0' or '2'.
    std::array<qint64, 256> results{};
    // Records whose date reads "dd.mm.yyyy".
    std::array<qint64, 256> calendarDates{};
};

// One pass over the records counts which bytes occur where; the 256 constants are then weighed
// against those tables, not against every record again.
Readings weigh(QByteArrayView bytes, qsizetype records)
{
    std::array<std::array<qint64, 256>, DateSize> dateBytes{};
    std::array<std::array<qint64, 256>, Matches> resultBytes{};
    Readings r;
    for (qsizetype i = 0; i < records; ++i) {
        const unsigned char *record = recordAt(bytes, i);
        const int length = std::min<int>(record[0], DateSize);
        for (int k = 1; k <= length; ++k)
            ++dateBytes[std::size_t(k - 1)][record[k]];
        for (int m = 0; m < Matches; ++m)
            ++resultBytes[std::size_t(m)][record[ResultsOffset + m]];
        // The dot after the day pins the one constant under which the date can read "dd.mm.yyyy".
        if (record[0] == 10) {
            const auto constant = static_cast<std::uint8_t>((record[3] ^ '.') - 3);
            if (dateFits(record, constant))
                ++r.calendarDates[constant];
        }
    }
    for (int c = 0; c < 256; ++c) {
        const auto constant = static_cast<std::uint8_t>(c);
        qint64 controls = 0;
        for (int k = 1; k <= DateSize; ++k) {
            const std::array<qint64, 256> &seen = dateBytes[std::size_t(k - 1)];
            const std::uint8_t mask = ResultsFile::mask(k, constant);
            for (int t = 0; t < 0x20; ++t)
                controls += seen[std::size_t(t ^ mask)];
            controls += seen[std::size_t(0x7f ^ mask)];
        }
        r.controls[std::size_t(c)] = controls;
        qint64 results = 0;
        for (int m = 0; m < Matches; ++m) {
            const std::uint8_t mask = ResultsFile::mask(m + 1, constant);
            for (const char tip : {'1', '0', '2'})
                results += resultBytes[std::size_t(m)][static_cast<unsigned char>(tip) ^ mask];
        }
        r.results[std::size_t(c)] = results;
    }
    return r;
}

// What a control character in a date costs a constant, in results it reads. A wrong constant
// turns one date character in eight into a control character, and the right one reads nearly
// every result: a tab in one date of a history leaves the right one far ahead, while a constant
// whose only lead is a few results of a round of blanks and letters loses to one that reads its
// dates as text.
constexpr qint64 ControlWeight = 3;

// The constant the file was written with (see ResultsFile::parse), or none when the file is no
// history under any constant.
std::optional<std::uint8_t> findConstant(QByteArrayView bytes, qsizetype records)
{
    if (records == 0)
        return ResultsFile::OurConstant;
    const Readings r = weigh(bytes, records);
    constexpr std::size_t ours = ResultsFile::OurConstant;
    // Ours when it reads every date as a day and most of the results: a file of ours with a few
    // results that are none stays ours, however the others would read it.
    if (r.calendarDates[ours] == records && 2 * r.results[ours] > qint64(Matches) * records)
        return ResultsFile::OurConstant;
    // Otherwise the constant with the best score: results read, less the control characters in
    // the dates. On a tie the one that reads more dates as days, then one that reads every date as
    // text, then ours, then the smallest.
    const auto score = [&r](std::size_t c) { return r.results[c] - ControlWeight * r.controls[c]; };
    const auto better = [&r, &score](std::size_t a, std::size_t b) {
        if (score(a) != score(b))
            return score(a) > score(b);
        if (r.calendarDates[a] != r.calendarDates[b])
            return r.calendarDates[a] > r.calendarDates[b];
        if ((r.controls[a] == 0) != (r.controls[b] == 0))
            return r.controls[a] == 0;
        if ((a == ours) != (b == ours))
            return a == ours;
        return a < b;
    };
    std::size_t best = 0;
    for (std::size_t c = 1; c < 256; ++c) {
        if (better(c, best))
            best = c;
    }
    // Bytes whose dates no constant reads as text and whose results no constant reads for the most
    // part are no history.
    const bool anyText = std::find(r.controls.begin(), r.controls.end(), 0) != r.controls.end();
    if (!anyText && 2 * r.results[best] <= qint64(Matches) * records)
        return std::nullopt;
    return static_cast<std::uint8_t>(best);
}

ResultsFile::ReadResult damaged()
{
    return ResultsFile::ReadResult::failure({ResultsFile::Error::Damaged, QString()});
}

ResultsFile::ReadResult cannotRead(const QFile &file)
{
    return ResultsFile::ReadResult::failure({ResultsFile::Error::CannotRead, SystemReasons::fromDevice(file)});
}

} // namespace

namespace ResultsFile {

QString loadFailedText()
{
    return QStringLiteral("Wystąpił błąd podczas wczytywania, prawdopodobnie uszkodzony plik");
}

ReadResult parse(QByteArrayView bytes)
{
    if (bytes.size() > MaxFileSize)
        return damaged();
    const qsizetype records = bytes.size() / RecordSize;
    for (qsizetype r = 0; r < records; ++r) {
        if (recordAt(bytes, r)[0] > DateSize)
            return damaged();
    }
    const std::optional<std::uint8_t> constant = findConstant(bytes, records);
    if (!constant)
        return damaged();

    Contents result;
    result.constant = *constant;
    result.rounds.resize(static_cast<std::size_t>(records));
    std::array<unsigned char, DateSize> date{};
    for (qsizetype r = 0; r < records; ++r) {
        const unsigned char *record = recordAt(bytes, r);
        Round &round = result.rounds[static_cast<std::size_t>(r)];
        const int length = record[0];
        for (int k = 1; k <= length; ++k)
            date[std::size_t(k - 1)] = record[k] ^ mask(k, *constant);
        round.date = CodePage1250::decode(
            QByteArrayView(reinterpret_cast<const char *>(date.data()), length));
        for (int m = 0; m < Matches; ++m)
            round.results[std::size_t(m)] = static_cast<char>(record[ResultsOffset + m] ^ mask(m + 1, *constant));
    }
    return result;
}

ReadResult read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return cannotRead(file);
    // One byte more than the longest history is enough to know a file is too long.
    qint64 wanted = MaxFileSize + 1;
    if (!file.isSequential()) {
        if (file.size() > MaxFileSize)
            return damaged();
        wanted = file.size();
    }
    QByteArray bytes(static_cast<qsizetype>(wanted), Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = file.read(bytes.data() + got, wanted - got);
        if (n < 0)
            return cannotRead(file);
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    return parse(bytes);
}

Result<QByteArray> serialize(const std::vector<Round> &rounds, std::uint8_t constant)
{
    QByteArray bytes(static_cast<qsizetype>(rounds.size()) * RecordSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(bytes.data());
    bool odd = false;
    for (const Round &round : rounds) {
        const QStringView text = QStringView(round.date).left(DateSize);
        const std::optional<QByteArray> date = CodePage1250::encode(text);
        if (!date)
            return Result<QByteArray>::failure(
                QStringLiteral("Datum „%1“ nelze zapsat: obsahuje znak, který znaková sada Windows-1250 "
                               "nemá. Soubor nebyl zapsán.")
                    .arg(round.date));
        if (!std::all_of(date->begin(), date->end(), [](char c) { return isText(static_cast<unsigned char>(c)); }))
            return Result<QByteArray>::failure(
                QStringLiteral("Datum „%1“ nelze zapsat: obsahuje řídicí znak. Soubor nebyl zapsán.")
                    .arg(round.date));
        const auto length = static_cast<int>(date->size());
        out[0] = static_cast<unsigned char>(length);
        for (int k = 1; k <= DateSize; ++k) {
            const unsigned char plain = k <= length ? static_cast<unsigned char>(date->at(k - 1)) : 0;
            out[k] = plain ^ mask(k, constant);
        }
        for (int m = 0; m < Matches; ++m) {
            const char c = round.results[std::size_t(m)];
            odd = odd || (c != 0 && !isResult(c));
            const unsigned char plain = c != 0 ? static_cast<unsigned char>(c) : '1';
            out[ResultsOffset + m] = plain ^ mask(m + 1, constant);
        }
        out += RecordSize;
    }
    // Results that are no results (kept from a file that had them) could outweigh the real ones so
    // far that the reader would take the file for one of another constant; such a file is not
    // written rather than read back as something else.
    if (odd) {
        const std::optional<std::uint8_t> read = findConstant(bytes, static_cast<qsizetype>(rounds.size()));
        if (read != constant)
            return Result<QByteArray>::failure(
                QStringLiteral("Výsledky nelze zapsat: většina z nich není 1, 0 ani 2, takže by soubor nešel "
                               "správně přečíst. Soubor nebyl zapsán."));
    }
    return bytes;
}

Status writeBytes(const QString &fileName, const QByteArray &bytes)
{
    // The old history stays whole until the new file is complete.
    return SafeFile::write(fileName, bytes);
}

Status write(const QString &fileName, const std::vector<Round> &rounds)
{
    const Result<QByteArray> bytes = serialize(rounds);
    if (!bytes)
        return Status::failure(bytes.error());
    return writeBytes(fileName, bytes.value());
}

} // namespace ResultsFile

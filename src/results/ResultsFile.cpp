#include "results/ResultsFile.h"

#include "core/SafeFile.h"

#include "results/CodePage1250.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>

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

// The constants under which every result of every record is a result, in the order they are
// tried: OurConstant first, then 0 to 255.
std::vector<std::uint8_t> constantsFittingResults(QByteArrayView bytes, qsizetype records)
{
    // Which byte values occur at each result position; the constant only has to turn each of
    // them into a result, however many records carry it.
    std::array<std::array<bool, 256>, Matches> seen{};
    for (qsizetype r = 0; r < records; ++r) {
        const unsigned char *results = recordAt(bytes, r) + ResultsOffset;
        for (int m = 0; m < Matches; ++m)
            seen[std::size_t(m)][results[m]] = true;
    }
    std::array<std::vector<unsigned char>, Matches> values;
    for (int m = 0; m < Matches; ++m) {
        for (int b = 0; b < 256; ++b) {
            if (seen[std::size_t(m)][std::size_t(b)])
                values[std::size_t(m)].push_back(static_cast<unsigned char>(b));
        }
    }

    const auto fits = [&values](std::uint8_t constant) {
        for (int m = 0; m < Matches; ++m) {
            const std::uint8_t mask = ResultsFile::mask(m + 1, constant);
            for (const unsigned char b : values[std::size_t(m)]) {
                if (!isResult(static_cast<char>(b ^ mask)))
                    return false;
            }
        }
        return true;
    };
    std::vector<std::uint8_t> found;
    if (fits(ResultsFile::OurConstant))
        found.push_back(ResultsFile::OurConstant);
    for (int c = 0; c < 256; ++c) {
        if (c != ResultsFile::OurConstant && fits(static_cast<std::uint8_t>(c)))
            found.push_back(static_cast<std::uint8_t>(c));
    }
    return found;
}

// The one constant the file can have been written with (see ResultsFile::parse).
std::optional<std::uint8_t> findConstant(QByteArrayView bytes, qsizetype records)
{
    const std::vector<std::uint8_t> results = constantsFittingResults(bytes, records);
    std::vector<std::uint8_t> both;
    for (const std::uint8_t c : results) {
        bool datesFit = true;
        for (qsizetype r = 0; r < records && datesFit; ++r)
            datesFit = dateFits(recordAt(bytes, r), c);
        if (datesFit)
            both.push_back(c);
    }
    // Either list starts with OurConstant when it holds it.
    for (const std::vector<std::uint8_t> *fitting : std::array<const std::vector<std::uint8_t> *, 2>{&both, &results}) {
        if (fitting->empty())
            continue;
        if (fitting->front() == ResultsFile::OurConstant || fitting->size() == 1)
            return fitting->front();
        // More than one value would read the file, and the file cannot say which.
        return std::nullopt;
    }
    return std::nullopt;
}

ResultsFile::ReadResult damaged()
{
    return ResultsFile::ReadResult::failure({ResultsFile::Error::Damaged, QString()});
}

ResultsFile::ReadResult cannotRead(const QFile &file)
{
    return ResultsFile::ReadResult::failure({ResultsFile::Error::CannotRead, file.errorString()});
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
    for (const Round &round : rounds) {
        const std::optional<QByteArray> date = CodePage1250::encode(QStringView(round.date).left(DateSize));
        if (!date)
            return Result<QByteArray>::failure(
                QStringLiteral("Datum „%1“ nelze zapsat: obsahuje znak, který znaková sada Windows-1250 "
                               "nemá. Soubor nebyl zapsán.")
                    .arg(round.date));
        const auto length = static_cast<int>(date->size());
        out[0] = static_cast<unsigned char>(length);
        for (int k = 1; k <= DateSize; ++k) {
            const unsigned char plain = k <= length ? static_cast<unsigned char>(date->at(k - 1)) : 0;
            out[k] = plain ^ mask(k, constant);
        }
        for (int m = 0; m < Matches; ++m) {
            const char c = round.results[std::size_t(m)];
            const unsigned char plain = isResult(c) ? static_cast<unsigned char>(c) : '1';
            out[ResultsOffset + m] = plain ^ mask(m + 1, constant);
        }
        out += RecordSize;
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

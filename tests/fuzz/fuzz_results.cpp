// The results history file over arbitrary bytes. Whatever reads must write back and read again to
// the same rounds, whichever constant the bytes were written with.

#include "FuzzTarget.h"

#include "results/ResultsFile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ResultsFile::ReadResult first = ResultsFile::parse(bytes);
    if (!first)
        return 0;
    const ResultsFile::Contents &a = first.value();
    // Whole records only: trailing bytes that make no record are ignored.
    FUZZ_CHECK(a.rounds.size() == std::size_t(bytes.size() / ResultsFile::RecordSize));

    for (const std::uint8_t constant : {a.constant, ResultsFile::OurConstant}) {
        const Result<QByteArray> written = ResultsFile::serialize(a.rounds, constant);
        FUZZ_CHECK(written.ok());
        const ResultsFile::ReadResult second = ResultsFile::parse(written.value());
        FUZZ_CHECK(second.ok());
        const ResultsFile::Contents &b = second.value();
        FUZZ_CHECK(b.rounds.size() == a.rounds.size());
        for (std::size_t i = 0; i < a.rounds.size(); ++i) {
            FUZZ_CHECK(b.rounds[i].date == a.rounds[i].date);
            FUZZ_CHECK(b.rounds[i].results == a.rounds[i].results);
        }
    }
    return 0;
}

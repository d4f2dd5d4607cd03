// The results history file over arbitrary bytes. Whatever reads must write back and read again to
// the same rounds, whichever constant the bytes were written with.

#include "FuzzTarget.h"

#include "results/ResultsFile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ResultsFile::ReadResult first = ResultsFile::parse(bytes);
    if (first.error != ResultsFile::ReadError::None) {
        FUZZ_CHECK(first.rounds.empty());
        return 0;
    }
    // Whole records only: trailing bytes that make no record are ignored.
    FUZZ_CHECK(first.rounds.size() == std::size_t(bytes.size() / ResultsFile::RecordSize));

    for (const std::uint8_t constant : {first.constant, ResultsFile::OurConstant}) {
        const Result<QByteArray> written = ResultsFile::serialize(first.rounds, constant);
        FUZZ_CHECK(written.ok());
        const ResultsFile::ReadResult second = ResultsFile::parse(written.value());
        FUZZ_CHECK(second.error == ResultsFile::ReadError::None);
        FUZZ_CHECK(second.rounds.size() == first.rounds.size());
        for (std::size_t i = 0; i < first.rounds.size(); ++i) {
            FUZZ_CHECK(second.rounds[i].date == first.rounds[i].date);
            FUZZ_CHECK(second.rounds[i].results == first.rounds[i].results);
        }
    }
    return 0;
}

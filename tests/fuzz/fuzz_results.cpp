// The results history file over arbitrary bytes. Whatever reads must write back and read again to
// the same rounds, whichever constant the bytes were written with: a result not entered comes back
// as "1", any other as it was. Only results that are none of "1", "0" and "2" may stop a write
// (when they would make the file read with another constant), a date that holds a control
// character or DEL (which the reader keeps, but a file is never written with), and with the file's
// own constant only results not entered may.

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

    bool missing = false;
    bool odd = false;
    bool control = false;
    for (const Round &round : a.rounds) {
        for (const QChar c : round.date)
            control = control || c.unicode() < 0x20 || c.unicode() == 0x7f;
        for (const char c : round.results) {
            missing = missing || c == 0;
            odd = odd || (c != 0 && !isResult(c));
        }
    }
    for (const std::uint8_t constant : {a.constant, ResultsFile::OurConstant}) {
        const Result<QByteArray> written = ResultsFile::serialize(a.rounds, constant);
        if (!written) {
            FUZZ_CHECK(odd || control || (missing && constant != ResultsFile::OurConstant));
            continue;
        }
        const ResultsFile::ReadResult second = ResultsFile::parse(written.value());
        FUZZ_CHECK(second.ok());
        const ResultsFile::Contents &b = second.value();
        FUZZ_CHECK(b.constant == constant);
        FUZZ_CHECK(b.rounds.size() == a.rounds.size());
        for (std::size_t i = 0; i < a.rounds.size(); ++i) {
            FUZZ_CHECK(b.rounds[i].date == a.rounds[i].date);
            for (std::size_t m = 0; m < a.rounds[i].results.size(); ++m) {
                const char c = a.rounds[i].results[m];
                FUZZ_CHECK(b.rounds[i].results[m] == (c == 0 ? '1' : c));
            }
        }
    }
    return 0;
}

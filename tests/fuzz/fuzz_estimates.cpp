// The estimates file over arbitrary bytes. Whatever reads must be usable (every match's
// probabilities between 0 and 1 adding up to 1) and must write to a file that reads back the same.

#include "FuzzTarget.h"

#include "tools/Estimates.h"

#include <QByteArray>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Result<Estimates> first = EstimatesFile::parse(bytes);
    if (!first) {
        FUZZ_CHECK(!first.error().isEmpty());
        return 0;
    }
    FUZZ_CHECK(first->check().ok());
    for (const Estimates::Triple &p : first->probabilities()) {
        for (const double v : p)
            FUZZ_CHECK(v >= 0 && v <= 1);
        FUZZ_CHECK(std::abs(p[0] + p[1] + p[2] - 1) < 1e-9);
    }
    const Result<Estimates> second = EstimatesFile::parse(EstimatesFile::toBytes(first.value()));
    FUZZ_CHECK(second.ok());
    FUZZ_CHECK(second->form == first->form);
    // Every number comes back exactly as it was read, however small or long.
    for (int m = 0; m < Estimates::Matches; ++m) {
        for (int t = 0; t < Estimates::Tips; ++t) {
            const double a = first->numbers[static_cast<std::size_t>(m)][static_cast<std::size_t>(t)];
            const double b = second->numbers[static_cast<std::size_t>(m)][static_cast<std::size_t>(t)];
            FUZZ_CHECK(a == b);
        }
    }
    return 0;
}

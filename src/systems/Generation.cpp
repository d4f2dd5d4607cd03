#include "systems/Generation.h"

#include "core/Chunks.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kMaxMixed = Cells::Matches;
constexpr int kMaxGuarantee = 3;

constexpr std::array<std::int64_t, kMaxMixed + 1> kPowersOf3 = [] {
    std::array<std::int64_t, kMaxMixed + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxMixed; ++i)
        p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i - 1)] * 3;
    return p;
}();

// Tip digit to the pattern's selector of its tip button: 0 -> "1", 1 -> "0", 2 -> "2".
constexpr std::array<int, 3> kSelectorOfDigit = {1, 0, 2};

// Number of words within Hamming distance r of a word of k ternary digits.
std::int64_t ballSize(int k, int r)
{
    std::int64_t total = 0;
    std::int64_t binom = 1; // C(k, d)
    std::int64_t twos = 1;  // 2^d
    for (int d = 0; d <= r && d <= k; ++d) {
        total += binom * twos;
        binom = binom * (k - d) / (d + 1);
        twos *= 2;
    }
    return total;
}

} // namespace

// The candidates are the numbers 0 .. 3^k - 1 written in base 3, one digit per mixed match, the
// last mixed match the least significant digit: counting up is exactly the odometer order. That
// lets every test use the candidate's number as an address into one byte map, `blocked`:
//
// - The range and pattern tests depend on the candidate alone, so they are settled for all
//   candidates before the run: a candidate's byte starts at 1 when it fails either.
// - Guarantee test: a candidate fails when it lies within distance g of some kept column. Instead
//   of comparing it with every kept column (quadratic in the number kept), each kept column sets the
//   bytes of its whole neighbourhood of radius g as soon as it is kept. Only kept columns mark, and
//   only neighbours further on in the order, so the outcome equals the pairwise test in order.
//
// The run itself is then a scan for the next 0 byte. The digits and cell codes of a kept candidate
// come from two small tables, one for its low mixed matches and one for its high ones.
struct Generator::Impl
{
    static constexpr int LowMax = 7; // 3^7 = 2187 entries in the low tables
    using Cells16 = std::array<std::uint8_t, 16>;

    // A step to another allowed tip of one mixed match: how the candidate's number changes.
    // Steps not taken have delta 0. Marking through such a step marks a word that is marked
    // already (or the current candidate, which is behind the scan), so the last level of the
    // neighbourhood can store unconditionally instead of branching on an unpredictable count.
    struct Steps
    {
        int count = 0;
        std::array<std::int32_t, 2> delta{};
    };

    int k = 0; // mixed matches
    int g = 0; // guarantee distance
    std::int64_t total = 1;
    std::int64_t n = 0; // candidates examined; also the number of the next candidate
    int kept = 0;

    std::array<int, kMaxMixed> mixedMatch{};      // match number (1..13) of mixed match i
    std::array<std::int32_t, kMaxMixed> weight{}; // 3^(k-1-i)
    std::array<std::array<bool, 3>, kMaxMixed> allowed{};
    std::array<std::array<Steps, 3>, kMaxMixed> others{}; // by position and present digit
    std::array<std::array<Steps, 3>, kMaxMixed> upward{}; // the same, larger digits only
    std::vector<std::uint8_t> rangeOk;                    // by count of 1s * (k + 1) + count of 0s

    int lowCount = 0;                                // the last lowCount mixed matches form the low part
    std::int32_t lowSize = 1;                        // 3^lowCount
    std::vector<std::uint8_t> lowDigits, highDigits; // LowMax digits per entry
    std::vector<Cells16> lowCells, highCells;        // codes of the part's mixed matches, else 0
    Cells16 columnTemplate{};                        // codes of the fixed matches, else 0

    std::vector<std::uint8_t> blocked; // 3^k bytes: 1 = the candidate cannot be kept
    std::int64_t passing = 0;          // candidates that pass the range and pattern tests
    std::vector<std::uint8_t> columns;

    void buildTables();
    void fillStatic();
    void applyRule(const ColumnRule &rule);
    void keep(std::int64_t candidate);
    template <int Left> void markFrom(std::int64_t index, int from, const std::uint8_t *digits);
};

void Generator::Impl::buildTables()
{
    lowCount = std::min(k, LowMax);
    const int highCount = k - lowCount;
    lowSize = static_cast<std::int32_t>(kPowersOf3[static_cast<std::size_t>(lowCount)]);
    const auto highSize = static_cast<std::int32_t>(kPowersOf3[static_cast<std::size_t>(highCount)]);

    auto fill = [this](int first, int count, std::int32_t size, std::vector<std::uint8_t> &digits,
                       std::vector<Cells16> &cells) {
        digits.assign(static_cast<std::size_t>(size) * LowMax, 0);
        cells.assign(static_cast<std::size_t>(size), Cells16{});
        for (std::int32_t x = 0; x < size; ++x) {
            std::int32_t rest = x;
            for (int j = count - 1; j >= 0; --j) {
                const int digit = rest % 3;
                rest /= 3;
                digits[static_cast<std::size_t>(x) * LowMax + static_cast<std::size_t>(j)] =
                    static_cast<std::uint8_t>(digit);
                const int match = mixedMatch[static_cast<std::size_t>(first + j)];
                cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(match - 1)] =
                    Cells::codeOfDigit(digit);
            }
        }
    };
    fill(0, highCount, highSize, highDigits, highCells);
    fill(highCount, lowCount, lowSize, lowDigits, lowCells);
}

// Clears the byte of every candidate that passes the range and pattern tests. A candidate is a
// high part and a low part; the low parts are first sorted into classes by their numbers of 1s
// and 0s (or marked as holding a forbidden tip), then every high part settles its low parts with
// one look-up each.
void Generator::Impl::fillStatic()
{
    constexpr int side = LowMax + 1;
    constexpr std::uint8_t forbidden = side * side;
    const int highCount = k - lowCount;
    const std::size_t stride = static_cast<std::size_t>(k + 1);

    auto classOf = [this](const std::uint8_t *digits, int first, int count, int &c1, int &c0) {
        c1 = c0 = 0;
        for (int j = 0; j < count; ++j) {
            const int digit = digits[j];
            if (!allowed[static_cast<std::size_t>(first + j)][static_cast<std::size_t>(digit)])
                return false;
            c1 += digit == 0;
            c0 += digit == 1;
        }
        return true;
    };

    std::vector<std::uint8_t> lowClass(static_cast<std::size_t>(lowSize));
    std::array<std::int64_t, forbidden + 1> classSize{};
    for (std::int32_t lo = 0; lo < lowSize; ++lo) {
        int c1 = 0, c0 = 0;
        const bool ok =
            classOf(lowDigits.data() + static_cast<std::size_t>(lo) * LowMax, highCount, lowCount, c1, c0);
        const auto cls = static_cast<std::uint8_t>(ok ? c1 * side + c0 : forbidden);
        lowClass[static_cast<std::size_t>(lo)] = cls;
        ++classSize[cls];
    }

    const std::int64_t highSize = total / lowSize;
    for (std::int64_t hi = 0; hi < highSize; ++hi) {
        std::uint8_t *out = blocked.data() + hi * lowSize;
        int h1 = 0, h0 = 0;
        if (!classOf(highDigits.data() + static_cast<std::size_t>(hi) * LowMax, 0, highCount, h1, h0)) {
            std::memset(out, 1, static_cast<std::size_t>(lowSize));
            continue;
        }
        std::array<std::uint8_t, forbidden + 1> blockedOf;
        blockedOf.fill(1);
        for (int l1 = 0; l1 <= lowCount; ++l1) {
            for (int l0 = 0; l0 + l1 <= lowCount; ++l0) {
                if (rangeOk[static_cast<std::size_t>(h1 + l1) * stride + static_cast<std::size_t>(h0 + l0)]) {
                    blockedOf[static_cast<std::size_t>(l1 * side + l0)] = 0;
                    passing += classSize[static_cast<std::size_t>(l1 * side + l0)];
                }
            }
        }
        for (std::int32_t lo = 0; lo < lowSize; ++lo)
            out[lo] = blockedOf[lowClass[static_cast<std::size_t>(lo)]];
    }
}

// Blocks every candidate that passed the range and pattern tests but that the rule refuses. The
// candidates are judged in a few chunks at once; each writes only its own bytes.
void Generator::Impl::applyRule(const ColumnRule &rule)
{
    std::array<std::int64_t, Chunks::MaxChunks> refused{};
    Chunks::run(total, 100000, [&](int chunk, std::int64_t first, std::int64_t last) {
        Cells16 column;
        for (std::int64_t n = first; n < last; ++n) {
            if (blocked[static_cast<std::size_t>(n)])
                continue;
            const auto lo = static_cast<std::size_t>(n % lowSize);
            const auto hi = static_cast<std::size_t>(n / lowSize);
            for (std::size_t i = 0; i < column.size(); ++i)
                column[i] = columnTemplate[i] | highCells[hi][i] | lowCells[lo][i];
            if (!rule(column.data())) {
                blocked[static_cast<std::size_t>(n)] = 1;
                ++refused[static_cast<std::size_t>(chunk)];
            }
        }
    });
    for (std::int64_t r : refused)
        passing -= r;
}

template <int Left> void Generator::Impl::markFrom(std::int64_t index, int from, const std::uint8_t *digits)
{
    std::uint8_t *map = blocked.data();
    for (int p = from; p < k; ++p) {
        const Steps &steps = others[static_cast<std::size_t>(p)][digits[p]];
        if constexpr (Left == 1) {
            map[index + steps.delta[0]] = 1;
            map[index + steps.delta[1]] = 1;
        } else {
            for (int a = 0; a < steps.count; ++a) {
                const std::int64_t next = index + steps.delta[static_cast<std::size_t>(a)];
                map[next] = 1;
                markFrom<Left - 1>(next, p + 1, digits);
            }
        }
    }
}

void Generator::Impl::keep(std::int64_t candidate)
{
    const auto lo = static_cast<std::size_t>(candidate % lowSize);
    const auto hi = static_cast<std::size_t>(candidate / lowSize);
    Cells16 column;
    for (std::size_t i = 0; i < column.size(); ++i)
        column[i] = columnTemplate[i] | highCells[hi][i] | lowCells[lo][i];
    columns.insert(columns.end(), column.begin(), column.begin() + Cells::Matches);
    ++kept;

    if (g == 0)
        return;
    std::array<std::uint8_t, 2 * LowMax> digits{};
    const int highCount = k - lowCount;
    std::copy_n(highDigits.data() + hi * LowMax, highCount, digits.data());
    std::copy_n(lowDigits.data() + lo * LowMax, lowCount, digits.data() + highCount);

    // The neighbours that come later in the order are those whose first (most significant) changed
    // digit goes up; the changes after it may go either way. Neighbours with a tip the pattern
    // forbids can never pass, so they are not visited at all.
    std::uint8_t *map = blocked.data();
    if (g == 1) {
        for (int p = 0; p < k; ++p) {
            const Steps &steps = upward[static_cast<std::size_t>(p)][digits[static_cast<std::size_t>(p)]];
            map[candidate + steps.delta[0]] = 1;
            map[candidate + steps.delta[1]] = 1;
        }
        return;
    }
    for (int p = 0; p < k; ++p) {
        const Steps &steps = upward[static_cast<std::size_t>(p)][digits[static_cast<std::size_t>(p)]];
        for (int a = 0; a < steps.count; ++a) {
            const std::int64_t next = candidate + steps.delta[static_cast<std::size_t>(a)];
            map[next] = 1;
            if (g == 2)
                markFrom<1>(next, p + 1, digits.data());
            else
                markFrom<2>(next, p + 1, digits.data());
        }
    }
}

Generator::Generator(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex, const ColumnRule &rule)
    : d(std::make_unique<Impl>())
{
    Q_ASSERT(guaranteeIndex >= 0 && guaranteeIndex <= kMaxGuarantee);
    d->g = std::clamp(guaranteeIndex, 0, kMaxGuarantee);

    for (int m = 1; m <= Cells::Matches; ++m) {
        if (!pattern.isMixed(m)) {
            d->columnTemplate[static_cast<std::size_t>(m - 1)] = pattern.tipsCode(m);
            continue;
        }
        const auto iu = static_cast<std::size_t>(d->k);
        d->mixedMatch[iu] = m;
        for (int digit = 0; digit < 3; ++digit) {
            d->allowed[iu][static_cast<std::size_t>(digit)] =
                pattern.isButtonDown(m, kSelectorOfDigit[static_cast<std::size_t>(digit)]);
        }
        ++d->k;
    }

    const int k = d->k;
    d->total = kPowersOf3[static_cast<std::size_t>(k)];
    for (int i = 0; i < k; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        d->weight[iu] = static_cast<std::int32_t>(kPowersOf3[static_cast<std::size_t>(k - 1 - i)]);
        for (int from = 0; from < 3; ++from) {
            for (int to = 0; to < 3; ++to) {
                if (to == from || !d->allowed[iu][static_cast<std::size_t>(to)])
                    continue;
                const std::int32_t delta = (to - from) * d->weight[iu];
                Impl::Steps &o = d->others[iu][static_cast<std::size_t>(from)];
                o.delta[static_cast<std::size_t>(o.count++)] = delta;
                if (to > from) {
                    Impl::Steps &u = d->upward[iu][static_cast<std::size_t>(from)];
                    u.delta[static_cast<std::size_t>(u.count++)] = delta;
                }
            }
        }
    }

    d->rangeOk.assign(static_cast<std::size_t>((k + 1) * (k + 1)), 0);
    for (int c1 = 0; c1 <= k; ++c1) {
        for (int c0 = 0; c0 + c1 <= k; ++c0) {
            const int c2 = k - c1 - c0;
            const bool ok = ranges.min1 <= c1 && c1 <= ranges.max1 && ranges.min0 <= c0 &&
                            c0 <= ranges.max0 && ranges.min2 <= c2 && c2 <= ranges.max2;
            d->rangeOk[static_cast<std::size_t>(c1 * (k + 1) + c0)] = ok ? 1 : 0;
        }
    }

    d->buildTables();
    d->blocked.resize(static_cast<std::size_t>(d->total));
    d->fillStatic();
    if (rule)
        d->applyRule(rule);

    // Room for the columns up front, so the vector does not grow by doubling past the system's own
    // size: no more than pass the range and pattern tests, nor than the limit; and kept columns are
    // more than g apart, so the balls of radius g / 2 around them are disjoint, which bounds them by
    // 3^k over the ball's size.
    std::int64_t bound = std::min<std::int64_t>(d->passing, SystemTable::GenerationLimit + 1);
    bound = std::min(bound, d->total / ballSize(k, d->g / 2));
    d->columns.reserve(static_cast<std::size_t>(bound) * Cells::Matches);
}

Generator::~Generator() = default;

std::int64_t Generator::total() const
{
    return d->total;
}

std::int64_t Generator::examined() const
{
    return d->n;
}

int Generator::kept() const
{
    return d->kept;
}

bool Generator::finished() const
{
    return d->n >= d->total || d->kept > SystemTable::GenerationLimit;
}

void Generator::run(std::int64_t maxCandidates)
{
    if (maxCandidates <= 0 || finished())
        return;
    Impl &s = *d;
    const std::int64_t end = std::min(s.total, s.n + maxCandidates);
    const std::uint8_t *blocked = s.blocked.data();
    std::int64_t n = s.n;
    while (n < end) {
        // Skip blocked candidates eight at a time.
        constexpr std::uint64_t allBlocked = 0x0101010101010101ull;
        std::uint64_t eight;
        while (n + 8 <= end && (std::memcpy(&eight, blocked + n, 8), eight == allBlocked))
            n += 8;
        if (n == end)
            break;
        if (blocked[n]) {
            ++n;
            continue;
        }
        s.keep(n);
        ++n;
        // A generated system holds at most GenerationLimit + 1 columns: the test comes after the
        // column that crosses the limit has been kept.
        if (s.kept > SystemTable::GenerationLimit)
            break;
    }
    s.n = n;
}

void Generator::runAll()
{
    run(d->total);
}

const std::vector<std::uint8_t> &Generator::columns() const
{
    return d->columns;
}

std::vector<std::uint8_t> Generator::takeColumns()
{
    return std::move(d->columns);
}

QString FormatDuration(std::int64_t ms)
{
    const std::int64_t s = ms / 1000;
    const std::int64_t hours = s / 3600;
    const std::int64_t minutes = (s / 60) % 60;
    const std::int64_t seconds = s % 60;
    QString text;
    if (hours > 0)
        text += QString::number(hours) + QStringLiteral(" g. ");
    if (minutes > 0)
        text += QString::number(minutes) + QStringLiteral(" m. ");
    text += QString::number(seconds) + QStringLiteral(" s.");
    return text;
}

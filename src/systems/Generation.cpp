#include "systems/Generation.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <algorithm>
#include <array>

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
// lets the guarantee test use the candidate's number as an address.
//
// Guarantee test: a candidate fails when it lies within distance g of some kept column. Instead of
// comparing it with every kept column (quadratic in the number kept), each kept column marks its
// whole neighbourhood of radius g in `covered` as soon as it is kept, and a candidate is tested
// with one look-up. Only columns that were kept mark, so the outcome equals the pairwise test.
struct Generator::Impl
{
    int k = 0; // mixed matches
    int g = 0; // guarantee distance
    std::int64_t total = 1;
    std::int64_t n = 0; // candidates examined; also the number of the current candidate
    int kept = 0;

    std::array<int, kMaxMixed> mixedMatch{};      // match number (1..13) of mixed match i
    std::array<std::int32_t, kMaxMixed> weight{}; // 3^(k-1-i)
    std::array<std::array<std::uint8_t, 3>, kMaxMixed> notAllowed{};
    // For mixed match i holding digit d: the other allowed digits, count in [i][d][0].
    std::array<std::array<std::array<std::int8_t, 3>, 3>, kMaxMixed> alternatives{};

    std::array<int, kMaxMixed> digits{};
    std::array<int, 3> counts{}; // digits 0, 1, 2 among the mixed matches
    int disallowed = 0;          // mixed matches whose digit is not an allowed tip

    std::vector<std::uint8_t> rangeOk; // by counts[0] * (k + 1) + counts[1]
    std::vector<std::uint8_t> covered; // 3^k entries, only when g > 0
    std::array<std::uint8_t, Cells::Matches> columnTemplate{};
    std::vector<std::uint8_t> columns;

    void keepCurrent();
    void markNeighbours(std::int64_t index, int from, int left);
    void setDigit(int i, int to)
    {
        const auto iu = static_cast<std::size_t>(i);
        const int from = digits[iu];
        --counts[static_cast<std::size_t>(from)];
        ++counts[static_cast<std::size_t>(to)];
        disallowed +=
            notAllowed[iu][static_cast<std::size_t>(to)] - notAllowed[iu][static_cast<std::size_t>(from)];
        digits[iu] = to;
    }
};

void Generator::Impl::keepCurrent()
{
    std::array<std::uint8_t, Cells::Matches> column = columnTemplate;
    for (int i = 0; i < k; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        column[static_cast<std::size_t>(mixedMatch[iu] - 1)] = Cells::codeOfDigit(digits[iu]);
    }
    columns.insert(columns.end(), column.begin(), column.end());
    ++kept;

    if (g == 0)
        return;
    // Candidates are looked up in increasing order, and this one is the current candidate, so only
    // neighbours with a larger number can still be asked about: those whose most significant
    // changed digit goes up. Neighbours holding a tip the pattern forbids never pass the pattern
    // test, so they (and everything reached through them) are left out too.
    for (int p = 0; p < k; ++p) {
        const auto pu = static_cast<std::size_t>(p);
        const int d = digits[pu];
        const auto &alts = alternatives[pu][static_cast<std::size_t>(d)];
        for (int a = 1; a <= alts[0]; ++a) {
            const int to = alts[static_cast<std::size_t>(a)];
            if (to > d)
                markNeighbours(n + (to - d) * weight[pu], p + 1, g - 1);
        }
    }
}

void Generator::Impl::markNeighbours(std::int64_t index, int from, int left)
{
    covered[static_cast<std::size_t>(index)] = 1;
    if (left == 0)
        return;
    for (int p = from; p < k; ++p) {
        const auto pu = static_cast<std::size_t>(p);
        const int d = digits[pu];
        const auto &alts = alternatives[pu][static_cast<std::size_t>(d)];
        for (int a = 1; a <= alts[0]; ++a)
            markNeighbours(index + (alts[static_cast<std::size_t>(a)] - d) * weight[pu], p + 1, left - 1);
    }
}

Generator::Generator(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex) : d(new Impl)
{
    Q_ASSERT(guaranteeIndex >= 0 && guaranteeIndex <= kMaxGuarantee);
    d->g = std::clamp(guaranteeIndex, 0, kMaxGuarantee);

    for (int m = 1; m <= Cells::Matches; ++m) {
        const auto mu = static_cast<std::size_t>(m - 1);
        if (!pattern.isMixed(m)) {
            d->columnTemplate[mu] = pattern.tipsCode(m);
            continue;
        }
        const auto iu = static_cast<std::size_t>(d->k);
        d->mixedMatch[iu] = m;
        d->columnTemplate[mu] = Cells::EmptyCode; // overwritten in every column
        for (int digit = 0; digit < 3; ++digit) {
            const bool allowed = pattern.isButtonDown(m, kSelectorOfDigit[static_cast<std::size_t>(digit)]);
            d->notAllowed[iu][static_cast<std::size_t>(digit)] = allowed ? 0 : 1;
        }
        for (int digit = 0; digit < 3; ++digit) {
            auto &alts = d->alternatives[iu][static_cast<std::size_t>(digit)];
            alts[0] = 0;
            for (int other = 0; other < 3; ++other) {
                if (other != digit && !d->notAllowed[iu][static_cast<std::size_t>(other)])
                    alts[static_cast<std::size_t>(++alts[0])] = static_cast<std::int8_t>(other);
            }
        }
        ++d->k;
    }

    const int k = d->k;
    d->total = kPowersOf3[static_cast<std::size_t>(k)];
    for (int i = 0; i < k; ++i)
        d->weight[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(kPowersOf3[static_cast<std::size_t>(k - 1 - i)]);

    // All digits start at 0 (tip "1").
    d->counts = {k, 0, 0};
    for (int i = 0; i < k; ++i)
        d->disallowed += d->notAllowed[static_cast<std::size_t>(i)][0];

    d->rangeOk.assign(static_cast<std::size_t>((k + 1) * (k + 1)), 0);
    for (int c1 = 0; c1 <= k; ++c1) {
        for (int c0 = 0; c0 + c1 <= k; ++c0) {
            const int c2 = k - c1 - c0;
            const bool ok = ranges.min1 <= c1 && c1 <= ranges.max1 && ranges.min0 <= c0 &&
                            c0 <= ranges.max0 && ranges.min2 <= c2 && c2 <= ranges.max2;
            d->rangeOk[static_cast<std::size_t>(c1 * (k + 1) + c0)] = ok ? 1 : 0;
        }
    }

    // How many candidates pass the range and pattern tests: count the words of allowed tips by
    // their numbers of 1s and 0s, one mixed match at a time.
    constexpr int side = kMaxMixed + 1;
    std::array<std::int64_t, side * side> ways{};
    ways[0] = 1;
    for (int i = 0; i < k; ++i) {
        std::array<std::int64_t, side * side> next{};
        const auto &notAllowed = d->notAllowed[static_cast<std::size_t>(i)];
        for (int c1 = 0; c1 <= i; ++c1) {
            for (int c0 = 0; c0 + c1 <= i; ++c0) {
                const std::int64_t w = ways[static_cast<std::size_t>(c1 * side + c0)];
                if (w == 0)
                    continue;
                if (!notAllowed[0])
                    next[static_cast<std::size_t>((c1 + 1) * side + c0)] += w;
                if (!notAllowed[1])
                    next[static_cast<std::size_t>(c1 * side + c0 + 1)] += w;
                if (!notAllowed[2])
                    next[static_cast<std::size_t>(c1 * side + c0)] += w;
            }
        }
        ways = next;
    }
    std::int64_t passing = 0;
    for (int c1 = 0; c1 <= k; ++c1) {
        for (int c0 = 0; c0 + c1 <= k; ++c0) {
            if (d->rangeOk[static_cast<std::size_t>(c1 * (k + 1) + c0)])
                passing += ways[static_cast<std::size_t>(c1 * side + c0)];
        }
    }

    if (d->g > 0)
        d->covered.assign(static_cast<std::size_t>(d->total), 0);

    // Room for the columns up front, so the vector does not grow by doubling past the system's own
    // size. Kept columns are more than g apart, so the balls of radius g / 2 around them are
    // disjoint: no more than 3^k over the ball's size can be kept.
    std::int64_t bound = std::min<std::int64_t>(passing, SystemTable::GenerationLimit + 1);
    bound = std::min(bound, d->total / ballSize(k, d->g / 2));
    d->columns.reserve(static_cast<std::size_t>(bound) * Cells::Matches);
}

Generator::~Generator()
{
    delete d;
}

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
    const int k = s.k;
    const std::size_t rangeStride = static_cast<std::size_t>(k + 1);
    const bool guarantee = s.g > 0;

    while (s.n < end) {
        if (s.disallowed == 0 &&
            s.rangeOk[static_cast<std::size_t>(s.counts[0]) * rangeStride +
                      static_cast<std::size_t>(s.counts[1])] &&
            !(guarantee && s.covered[static_cast<std::size_t>(s.n)])) {
            s.keepCurrent();
        }

        // Next candidate: the odometer, the last mixed match turning fastest.
        ++s.n;
        int i = k - 1;
        while (i >= 0 && s.digits[static_cast<std::size_t>(i)] == 2) {
            s.setDigit(i, 0);
            --i;
        }
        if (i >= 0)
            s.setDigit(i, s.digits[static_cast<std::size_t>(i)] + 1);

        // A generated system holds at most GenerationLimit + 1 columns: the test comes after the
        // column that crosses the limit has been kept.
        if (s.kept > SystemTable::GenerationLimit)
            break;
    }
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

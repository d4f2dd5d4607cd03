/*
 * Goes through the candidates over the mixed matches in odometer order and keeps each one that
 * passes the ranges, the pattern, the rule and the distance to the columns kept so far. Since a
 * kept column shuts out later ones near it, the order of candidates decides the outcome.
 */
#include "ReferenceGeneration.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <array>

namespace {

struct Run
{
    // References to the caller's objects, so a run must not outlive the call that made it.
    const TipPattern &pattern;
    const TipRanges &ranges;
    int g;
    const ColumnRule &rule;
    std::vector<int> mixed; // L: the mixed matches in ascending order
    std::vector<int> digit; // one per entry of L
    ReferenceGenerationResult result;

    // The odometer: the last mixed match turns fastest; true once the first one has wrapped.
    bool nextCandidate()
    {
        // From 0 2 the digits go to 1 0; from 2 2 they wrap to 0 0 and the run is over. With no
        // mixed match it is over after the first candidate.
        int i = static_cast<int>(mixed.size()) - 1;
        while (true) {
            if (i < 0)
                return true;
            auto &dg = digit[static_cast<std::size_t>(i)];
            if (dg < 2) {
                ++dg;
                return false;
            }
            dg = 0;
            --i;
        }
    }

    bool rangeTest() const
    {
        int c1 = 0, c0 = 0, c2 = 0;
        for (int dg : digit) {
            if (dg == 0)
                ++c1;
            else if (dg == 1)
                ++c0;
            else if (dg == 2)
                ++c2;
        }
        return ranges.min1 <= c1 && c1 <= ranges.max1 && ranges.min0 <= c0 && c0 <= ranges.max0 &&
               ranges.min2 <= c2 && c2 <= ranges.max2;
    }

    bool patternTest() const
    {
        static constexpr std::array<int, 3> selector = {1, 0, 2};
        for (std::size_t i = 0; i < mixed.size(); ++i) {
            if (!pattern.isButtonDown(mixed[i], selector[static_cast<std::size_t>(digit[i])]))
                return false;
        }
        return true;
    }

    // The kept columns are compared through their cell codes (the table's cells in compact form);
    // a mixed match's cell holds the code of its single tip.
    bool guaranteeTest() const
    {
        // With g at 0 there is nothing to compare: the odometer does not repeat a candidate, so
        // each differs from the kept ones somewhere.
        if (g == 0 || result.kept == 0)
            return true;
        for (int j = 0; j < result.kept; ++j) {
            const std::uint8_t *cells = result.columns.data() + static_cast<std::size_t>(j) * Cells::Matches;
            int d = 0;
            // Counts the differing matches and stops once they exceed g. With g at 1, a candidate
            // one match away from a kept column is refused; two away from all of them is enough.
            for (std::size_t i = 0; i < mixed.size() && d <= g; ++i) {
                if (cells[mixed[i] - 1] != Cells::codeOfDigit(digit[i]))
                    ++d;
            }
            if (d <= g)
                return false;
        }
        return true;
    }

    // Fixed matches take the pattern's own tips, mixed ones the single tip of the current digit.
    std::array<std::uint8_t, Cells::Matches> column() const
    {
        std::array<std::uint8_t, Cells::Matches> codes{};
        for (int m = 1; m <= Cells::Matches; ++m) {
            std::uint8_t code = pattern.tipsCode(m);
            for (std::size_t i = 0; i < mixed.size(); ++i) {
                if (mixed[i] == m)
                    code = Cells::codeOfDigit(digit[i]);
            }
            codes[static_cast<std::size_t>(m - 1)] = code;
        }
        return codes;
    }

    // An empty rule lets everything through. The rule gets a pointer into a temporary that lives
    // only until the call returns.
    bool ruleTest() const { return !rule || rule(column().data()); }

    // The distance test comes last, as its cost grows with the number of kept columns.
    bool candidatePasses() const { return rangeTest() && patternTest() && ruleTest() && guaranteeTest(); }

    void writeColumn()
    {
        const auto codes = column();
        result.columns.insert(result.columns.end(), codes.begin(), codes.end());
        ++result.kept;
    }
};

} // namespace

ReferenceGenerationResult referenceGenerate(const TipPattern &pattern, const TipRanges &ranges,
                                            int guaranteeIndex, const ColumnRule &rule)
{
    // The values follow the order in which the members are declared, so a reordered member must be
    // moved here too.
    Run run{pattern, ranges, guaranteeIndex, rule, {}, {}, {}};
    for (int m = 1; m <= Cells::Matches; ++m) {
        if (pattern.isMixed(m))
            run.mixed.push_back(m);
    }
    run.digit.assign(run.mixed.size(), 0);

    bool finished = false;
    do {
        if (run.candidatePasses())
            run.writeColumn();
        // Advanced after the test, so the all-zero candidate is tried as well. Refused candidates
        // count as examined, and the loop stops only once the limit is exceeded, so kept can end
        // one above it.
        finished = run.nextCandidate();
        ++run.result.examined;
    } while (!finished && run.result.kept <= SystemTable::GenerationLimit);
    // A member of a local is not moved by a plain return, so the move avoids copying the columns.
    return std::move(run.result);
}

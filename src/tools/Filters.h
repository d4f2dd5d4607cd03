#pragma once

#include "core/Limits.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class CurrentSystem;
class SystemTable;
class TipPattern;

// Filters: rules on what a column of tips looks like, beyond the ranges of 1s, 0s and 2s. A
// column passes when every rule that is on holds for it. The same rules judge the columns of a
// system (to unselect those that fail or select those that pass) and the results a guarantee
// covers.
//
// Tips are digits throughout: 0 = "1", 1 = "0", 2 = "2".
namespace Filters {

inline constexpr int Matches = Limits::Matches;
inline constexpr int Tips = 3;
inline constexpr int MaxGroups = 6;
inline constexpr int MaxBases = 4;

// A word: one tip digit per match, match 1 first.
using Word = std::array<std::uint8_t, Matches>;

// Per match and tip digit, the player's estimate of its probability (each row adds up to 1).
using Probabilities = std::array<std::array<double, Tips>, Matches>;

// Both ends belong to the range.
struct Range
{
    int lowest = 0;
    int highest = Matches;
    bool holds(int value) const { return lowest <= value && value <= highest; }
    bool operator==(const Range &) const = default;
};

struct Rules
{
    // The longest run of one tip over matches 1 to 13; with `tip` set, of that tip only (0 when it
    // never occurs).
    struct Series
    {
        bool on = false;
        int tip = -1; // -1: any tip
        Range range{1, Matches};
        bool operator==(const Series &) const = default;
    };
    // How many times the tip changes between neighbouring matches (0 to 12).
    struct Changes
    {
        bool on = false;
        Range range{0, Matches - 1};
        bool operator==(const Changes &) const = default;
    };
    // How many of the group's matches carry one of its tips.
    struct Group
    {
        std::array<bool, Matches> matches{};
        std::array<bool, Tips> tips{};
        Range count;
        bool operator==(const Group &) const = default;
    };
    // Hits with a column the player typed.
    struct Base
    {
        Word tips{};
        Range hits;
        bool operator==(const Base &) const = default;
    };
    // The word's probability in per cent of the most likely column of the pattern.
    struct Share
    {
        bool on = false;
        double lowest = 0;
        double highest = 100;
        bool operator==(const Share &) const = default;
    };
    // How many matches carry the tip of a rank: the favourite (rank 1), the second choice (2), the
    // outsider (3), ranked by the estimates.
    struct RankCount
    {
        bool on = false;
        Range range;
        bool operator==(const RankCount &) const = default;
    };

    Series series;
    Changes changes;
    std::vector<Group> groups; // on when there is one; at most MaxGroups
    int tolerance = 0;         // how many groups may fail
    std::vector<Base> bases;   // each must hold; at most MaxBases
    Share share;
    std::array<RankCount, Tips> ranks{}; // favourites, seconds, outsiders

    // Whether any rule is on, and whether one needs the estimates.
    bool any() const;
    bool needsEstimates() const;
    bool operator==(const Rules &) const = default;
};

// The five conditions as the filters window counts them: the estimates condition holds the share
// and the three rank counts.
enum class Condition { Series, Changes, Groups, Bases, Odds };
inline constexpr int ConditionCount = 5;

// Where a tip stands in its match by the estimates: 1 + the number of tips that are strictly more
// likely, so tips that are equally likely share the better rank (1/3, 1/3, 1/3 makes all three
// favourites; 0.5, 0.25, 0.25 one favourite and two second choices).
std::array<std::array<std::uint8_t, Tips>, Matches> ranksOf(const Probabilities &p);

using AllowedTips = std::array<std::array<bool, Tips>, Matches>;
// The tips a pattern allows in each match, from which a filter finds the most likely column.
AllowedTips allowedTips(const TipPattern &pattern);

// The rules made ready for sweeps over up to 400,001 columns. The estimates are needed when a rule
// uses them (needsEstimates); `allowed` gives, per match, the tips of the pattern, from which the
// most likely column is found (the share's 100 %).
class Filter
{
public:
    Filter(const Rules &rules, const std::optional<Probabilities> &estimates,
           const AllowedTips &allowed);

    const Rules &rules() const { return m_rules; }

    // Bit c (1 << int(Condition)) set for every condition the word meets; conditions that are off
    // are met by every word.
    unsigned metBy(const Word &word) const;
    bool passes(const Word &word) const { return metBy(word) == AllConditions; }

    // A column of cell codes (1 to 8) stands for every word its cells allow: it meets a condition
    // when one of its words does, and passes when one of its words meets every condition. An empty
    // cell (a fixed match the pattern leaves without a tip) says nothing of its match: it allows
    // every tip there.
    unsigned metByColumn(const std::uint8_t *cells) const;
    bool columnPasses(const std::uint8_t *cells) const;

    static constexpr unsigned AllConditions = (1u << ConditionCount) - 1;
    // Both at once for a column: the conditions it meets, and PassBit when it passes.
    static constexpr unsigned PassBit = 1u << ConditionCount;
    unsigned columnBits(const std::uint8_t *cells) const;

    // The share of a word, for tests and messages: its probability in per cent of the most likely
    // column of the pattern (0 when that column has probability 0).
    double sharePercent(const Word &word) const;

private:
    // The conditions the word meets, and PassBit when it meets all.
    unsigned wordBits(const Word &word) const;

    Rules m_rules;
    bool m_useEstimates = false;
    std::array<std::array<double, Tips>, Matches> m_p{};
    double m_best = 0;
    // Per rank (0 favourite .. 2 outsider) and tip digit, the matches whose tip has that rank.
    std::array<std::array<std::uint16_t, Tips>, Tips> m_rankMasks{};
    // Per group, the matches (13 bits) and the tips.
    std::vector<std::pair<std::uint16_t, std::array<bool, Tips>>> m_groups;
    // Per base, per tip digit, the matches where the base has that tip.
    std::vector<std::array<std::uint16_t, Tips>> m_bases;
};

// The selected columns that meet each condition, and that pass all of them.
struct Counts
{
    std::array<int, ConditionCount> meeting{};
    int passing = 0;
    int selected = 0;
};
Counts count(const SystemTable &table, const Filter &filter);

enum class Mode {
    RemoveFailing, // unselect the selected columns that fail
    AddPassing     // select the unselected columns that pass
};

// One pass over every column of the system, one announcement; the count line is the table's own.
// Returns that count line.
QString pass(CurrentSystem &system, const Filter &filter, Mode mode);

// The probability, under the estimates, that the round ends with a result the filter passes: the
// sum over all 3^13 results of their probabilities, the matches independent. Results outside the
// pattern count too; the real result does not care about the pattern.
double passingProbability(const Filter &filter, const Probabilities &estimates);

// Digit of a tip character: "1" 0, "0" or "X"/"x" 1, "2" 2; -1 for anything else.
int digitOfTip(QChar c);

} // namespace Filters

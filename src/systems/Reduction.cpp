// The economical reduction's search driver: builds the space of allowed columns from the pattern
// and ranges (and the results the rule takes), plans the tasks, runs them in rounds side by side
// and keeps the best complete system; at the end the greedy of generation in the pattern's own
// order is the last candidate. The stages it drives live beside it: the completion, the pruning
// and the greedy (ReductionCover.h), the codes (ReductionCodes.h) and the tasks
// (ReductionTasks.h).
#include "systems/Reduction.h"

#include "core/Chunks.h"
#include "systems/Cells.h"
#include "systems/CoverSearch.h"
#include "systems/ReductionCodes.h"
#include "systems/ReductionCover.h"
#include "systems/ReductionSpace.h"
#include "systems/ReductionTasks.h"
#include "systems/SystemTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <thread>

using namespace ReductionStages;

namespace {

constexpr std::array<int, 3> kSelectorOfDigit = {1, 0, 2};

} // namespace

struct Reduction::Impl
{
    TipPattern pattern;
    TipRanges ranges;
    ColumnRule rule;
    bool outsideRanges = false;
    int g = 0;
    std::int64_t budget = 0;
    int threads = 0;
    // Where each coordinate of a space comes from: its match, and the tip digit of each of its
    // digits.
    struct Order
    {
        std::array<int, kMaxMixed> matchOf{};
        std::array<std::array<int, 3>, kMaxMixed> tipOf{};
        bool operator==(const Order &) const = default;
    };
    Space space;
    Order order;
    std::array<std::uint8_t, Cells::Matches> columnTemplate{};
    WholeSpaceTask *whole = nullptr;

    bool done = false;
    int greedy = -1;
    bool greedyChecked = false;
    std::int64_t lower = 0;
    std::int64_t setupWork = 0;
    std::vector<Index> best;
    bool haveBest = false;
    std::vector<std::uint8_t> columns;
    std::vector<std::unique_ptr<Task>> tasks;
    int round = 0;

    void buildSpace(Space &s, Order &o, bool sorted);
    void restrict(Space &s, const Order &o, const std::vector<Index> &results);
    void buildTasks();
    void runRound();
    void finish();
    void offer(std::vector<Index> words);
    std::vector<Index> wordsOf(const std::vector<std::uint8_t> &codes) const;
    std::vector<std::uint8_t> columnsOf(const std::vector<Index> &words, const Space &s,
                                        const Order &o) const;
    void buildColumns();
    std::int64_t workDone() const;
};

Reduction::Reduction(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex,
                     std::int64_t budget, const ColumnRule &rule, bool outsideRanges)
    : d(std::make_unique<Impl>())
{
    Q_ASSERT(guaranteeIndex >= 0 && guaranteeIndex <= 3);
    d->pattern = pattern;
    d->ranges = ranges;
    d->rule = rule;
    d->outsideRanges = outsideRanges;
    d->g = std::clamp(guaranteeIndex, 0, 3);
    d->budget = std::max<std::int64_t>(budget, 1);
    d->threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!pattern.hasMixed()) {
        // Refused: with no open match there is nothing to reduce (and the searches draw matches
        // at random from the open ones). Start and losar-cli ask for an open match first.
        d->haveBest = true;
        d->done = true;
        return;
    }
    d->buildSpace(d->space, d->order, true);

    const Space &s = d->space;
    const auto allowed = static_cast<std::int64_t>(s.coverWords().size());
    d->lower = d->g == 0 ? std::min<std::int64_t>(allowed, SystemTable::GenerationLimit + 1)
                         : (allowed + s.ballSize - 1) / s.ballSize;
    if (allowed == 0 || d->g == 0) {
        // Nothing to search: no column at all, or every allowed column as generation keeps them,
        // in generation's order.
        if (d->g == 0 && allowed > 0) {
            Generator generator(pattern, ranges, 0, rule);
            generator.runAll();
            d->greedy = generator.kept();
            d->columns = generator.takeColumns();
            d->best.assign(static_cast<std::size_t>(generator.kept()), 0);
        }
        d->haveBest = true;
        d->done = true;
        return;
    }
    d->buildTasks();
}

Reduction::~Reduction() = default;

void Reduction::Impl::buildSpace(Space &s, Order &o, bool sorted)
{
    s.g = g;
    struct Mixed
    {
        int match;
        int mask; // bit d: tip digit d allowed
        int arity;
    };
    std::vector<Mixed> mixed;
    for (int m = 1; m <= Cells::Matches; ++m) {
        if (!pattern.isMixed(m)) {
            columnTemplate[static_cast<std::size_t>(m - 1)] = pattern.tipsCode(m);
            continue;
        }
        Mixed x{m, 0, 0};
        for (int digit = 0; digit < 3; ++digit) {
            if (pattern.isButtonDown(m, kSelectorOfDigit[static_cast<std::size_t>(digit)])) {
                x.mask |= 1 << digit;
                ++x.arity;
            }
        }
        mixed.push_back(x);
    }
    if (sorted) {
        std::stable_sort(mixed.begin(), mixed.end(), [](const Mixed &a, const Mixed &b) {
            if (a.arity != b.arity)
                return a.arity > b.arity;
            return a.mask < b.mask;
        });
    }
    s.k = static_cast<int>(mixed.size());
    for (int p = 0; p < s.k; ++p) {
        const auto pu = static_cast<std::size_t>(p);
        o.matchOf[pu] = mixed[pu].match;
        s.arity[pu] = mixed[pu].arity;
        s.triples += mixed[pu].arity == 3;
        s.doubles += mixed[pu].arity == 2;
        for (int digit = 0, v = 0; digit < 3; ++digit) {
            if (mixed[pu].mask & (1 << digit))
                o.tipOf[pu][static_cast<std::size_t>(v++)] = digit;
        }
    }
    const int k = s.k;
    s.size = pow3(k);
    for (int p = 0; p < k; ++p) {
        const auto pu = static_cast<std::size_t>(p);
        s.weight[pu] = pow3(k - 1 - p);
        for (int from = 0; from < s.arity[pu]; ++from) {
            for (int to = 0; to < s.arity[pu]; ++to) {
                if (to != from) {
                    Space::Steps &st = s.others[pu][static_cast<std::size_t>(from)];
                    st.delta[static_cast<std::size_t>(st.count++)] = (to - from) * s.weight[pu];
                }
            }
        }
    }
    // The neighbourhood's size in the product space: sum over at most g changed matches of the
    // product of their other choices.
    std::vector<std::int64_t> byChanges(static_cast<std::size_t>(g) + 1, 0);
    byChanges[0] = 1;
    for (int p = 0; p < k; ++p) {
        for (int j = g; j >= 1; --j)
            byChanges[static_cast<std::size_t>(j)] += byChanges[static_cast<std::size_t>(j - 1)] *
                                                      std::max(s.arity[static_cast<std::size_t>(p)] - 1, 0);
    }
    s.ballSize = 0;
    for (const std::int64_t n : byChanges)
        s.ballSize += n;

    s.inA.assign(static_cast<std::size_t>(s.size), 0);
    std::vector<Index> inside; // the columns within the ranges, when others may cover them
    std::int64_t product = 1;
    for (int p = 0; p < k; ++p)
        product *= s.arity[static_cast<std::size_t>(p)];
    for (Index x = 0; x < s.size; ++x) {
        int c[3] = {0, 0, 0};
        bool ok = true;
        Index rest = x;
        for (int p = k - 1; p >= 0 && ok; --p) {
            const int digit = rest % 3;
            rest /= 3;
            ok = digit < s.arity[static_cast<std::size_t>(p)];
            if (ok)
                ++c[o.tipOf[static_cast<std::size_t>(p)][static_cast<std::size_t>(digit)]];
        }
        const bool inRanges = ok && ranges.min1 <= c[0] && c[0] <= ranges.max1 && ranges.min0 <= c[1] &&
                              c[1] <= ranges.max0 && ranges.min2 <= c[2] && c[2] <= ranges.max2;
        if (outsideRanges) {
            // Every column of the pattern may be in the system; the ranges pick the results.
            if (ok) {
                s.inA[static_cast<std::size_t>(x)] = 1;
                s.words.push_back(x);
            }
            if (inRanges)
                inside.push_back(x);
        } else if (inRanges) {
            s.inA[static_cast<std::size_t>(x)] = 1;
            s.words.push_back(x);
        }
    }
    s.everyColumnAllowed = static_cast<std::int64_t>(s.words.size()) == product;
    setupWork += s.size;
    if (outsideRanges && !(rule == nullptr && static_cast<std::int64_t>(inside.size()) == product))
        restrict(s, o, inside);
    else if (rule)
        restrict(s, o, s.words);
}

// Marks the results to cover: those of `results` (the allowed columns, or the columns within the
// ranges when any column of the pattern may cover) that the rule takes, or all of them without a
// rule. The columns are judged in a few chunks at once, each writing its own bytes.
void Reduction::Impl::restrict(Space &s, const Order &o, const std::vector<Index> &results)
{
    s.restricted = true;
    // A code no longer covers by itself what is to be covered, so its size says nothing.
    s.everyColumnAllowed = false;
    s.inR.assign(static_cast<std::size_t>(s.size), 0);
    const auto count = static_cast<std::int64_t>(results.size());
    if (!rule) {
        for (const Index x : results)
            s.inR[static_cast<std::size_t>(x)] = 1;
        s.targets = results;
        setupWork += count;
        return;
    }
    Chunks::run(
        count, 100000,
        [&](int, std::int64_t first, std::int64_t last) {
            std::array<std::uint8_t, Cells::Matches> column{};
            for (std::int64_t i = first; i < last; ++i) {
                Index x = results[static_cast<std::size_t>(i)];
                std::copy(columnTemplate.begin(), columnTemplate.end(), column.begin());
                for (int p = s.k - 1; p >= 0; --p) {
                    const auto pu = static_cast<std::size_t>(p);
                    column[static_cast<std::size_t>(o.matchOf[pu] - 1)] =
                        Cells::codeOfDigit(o.tipOf[pu][static_cast<std::size_t>(x % 3)]);
                    x /= 3;
                }
                if (rule(column.data()))
                    s.inR[static_cast<std::size_t>(results[static_cast<std::size_t>(i)])] = 1;
            }
        },
        threads);
    for (const Index x : results) {
        if (s.inR[static_cast<std::size_t>(x)])
            s.targets.push_back(x);
    }
    setupWork += count * 4;
}

void Reduction::Impl::buildTasks()
{
    // A fifth of the budget for the whole-space task, the rest shared by the group searches; without
    // a group worth searching the whole-space task takes it all.
    const Space &s = space;
    struct Plan
    {
        int r;
        std::uint32_t seed;
        double temperature;
    };
    std::vector<Plan> plans;
    if (s.triples + s.doubles > 0) {
        // Groups where a covering set needs from a few to about a hundred elements (the group's
        // size over the neighbourhood's): smaller ones leave the search no room, larger ones take
        // it too long. The three largest such, two searches each.
        constexpr Index kGroupLimit = 60000;
        std::vector<int> rows;
        for (int r = s.triples; r >= (s.triples > 0 ? 1 : 0) && rows.size() < 3; --r) {
            const std::int64_t n = (std::int64_t(1) << s.doubles) * pow3(r);
            if (n > kGroupLimit)
                continue;
            std::mt19937 rng(1000u + static_cast<std::uint32_t>(r));
            const CoverSearch::Group group(s.triples, s.doubles, g, groupMatrix(s.triples, r, rng));
            const double elements = static_cast<double>(n) / static_cast<double>(group.neighbourhood());
            setupWork += n;
            // Groups whose neighbourhoods are large besides (13 triples and "10") make every step
            // of the search slow and gain nothing over the smaller ones.
            if (elements > 120 ||
                n * static_cast<std::int64_t>(group.neighbourhood()) > (std::int64_t(1) << 26))
                continue;
            if (elements < 2)
                break;
            rows.push_back(r);
        }
        for (const int r : rows) {
            plans.push_back({r, 1000u + static_cast<std::uint32_t>(r), 0.45});
            plans.push_back({r, 2000u + static_cast<std::uint32_t>(r), 0.6});
        }
    }
    const std::int64_t steps = budget * 1024;
    const std::int64_t wholeBudget = plans.empty() ? steps : steps / 5;
    auto first = std::make_unique<WholeSpaceTask>(s, wholeBudget, g);
    whole = first.get();
    tasks.push_back(std::move(first));
    for (const Plan &plan : plans) {
        std::mt19937 rng(plan.seed);
        const Matrix h = groupMatrix(s.triples, plan.r, rng);
        tasks.push_back(
            std::make_unique<GroupTask>(s, (steps - wholeBudget) / static_cast<std::int64_t>(plans.size()), g,
                                        h, plan.seed, plan.temperature));
    }
}

std::int64_t Reduction::Impl::workDone() const
{
    std::int64_t sum = setupWork;
    for (const auto &task : tasks)
        sum += task->work();
    return sum;
}

void Reduction::Impl::runRound()
{
    ++round;
    std::vector<Task *> active;
    for (const auto &task : tasks) {
        if (!task->done())
            active.push_back(task.get());
    }
    const auto share = [&](Task *task) {
        return round >= kRounds ? task->budget() : task->budget() / kRounds * round;
    };
    const int workers = std::min<int>(threads, static_cast<int>(active.size()));
    if (workers <= 1) {
        for (Task *task : active)
            task->runUntil(share(task));
    } else {
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t i = next++; i < active.size(); i = next++)
                active[i]->runUntil(share(active[i]));
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < workers; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread &t : pool)
            t.join();
    }
    for (Task *task : active) {
        for (std::vector<Index> &found : task->takeFound())
            offer(std::move(found));
    }
    bool all = true;
    for (const auto &task : tasks)
        all = all && task->done();
    if (all || (haveBest && static_cast<std::int64_t>(best.size()) <= lower))
        finish();
}

// The greedy of generation in the pattern's own order is what the player gets without the
// reduction; a system is never larger than it.
void Reduction::Impl::finish()
{
    done = true;
    for (const auto &task : tasks)
        task->stop();
    if (greedyChecked)
        return;
    greedyChecked = true;
    Space given;
    Order givenOrder;
    buildSpace(given, givenOrder, false);
    std::int64_t work = 0;
    if (givenOrder == order) {
        // The pattern lists its matches in the order of the search already, and the search's
        // greedy is the pattern's.
        int count = whole ? whole->inOrder() : -1;
        if (count < 0)
            count = static_cast<int>(Cover(space, work).inOrder().size());
        greedy = count <= SystemTable::GenerationLimit ? count : -1;
        return;
    }
    const std::vector<Index> words = Cover(given, work).inOrder();
    if (words.size() > static_cast<std::size_t>(SystemTable::GenerationLimit))
        return;
    greedy = static_cast<int>(words.size());
    if (!haveBest || words.size() < best.size()) {
        best = wordsOf(columnsOf(words, given, givenOrder));
        haveBest = true;
        buildColumns();
    }
}

std::vector<std::uint8_t> Reduction::Impl::columnsOf(const std::vector<Index> &words, const Space &s,
                                                     const Order &o) const
{
    std::vector<std::uint8_t> out(words.size() * Cells::Matches, 0);
    for (std::size_t c = 0; c < words.size(); ++c) {
        std::uint8_t *column = out.data() + c * Cells::Matches;
        std::copy(columnTemplate.begin(), columnTemplate.end(), column);
        Index x = words[c];
        for (int p = s.k - 1; p >= 0; --p) {
            const auto pu = static_cast<std::size_t>(p);
            column[o.matchOf[pu] - 1] = Cells::codeOfDigit(o.tipOf[pu][static_cast<std::size_t>(x % 3)]);
            x /= 3;
        }
    }
    return out;
}

std::vector<Index> Reduction::Impl::wordsOf(const std::vector<std::uint8_t> &codes) const
{
    std::vector<Index> words;
    for (std::size_t c = 0; c * Cells::Matches < codes.size(); ++c) {
        Index x = 0;
        for (int p = 0; p < space.k; ++p) {
            const std::uint8_t code =
                codes[c * Cells::Matches +
                      static_cast<std::size_t>(order.matchOf[static_cast<std::size_t>(p)] - 1)];
            const int digit = code - Cells::codeOfDigit(0);
            const auto &tips = order.tipOf[static_cast<std::size_t>(p)];
            const int v = static_cast<int>(
                std::find(tips.begin(), tips.begin() + space.arity[static_cast<std::size_t>(p)], digit) -
                tips.begin());
            x = x * 3 + v;
        }
        words.push_back(x);
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Keeps a complete system when it beats the best so far.
void Reduction::Impl::offer(std::vector<Index> words)
{
    if (haveBest && words.size() >= best.size())
        return;
    best = std::move(words);
    haveBest = true;
    buildColumns();
}

void Reduction::Impl::buildColumns()
{
    columns = columnsOf(best, space, order);
}

std::int64_t Reduction::total() const
{
    return d->budget;
}

std::int64_t Reduction::examined() const
{
    return std::min(d->budget, d->workDone() / 1024);
}

int Reduction::kept() const
{
    return static_cast<int>(d->best.size());
}

bool Reduction::finished() const
{
    return d->done;
}

void Reduction::run(std::int64_t maxWork)
{
    if (maxWork <= 0 || d->done)
        return;
    const std::int64_t target = d->workDone() + maxWork * 1024;
    // The first round always runs, so a system exists after the first call whatever it was given.
    do
        d->runRound();
    while (!d->done && d->workDone() < target);
}

void Reduction::runAll()
{
    while (!d->done)
        d->runRound();
}

void Reduction::setThreads(int threads)
{
    d->threads = std::max(1, threads);
}

const std::vector<std::uint8_t> &Reduction::columns() const
{
    return d->columns;
}

std::vector<std::uint8_t> Reduction::takeColumns()
{
    return std::move(d->columns);
}

std::int64_t Reduction::allowedCount() const
{
    return static_cast<std::int64_t>(d->space.coverWords().size());
}

int Reduction::greedyCount() const
{
    return d->greedy;
}

std::int64_t Reduction::lowerBound() const
{
    return d->lower;
}
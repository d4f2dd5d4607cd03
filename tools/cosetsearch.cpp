// Offline search for codes that are unions of cosets of a linear code (the matrix method): for a
// space of TRIPLES triples and DOUBLES doubles, guarantee index G, a parity-check matrix H over
// GF(3) of R rows for the triples and a set S of K elements of the group {0,1}^DOUBLES x GF(3)^R
// (see CoverSearch), such that every element of the group is covered by S. The code then has
// K * 3^(TRIPLES - R) columns.
//
//   losar-cosetsearch TRIPLES DOUBLES G R K SEED STEPS [TEMPERATURE] [MATRIX-SHARE]
//
// Simulated annealing over the pair (H, S) at once: a step either replaces one column of H (the
// first R columns stay the unit matrix, which loses nothing: any full-rank matrix is one up to row
// operations and the order of the triples) or moves one element of S to cover an element left
// uncovered; the cost is the number of uncovered elements, and a move that uncovers d more is
// taken with probability exp(-d / TEMPERATURE). MATRIX-SHARE is the share of steps that change H
// (1 when K is 1, since a single coset is as good as any other). The run stops when nothing is
// left uncovered, or after STEPS steps, and prints the matrix and set in the form of the built-in
// table (src/systems/ReductionTable.cpp), or the fewest uncovered it reached. The same arguments
// give the same output.
#include "systems/CoverSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace CoverSearch;

namespace {

struct State
{
    Matrix h;
    std::vector<Index> set;
    std::unique_ptr<Group> group;
    std::vector<std::uint16_t> count;
    std::vector<Index> uncovered;
    std::vector<Index> where;

    void build(int triples, int doubles, int g)
    {
        group = std::make_unique<Group>(triples, doubles, g, h);
        const auto n = static_cast<std::size_t>(group->size());
        count.assign(n, 0);
        for (const Index s : set)
            group->ball(s, [&](Index p) { ++count[static_cast<std::size_t>(p)]; });
        uncovered.clear();
        where.assign(n, -1);
        for (std::size_t p = 0; p < n; ++p) {
            if (count[p] == 0) {
                where[p] = static_cast<Index>(uncovered.size());
                uncovered.push_back(static_cast<Index>(p));
            }
        }
    }

    void place(Index point, int sign)
    {
        group->ball(point, [&](Index p) {
            const auto pu = static_cast<std::size_t>(p);
            if (sign > 0) {
                if (count[pu]++ == 0) {
                    const Index at = where[pu];
                    const Index last = uncovered.back();
                    uncovered[static_cast<std::size_t>(at)] = last;
                    where[static_cast<std::size_t>(last)] = at;
                    uncovered.pop_back();
                    where[pu] = -1;
                }
            } else if (--count[pu] == 0) {
                where[pu] = static_cast<Index>(uncovered.size());
                uncovered.push_back(p);
            }
        });
    }
};

void print(const State &s, int triples, int doubles, int g, int k, unsigned seed, long long steps)
{
    std::printf("found %d %d %d %d %d seed %u after %lld steps: %lld columns\n  matrix:", triples, doubles, g,
                s.h.r, k, seed, steps, static_cast<long long>(codeSize(*s.group, s.set)));
    for (int p = 0; p < triples; ++p)
        std::printf(" %d", s.h.column[static_cast<std::size_t>(p)]);
    std::vector<Index> sorted = s.set;
    std::sort(sorted.begin(), sorted.end());
    std::printf("\n  set:");
    for (const Index x : sorted)
        std::printf(" %d", x);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 8) {
        std::fprintf(stderr, "usage: %s TRIPLES DOUBLES G R K SEED STEPS [TEMPERATURE] [MATRIX-SHARE]\n",
                     argv[0]);
        return 2;
    }
    const int triples = std::atoi(argv[1]);
    const int doubles = std::atoi(argv[2]);
    const int g = std::atoi(argv[3]);
    const int r = std::atoi(argv[4]);
    const int k = std::atoi(argv[5]);
    const auto seed = static_cast<unsigned>(std::atoll(argv[6]));
    const long long steps = std::atoll(argv[7]);
    const double temperature = argc > 8 ? std::atof(argv[8]) : 0.5;
    const double share = k == 1 ? 1.0 : (argc > 9 ? std::atof(argv[9]) : 0.02);
    if (triples < 1 || triples > MaxCoordinates || doubles < 0 || triples + doubles > MaxCoordinates ||
        r < 1 || r > triples || k < 1 || g < 1 || g > 3) {
        std::fprintf(stderr, "bad arguments\n");
        return 2;
    }
    std::mt19937 rng(seed);
    const Index top = pow3(r);
    const auto randomColumn = [&] { return 1 + static_cast<Index>(rng() % static_cast<unsigned>(top - 1)); };

    State now;
    now.h.r = r;
    for (int p = 0; p < triples; ++p)
        now.h.column[static_cast<std::size_t>(p)] = p < r ? pow3(p) : randomColumn();
    const Index groupSize = (Index(1) << doubles) * top;
    for (int i = 0; i < k; ++i)
        now.set.push_back(static_cast<Index>(rng() % static_cast<unsigned>(groupSize)));
    now.build(triples, doubles, g);

    std::vector<std::uint32_t> accept(64);
    for (std::size_t d = 0; d < accept.size(); ++d)
        accept[d] = static_cast<std::uint32_t>(
            std::min(std::exp(-static_cast<double>(d) / temperature) * 4294967295.0, 4294967295.0));
    const auto taken = [&](long long delta) {
        if (delta <= 0)
            return true;
        return delta < static_cast<long long>(accept.size()) &&
               static_cast<std::uint32_t>(rng()) < accept[static_cast<std::size_t>(delta)];
    };
    const auto shareBelow = static_cast<std::uint32_t>(share * 4294967295.0);
    std::vector<std::uint32_t> stamp(static_cast<std::size_t>(groupSize), 0);
    std::uint32_t stampNow = 0;
    std::size_t fewest = now.uncovered.size();

    for (long long step = 0; step < steps; ++step) {
        if (now.uncovered.empty()) {
            print(now, triples, doubles, g, k, seed, step);
            return 0;
        }
        if (r < triples && static_cast<std::uint32_t>(rng()) < shareBelow) {
            State next;
            next.h = now.h;
            next.set = now.set;
            next.h.column[static_cast<std::size_t>(r + static_cast<int>(rng() % static_cast<unsigned>(triples - r)))] =
                randomColumn();
            next.build(triples, doubles, g);
            if (taken(static_cast<long long>(next.uncovered.size()) - static_cast<long long>(now.uncovered.size())))
                now = std::move(next);
        } else {
            const Index u = now.uncovered[rng() % now.uncovered.size()];
            const Index to = now.group->add(u, rng() % now.group->neighbourhood());
            const auto i = static_cast<std::size_t>(rng() % now.set.size());
            const Index from = now.set[i];
            if (from == to)
                continue;
            if (++stampNow == 0) {
                std::fill(stamp.begin(), stamp.end(), 0);
                stampNow = 1;
            }
            long long gain = 0;
            now.group->ball(to, [&](Index p) {
                stamp[static_cast<std::size_t>(p)] = stampNow;
                gain += now.count[static_cast<std::size_t>(p)] == 0;
            });
            long long loss = 0;
            now.group->ball(from, [&](Index p) {
                loss += now.count[static_cast<std::size_t>(p)] == 1 && stamp[static_cast<std::size_t>(p)] != stampNow;
            });
            if (!taken(loss - gain))
                continue;
            now.place(to, +1);
            now.place(from, -1);
            now.set[i] = to;
        }
        if (now.uncovered.size() < fewest) {
            fewest = now.uncovered.size();
            std::printf("step %lld: %zu uncovered\n", step, fewest);
            std::fflush(stdout);
        }
    }
    if (now.uncovered.empty()) {
        print(now, triples, doubles, g, k, seed, steps);
        return 0;
    }
    std::printf("none: fewest uncovered %zu\n", fewest);
    return 1;
}

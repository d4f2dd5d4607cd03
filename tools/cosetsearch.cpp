// Offline search for codes that are unions of cosets of a linear code (the matrix method): for a
// space of TRIPLES triples and DOUBLES doubles, guarantee index G, a parity-check matrix H over
// GF(3) of R rows for the triples and a set S of K elements of the group {0,1}^DOUBLES x GF(3)^R
// (see CoverSearch), such that every element of the group is covered by S. The code then has
// K * 3^(TRIPLES - R) columns.
//
//   losar-cosetsearch TRIPLES DOUBLES G R K SEED STEPS [TEMPERATURE] [MATRIX-SHARE] [MODE]
//                     [START-MATRIX]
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
//
// With MODE "tabu:ROUND:TENURE[:CANDIDATES[:EVERY]]" a tabu search over S runs ROUND steps for each matrix
// (see Tabu below) and a changed matrix is kept when the fewest uncovered it reached is no more,
// or more by d with probability exp(-d / TEMPERATURE); MATRIX-SHARE is then unused. With EVERY
// uncovered elements or fewer left, each step looks at the moves towards all of them.
#include "systems/CoverSearch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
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

// Tabu search over S for a fixed matrix: each step takes an uncovered element u and, among the
// moves of one element of S to an element that covers u, the one that leaves the fewest
// uncovered (ties at random), never moving an element back to where it left within `tenure`
// steps unless that beats the best. `candidates` caps the elements that cover u looked at per
// step (all of them when the neighbourhood is smaller).
class Tabu
{
public:
    Tabu(const Group &group, std::vector<Index> set, std::mt19937 &rng, int tenure, std::size_t candidates,
         std::size_t everyUncovered = 0)
        : m_group(group), m_set(std::move(set)), m_rng(rng), m_tenure(tenure), m_candidates(candidates),
          m_everyUncovered(everyUncovered)
    {
        m_seen.assign(static_cast<std::size_t>(group.size()), 0);
        const auto n = static_cast<std::size_t>(group.size());
        m_count.assign(n, 0);
        m_sum.assign(n, 0);
        m_where.assign(n, -1);
        m_tabu.assign(n, 0);
        m_only.assign(m_set.size(), 0);
        m_overlap.assign(m_set.size(), 0);
        for (std::size_t i = 0; i < m_set.size(); ++i)
            group.ball(m_set[i], [&](Index p) {
                ++m_count[static_cast<std::size_t>(p)];
                m_sum[static_cast<std::size_t>(p)] += static_cast<Index>(i);
            });
        for (std::size_t p = 0; p < n; ++p) {
            if (m_count[p] == 0) {
                m_where[p] = static_cast<Index>(m_uncovered.size());
                m_uncovered.push_back(static_cast<Index>(p));
            } else if (m_count[p] == 1) {
                ++m_only[static_cast<std::size_t>(m_sum[p])];
            }
        }
        m_best = m_uncovered.size();
        m_bestSet = m_set;
    }

    std::size_t uncovered() const { return m_uncovered.size(); }
    std::size_t best() const { return m_best; }
    const std::vector<Index> &bestSet() const { return m_bestSet; }
    const std::vector<Index> &set() const { return m_set; }

    void run(long long steps)
    {
        const std::size_t ball = m_group.neighbourhood();
        for (long long s = 0; s < steps && !m_uncovered.empty(); ++s) {
            ++m_step;
            m_moves.clear();
            if (m_everyUncovered > 0 && m_uncovered.size() <= m_everyUncovered) {
                // Few left: the moves towards every uncovered element, each target once.
                if (++m_seenNow == 0) {
                    std::fill(m_seen.begin(), m_seen.end(), 0);
                    m_seenNow = 1;
                }
                for (const Index u : m_uncovered) {
                    for (std::size_t o = 0; o < ball; ++o) {
                        const Index to = m_group.add(u, o);
                        if (m_seen[static_cast<std::size_t>(to)] != m_seenNow) {
                            m_seen[static_cast<std::size_t>(to)] = m_seenNow;
                            m_moves.push_back(to);
                        }
                    }
                }
            } else {
                const Index u = m_uncovered[m_rng() % m_uncovered.size()];
                const std::size_t looks = std::min(ball, m_candidates);
                for (std::size_t c = 0; c < looks; ++c)
                    m_moves.push_back(m_group.add(u, looks == ball ? c : m_rng() % ball));
            }
            long long bestDelta = LLONG_MAX;
            Index bestTo = -1;
            std::size_t bestI = 0;
            unsigned ties = 0;
            for (const Index to : m_moves) {
                long long gain = 0;
                m_touched.clear();
                m_group.ball(to, [&](Index p) {
                    const auto pu = static_cast<std::size_t>(p);
                    if (m_count[pu] == 0) {
                        ++gain;
                    } else if (m_count[pu] == 1) {
                        const auto i = static_cast<std::size_t>(m_sum[pu]);
                        if (m_overlap[i]++ == 0)
                            m_touched.push_back(i);
                    }
                });
                const bool isTabu = m_tabu[static_cast<std::size_t>(to)] > m_step;
                for (std::size_t i = 0; i < m_set.size(); ++i) {
                    if (m_set[i] == to)
                        continue;
                    const long long delta = static_cast<long long>(m_only[i]) - m_overlap[i] - gain;
                    if (isTabu &&
                        static_cast<long long>(m_uncovered.size()) + delta >= static_cast<long long>(m_best))
                        continue;
                    if (delta < bestDelta) {
                        bestDelta = delta;
                        bestTo = to;
                        bestI = i;
                        ties = 1;
                    } else if (delta == bestDelta && m_rng() % ++ties == 0) {
                        bestTo = to;
                        bestI = i;
                    }
                }
                for (const std::size_t i : m_touched)
                    m_overlap[i] = 0;
            }
            if (bestTo < 0)
                continue;
            move(bestI, bestTo);
            if (m_uncovered.size() < m_best) {
                m_best = m_uncovered.size();
                m_bestSet = m_set;
            }
        }
    }

private:
    void move(std::size_t i, Index to)
    {
        const Index from = m_set[i];
        m_tabu[static_cast<std::size_t>(from)] = m_step + static_cast<long long>(m_tenure);
        const auto index = static_cast<Index>(i);
        m_group.ball(from, [&](Index p) {
            const auto pu = static_cast<std::size_t>(p);
            --m_count[pu];
            m_sum[pu] -= index;
            if (m_count[pu] == 0) {
                --m_only[i];
                m_where[pu] = static_cast<Index>(m_uncovered.size());
                m_uncovered.push_back(p);
            } else if (m_count[pu] == 1) {
                ++m_only[static_cast<std::size_t>(m_sum[pu])];
            }
        });
        m_group.ball(to, [&](Index p) {
            const auto pu = static_cast<std::size_t>(p);
            if (m_count[pu] == 0) {
                ++m_only[i];
                const Index at = m_where[pu];
                const Index last = m_uncovered.back();
                m_uncovered[static_cast<std::size_t>(at)] = last;
                m_where[static_cast<std::size_t>(last)] = at;
                m_uncovered.pop_back();
                m_where[pu] = -1;
            } else if (m_count[pu] == 1) {
                --m_only[static_cast<std::size_t>(m_sum[pu])];
            }
            ++m_count[pu];
            m_sum[pu] += index;
        });
        m_set[i] = to;
    }

    const Group &m_group;
    std::vector<Index> m_set;
    std::mt19937 &m_rng;
    int m_tenure;
    std::size_t m_candidates;
    std::size_t m_everyUncovered; // with this many uncovered or fewer, moves towards all of them
    std::vector<Index> m_moves;
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_seenNow = 0;
    std::vector<std::uint16_t> m_count;
    std::vector<Index> m_sum; // the sum of the set's positions that cover an element
    std::vector<Index> m_uncovered;
    std::vector<Index> m_where;
    std::vector<long long> m_tabu;
    std::vector<long long> m_only; // elements covered by the set's element i alone
    std::vector<long long> m_overlap;
    std::vector<std::size_t> m_touched;
    long long m_step = 0;
    std::size_t m_best;
    std::vector<Index> m_bestSet;
};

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
    // START-MATRIX: the search starts from the columns given (comma-separated base-3 numbers), and
    // every column may change.
    int firstFree = r;
    if (argc > 11) {
        const std::string columns = argv[11];
        std::size_t at = 0;
        for (int p = 0; p < triples; ++p) {
            now.h.column[static_cast<std::size_t>(p)] = std::stoi(columns.substr(at));
            at = columns.find(',', at);
            at = at == std::string::npos ? columns.size() : at + 1;
        }
        firstFree = 0;
    }
    const Index groupSize = (Index(1) << doubles) * top;
    for (int i = 0; i < k; ++i)
        now.set.push_back(static_cast<Index>(rng() % static_cast<unsigned>(groupSize)));
    now.build(triples, doubles, g);

    const std::string mode = argc > 10 ? argv[10] : "anneal";
    if (mode.rfind("tabu", 0) == 0) {
        // tabu:ROUND:TENURE:CANDIDATES: ROUND tabu steps per matrix; a changed matrix is kept
        // when its best is no worse, or worse by d with probability exp(-d / TEMPERATURE).
        long long round = 2000;
        int tenure = 10;
        std::size_t candidates = 1u << 30;
        std::size_t every = 0;
        std::sscanf(mode.c_str(), "tabu:%lld:%d:%zu:%zu", &round, &tenure, &candidates, &every);
        Tabu search(*now.group, now.set, rng, tenure, candidates, every);
        search.run(round);
        std::size_t score = search.best();
        std::vector<Index> set = search.bestSet();
        std::size_t fewest = score;
        std::printf("matrix 0: %zu uncovered\n", score);
        for (long long done = round; done < steps && score > 0; done += round) {
            State next;
            next.h = now.h;
            if (firstFree < triples)
                next.h.column[static_cast<std::size_t>(
                    firstFree + static_cast<int>(rng() % static_cast<unsigned>(triples - firstFree)))] =
                    randomColumn();
            next.set = set;
            next.build(triples, doubles, g);
            Tabu trial(*next.group, set, rng, tenure, candidates, every);
            trial.run(round);
            const long long delta = static_cast<long long>(trial.best()) - static_cast<long long>(score);
            const bool keep = delta <= 0 || std::uniform_real_distribution<double>(0, 1)(rng) <
                                                std::exp(-static_cast<double>(delta) / temperature);
            if (keep) {
                now = std::move(next);
                score = trial.best();
                set = trial.bestSet();
            }
            if (score < fewest) {
                fewest = score;
                std::printf("step %lld: %zu uncovered\n", done, fewest);
                std::fflush(stdout);
            }
            if (score == 0) {
                now.set = set;
                now.build(triples, doubles, g);
                print(now, triples, doubles, g, k, seed, done);
                return 0;
            }
        }
        if (score == 0) {
            now.set = set;
            now.build(triples, doubles, g);
            print(now, triples, doubles, g, k, seed, round);
            return 0;
        }
        std::printf("none: fewest uncovered %zu\n", fewest);
        return 1;
    }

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
        if (firstFree < triples && static_cast<std::uint32_t>(rng()) < shareBelow) {
            State next;
            next.h = now.h;
            next.set = now.set;
            next.h.column[static_cast<std::size_t>(
                firstFree + static_cast<int>(rng() % static_cast<unsigned>(triples - firstFree)))] =
                randomColumn();
            next.build(triples, doubles, g);
            if (taken(static_cast<long long>(next.uncovered.size()) -
                      static_cast<long long>(now.uncovered.size())))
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
                loss += now.count[static_cast<std::size_t>(p)] == 1 &&
                        stamp[static_cast<std::size_t>(p)] != stampNow;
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

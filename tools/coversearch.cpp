// Offline search for covering sets of the economical reduction: runs the annealer of the program
// with a large budget over many matrices and prints the best matrix and set found, in the form of
// the built-in table.
//
//   losar-coversearch TRIPLES DOUBLES G R SEEDS WORK TEMPERATURE [FIRST-SEED] [MATRIX]
//
// Each seed anneals for WORK steps (one visited group element each) at TEMPERATURE.
//
// The matrix of each seed is random with full rank, or with MATRIX "golay" the columns of the
// ternary Golay code's parity check (r = 5) that the seed picks, or the columns MATRIX lists
// (comma-separated base-3 numbers). With MATRIX "climb" the seeds are steps of a climb over
// matrices from a random one: each step changes one column at random and keeps the change when
// the set is no larger, or as large and nearer to a smaller one; "climb:COLUMNS" climbs from the
// columns given.
#include "systems/CoverSearch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace CoverSearch;

int main(int argc, char **argv)
{
    if (argc < 8) {
        std::fprintf(stderr, "usage: %s TRIPLES DOUBLES G R SEEDS WORK TEMPERATURE [FIRST-SEED]\n", argv[0]);
        return 2;
    }
    const int triples = std::atoi(argv[1]);
    const int doubles = std::atoi(argv[2]);
    const int g = std::atoi(argv[3]);
    const int r = std::atoi(argv[4]);
    const int seeds = std::atoi(argv[5]);
    const long long work = std::atoll(argv[6]);
    const double temperature = std::atof(argv[7]);
    const unsigned first = argc > 8 ? static_cast<unsigned>(std::atoi(argv[8])) : 1u;
    const std::string source = argc > 9 ? argv[9] : "random";
    const Index golay[11] = {1, 3, 9, 27, 81, 208, 203, 188, 116, 43, 129};
    std::size_t bestSize = SIZE_MAX;
    if (source.rfind("climb", 0) == 0) {
        std::mt19937 rng(first);
        Matrix h;
        h.r = r;
        if (source.size() > 6) {
            // climb:COLUMNS starts from the columns given.
            std::size_t at = 6;
            for (int p = 0; p < triples; ++p) {
                h.column[static_cast<std::size_t>(p)] = std::stoi(source.substr(at));
                at = source.find(',', at);
                at = at == std::string::npos ? source.size() : at + 1;
            }
        }
        while (source.size() <= 6 && rank(h, triples) < r) {
            for (int p = 0; p < triples; ++p)
                h.column[static_cast<std::size_t>(p)] =
                    1 + static_cast<Index>(rng() % static_cast<unsigned>(pow3(r) - 1));
        }
        std::pair<std::size_t, std::size_t> score{SIZE_MAX, SIZE_MAX};
        for (int step = 0; step < seeds; ++step) {
            Matrix next = h;
            if (step > 0) {
                do {
                    next = h;
                    next.column[rng() % static_cast<unsigned>(triples)] =
                        1 + static_cast<Index>(rng() % static_cast<unsigned>(pow3(r) - 1));
                } while (rank(next, triples) < r);
            }
            Group group(triples, doubles, g, next);
            Annealer annealer(group, static_cast<std::uint32_t>(step + 1), temperature);
            annealer.start();
            annealer.run(work, 0);
            const std::pair<std::size_t, std::size_t> now{annealer.best().size(), annealer.fewestUncovered()};
            if (now <= score) {
                const bool better = now.first < score.first;
                h = next;
                score = now;
                std::printf("step %d: %zu (%lld columns), %zu uncovered below\n", step, now.first,
                            static_cast<long long>(codeSize(group, annealer.best())), now.second);
                if (better) {
                    std::printf("  matrix:");
                    for (int p = 0; p < triples; ++p)
                        std::printf(" %d", h.column[static_cast<std::size_t>(p)]);
                    std::printf("\n  set:");
                    for (const Index x : annealer.best())
                        std::printf(" %d", x);
                    std::printf("\n");
                }
                std::fflush(stdout);
            }
        }
        return 0;
    }
    for (unsigned seed = first; seed < first + static_cast<unsigned>(seeds); ++seed) {
        std::mt19937 rng(seed);
        Matrix h;
        h.r = r;
        do {
            if (source == "golay") {
                std::array<Index, 11> pick{};
                std::copy(golay, golay + 11, pick.begin());
                std::shuffle(pick.begin(), pick.end(), rng);
                for (int p = 0; p < triples; ++p)
                    h.column[static_cast<std::size_t>(p)] = pick[static_cast<std::size_t>(p)];
            } else if (source != "random") {
                std::size_t at = 0;
                for (int p = 0; p < triples; ++p) {
                    h.column[static_cast<std::size_t>(p)] = std::stoi(source.substr(at));
                    at = source.find(',', at);
                    at = at == std::string::npos ? source.size() : at + 1;
                }
            } else {
                for (int p = 0; p < triples; ++p)
                    h.column[static_cast<std::size_t>(p)] =
                        r == triples ? pow3(p)
                                     : 1 + static_cast<Index>(rng() % static_cast<unsigned>(pow3(r) - 1));
            }
        } while (rank(h, triples) < r);
        Group group(triples, doubles, g, h);
        Annealer annealer(group, seed, temperature);
        annealer.start();
        const std::size_t greedy = annealer.best().size();
        annealer.run(work, 0);
        const std::size_t size = annealer.best().size();
        std::printf("seed %u: greedy %zu -> %zu (%lld columns), work %lld\n", seed, greedy, size,
                    static_cast<long long>(codeSize(group, annealer.best())),
                    static_cast<long long>(annealer.work()));
        if (size < bestSize) {
            bestSize = size;
            std::printf("  matrix:");
            for (int p = 0; p < triples; ++p)
                std::printf(" %d", h.column[static_cast<std::size_t>(p)]);
            std::printf("\n  set:");
            for (const Index x : annealer.best())
                std::printf(" %d", x);
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    return 0;
}

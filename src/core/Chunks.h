#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

// Work over the items 0 .. count - 1 in a few chunks side by side, one thread each: at most
// MaxChunks, no more than the machine's cores (or `maxThreads` when given), and none smaller than
// `perChunk` items unless there is only one. The chunks only read what they share and write what
// is theirs (bytes or counters of their own items), so the outcome never depends on how the items
// were split: a sum of doubles, whose order matters, is kept per item and added up in item order.
namespace Chunks {

inline constexpr int MaxChunks = 8;

// Calls f(chunk, first, end) for each chunk, `end` excluded; chunk is below MaxChunks.
template <typename F>
void run(std::int64_t count, std::int64_t perChunk, F &&f, int maxThreads = 0)
{
    const auto cores = static_cast<std::int64_t>(
        maxThreads > 0 ? maxThreads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    const std::int64_t chunks =
        std::clamp<std::int64_t>(count / std::max<std::int64_t>(perChunk, 1), 1, std::min<std::int64_t>(cores, MaxChunks));
    const std::int64_t size = (count + chunks - 1) / chunks;
    std::vector<std::thread> threads;
    for (std::int64_t k = 1; k < chunks; ++k)
        threads.emplace_back([&f, k, size, count] { f(static_cast<int>(k), k * size, std::min(count, (k + 1) * size)); });
    f(0, std::int64_t(0), std::min(count, size));
    for (std::thread &t : threads)
        t.join();
}

} // namespace Chunks

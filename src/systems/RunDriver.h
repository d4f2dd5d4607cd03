#pragma once

#include "systems/GenerationProgress.h"

#include <concepts>
#include <cstdint>
#include <functional>

// Long work (generation, the economical reduction) runs in slices on the interface thread: after
// every slice the driver asks whether to stop, and once a second it hands the status box its new
// texts. The window only shows what it is given and asks the question; the command-line tool
// runs the same loop without either.

// What the driver needs of the work.
template <typename W>
concept SlicedWork = requires(W w, const W cw, std::int64_t n) {
    { cw.total() } -> std::convertible_to<std::int64_t>;
    { cw.examined() } -> std::convertible_to<std::int64_t>;
    { cw.kept() } -> std::convertible_to<std::int64_t>;
    { cw.finished() } -> std::convertible_to<bool>;
    w.run(n);
};

struct RunCallbacks
{
    // An update is due: the status box texts and the candidates examined so far. The window lets
    // pending messages through here, which is where a press of Stop arrives.
    std::function<void(const GenerationProgress::Texts &texts, std::int64_t examined)> update;
    // Asked after every slice; true ends the run (the window asks its question inside).
    std::function<bool()> stop;
};

enum class RunOutcome { Finished, Stopped };

// Work that declares `static constexpr GenerationProgress::Count ProgressCount` chooses what the
// "Kombinace" value shows; other work shows candidates examined and columns kept.
template <typename W> constexpr GenerationProgress::Count progressCountOf()
{
    if constexpr (requires { W::ProgressCount; })
        return W::ProgressCount;
    else
        return GenerationProgress::Count::ExaminedKept;
}

// Starts `progress` on the work's total and runs the work to its end or until stop() says so.
template <SlicedWork W>
RunOutcome runSliced(W &work, GenerationProgress &progress, std::int64_t slice, const RunCallbacks &callbacks)
{
    if (slice < 1)
        slice = 1;
    progress.start(work.total(), progressCountOf<W>());
    while (!work.finished()) {
        work.run(slice);
        if (callbacks.update && progress.due())
            callbacks.update(progress.update(work.examined(), static_cast<int>(work.kept())), work.examined());
        if (callbacks.stop && callbacks.stop())
            return RunOutcome::Stopped;
    }
    return RunOutcome::Finished;
}

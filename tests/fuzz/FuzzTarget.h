#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

// Every fuzz target defines the libFuzzer entry point. Under clang with -fsanitize=fuzzer the
// fuzzer drives it; in the ordinary build ReplayMain.cpp feeds it the committed corpus, so the
// inputs that once failed stay tested with every build.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// What a target must tidy before a broken property aborts the process (its scratch folder), or
// nothing.
inline void (*FuzzBeforeAbort)() = nullptr;

// A property the target checks: unlike assert() it holds in release builds too, and it aborts
// so the fuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            if (FuzzBeforeAbort)                                                                   \
                FuzzBeforeAbort();                                                                 \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

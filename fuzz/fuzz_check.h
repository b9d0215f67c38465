#pragma once

// The fuzz programs' invariant check: a broken invariant is a finding, so it aborts with
// the condition and its place, and libFuzzer keeps the input.

#include <cstdlib>

#define CHECK(cond)                                                                                          \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            __builtin_printf("check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                       \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

#pragma once

#include <cstdint>

struct PageDesc;

// One open page. The stack owns the state block; the descriptor is the registry's.
struct PageStackEntry {
    const PageDesc* desc = nullptr;
    void* state = nullptr; // null when the page has none
    std::uint32_t state_size = 0;
    std::uint32_t state_align = 0; // the alignment the block was allocated with
    std::int32_t arg = 0;
};

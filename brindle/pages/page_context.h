#pragma once

#include <cstdint>

struct BrindleContext;
struct PageStack;

// What a page sees when it is built or one of its handlers runs: the top entry's view.
struct PageContext {
    BrindleContext* ctx = nullptr;
    PageStack* stack = nullptr;
    std::int32_t width = 0; // the page view, pixels
    std::int32_t height = 0;
    std::int32_t arg = 0; // the entry's argument
    std::uint32_t page_id = 0;
    void* state = nullptr; // the entry's state block, or null
};

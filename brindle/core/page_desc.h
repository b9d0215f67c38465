#pragma once

#include <cstdint>

struct PageContext;
struct PageView;

// One registered page: the registry keeps a copy, and stacked entries point at it.
struct PageDesc {
    using InitFn = void (*)(void* state);
    using DestroyFn = void (*)(void* state);
    using BuildFn = PageView (*)(const PageContext& context);

    std::uint32_t id = 0;        // 0 is not a page
    std::uint32_t layout_id = 0; // places the widgets when the build names no layout
    std::uint32_t state_size = 0;
    std::uint32_t state_align = 0; // 0: 16
    InitFn init = nullptr;         // fills a fresh, uninitialised block
    DestroyFn destroy = nullptr;   // releases what the block holds; the stack frees it
    BuildFn build = nullptr;
};

#pragma once

#include <cstdint>
#include <span>

struct BrindleContext;

// One registration of the framework's pages at start: its page id (0 for the settings
// handlers, which add handlers only) and the function that adds its handlers and page.
struct BuiltinPageSlot {
    using Registration = void (*)(BrindleContext& ctx);

    std::uint32_t page_id = 0;
    Registration registration = nullptr; // null until the page exists
    bool needs_mods = false;             // only with the mods feature
};

// The registrations in the order start runs them.
std::span<const BuiltinPageSlot> builtin_page_slots();
// Runs every filled slot in order; the mods browser's only with feature_mods.
void register_builtin_pages(BrindleContext& ctx);

#pragma once

// Screens drawn by name: the frame end calls the callback of the screen named by the
// context's current_screen, into the render target, before it composites the frame.

#include <cstdint>
#include <string>
#include <string_view>

struct BrindleContext;

// Draws a screen; the second argument is the context's screen_user_data.
using ScreenDraw = void (*)(BrindleContext& context, std::uint64_t user_data);

struct ScreenEntry {
    std::string name;
    std::uint64_t param1 = 0;
    std::uint64_t param2 = 0;
    ScreenDraw draw = nullptr; // may be null: the screen then draws nothing
};

// A known name keeps its place and takes the new values; a new one is appended. A
// pointer from find_screen lasts until the next new name.
void register_screen(BrindleContext& context, std::string_view name, std::uint64_t param1,
                     std::uint64_t param2, ScreenDraw draw);
// The entry under exactly that name, or null.
const ScreenEntry* find_screen(const BrindleContext& context, std::string_view name);

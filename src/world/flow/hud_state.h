/*
 * Lays out a 252-byte record of how one fighter sees up to six others, with a fixed 32-byte View
 * per opponent and six-entry lock and sight arrays, and has the build check the offsets.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// What one fighter sees of the others, written by the sight and lock-on passes.
struct HudState {
    struct View {
        std::int32_t distance;
        std::int32_t bearing;
        std::int32_t elevation;
        std::uint8_t on_screen;
        std::uint8_t reserved_13[3];
        std::int32_t screen_x;
        std::int32_t screen_y;
        std::int32_t depth;
        std::uint8_t hidden;
        std::uint8_t reserved_29[3];
    };

    std::int32_t enemies[6];
    std::int32_t enemy_count;
    View views[6];
    std::int32_t sight_screen[2];
    std::int32_t sight_target;
    std::uint8_t sighted_by[6];
    std::uint8_t locks_by_me[6];
    std::uint8_t locks_on_me[6];
    std::uint8_t single_lock_done;
    std::uint8_t reserved_251;
};
// Reserved bytes spell out the padding, so screen_x sits at 16 in a View; a field added without
// adjusting them stops the build here.
static_assert(sizeof(HudState::View) == 32);
static_assert(sizeof(HudState) == 252);
static_assert(offsetof(HudState, views) == 28);
static_assert(offsetof(HudState, sight_screen) == 220);
static_assert(offsetof(HudState, sight_target) == 228);
static_assert(offsetof(HudState, sighted_by) == 232);
static_assert(offsetof(HudState, locks_by_me) == 238);
static_assert(offsetof(HudState, locks_on_me) == 244);
static_assert(offsetof(HudState, single_lock_done) == 250);

/*
 * Checks the path from raw pad input to a fighter's button bits and stick axes. stick_response
 * scales a raw axis, init_pad_button_map turns button choices into pad masks, and
 * fighter_pad_controls combines both with the control flags. Double flicks depend on the state and
 * timer kept in the slot between calls, so those tests feed one slot tick by tick.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "world/fighter/pad_controls.h"
#include "world/fixed/fixed_point.h"

namespace {

using fixed::kOne;

TEST(PadControls, StickResponse)
{
    struct Case {
        std::int32_t raw, up, down;
    };
    // The table fits a dead zone of 1% of full travel, 327.67, with the rest stretched to 1.0:
    // 16384 gives (16384 - 327.67) / 32439.33 x 65536 = 32438. The negative end reaches one step
    // further than the positive one and is not clamped, hence -65538.
    const Case cases[] = {
        {0, 0, 0},
        {327, 0, 0},
        {-327, 0, 0},
        {328, 1, 1},
        {32767, kOne, kOne},
        {-32768, -65538, -65538},
        {16384, 32438, 32438},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stick_response(c.raw, StickRounding::kHalfUp), c.up) << c.raw;
        EXPECT_EQ(stick_response(c.raw, StickRounding::kHalfDown), c.down) << c.raw;
    }
}

TEST(PadControls, ButtonMapAndBits)
{
    const std::int32_t indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::uint16_t map[11];
    init_pad_button_map(indices, map);
    const std::uint16_t expected[11] = {256, 512, 1024, 2048, 8192, 64, 16384, 32768, 4096, 1, 2};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(map[i], expected[i]) << i;
    }
    // Choices outside 0 to 7 give an empty mask, so that action has no button instead of a wrong
    // one.
    const std::int32_t odd[8] = {8, -1, 2, 3, 4, 5, 6, 7};
    init_pad_button_map(odd, map);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[1], 0);

    FighterSlot f{};
    init_pad_button_map(indices, f.button_map);
    f.control_flags = 0; // preferred
    SeatPad pad{};
    const SeatAdjust none{};
    struct Case {
        std::uint16_t held, pressed;
        std::uint32_t bits;
    };
    // Some actions follow the held mask and others the pressed one. Pad bit 8192 feeds one of each
    // and sets 0x6, while 256 sets its action only when held, so the last row gives nothing.
    const Case cases[] = {
        {256, 0, 0x40},     {512 | 1024, 0, 0x180}, {8192, 8192, 0x6}, {64, 0, 0x1},
        {16384, 0, 0x10},   {32768, 0, 0x20},       {0, 4096, 0x8},    {0, 1, 0x400},
        {0, 2 | 8, 0x1800}, {0, 4, 0x2000},         {0x80, 0, 0x4000}, {0, 256, 0},
    };
    for (const Case& c : cases) {
        pad.held = c.held;
        pad.pressed = c.pressed;
        fighter_pad_controls(f, pad, none, false);
        EXPECT_EQ(f.buttons, c.bits) << c.held << " " << c.pressed;
    }
    // Frozen: nothing, whatever the pad says, and the flick state is untouched.
    pad.held = 0xFFFF;
    pad.left_y = 30000;
    f.flick_state = 3;
    f.flick_timer = 5;
    fighter_pad_controls(f, pad, none, true);
    EXPECT_EQ(f.buttons, 0u);
    EXPECT_EQ(f.stick_forward, 0);
    EXPECT_EQ(f.flick_state, 3);
    EXPECT_EQ(f.flick_timer, 5);
}

TEST(PadControls, DoubleFlickAndSources)
{
    FighterSlot f{};
    f.control_flags = 1; // standard, double flick on
    const SeatAdjust none{};
    struct Tick {
        std::int16_t x1;
        std::int32_t state, timer;
        std::uint32_t bits;
    };
    // Push plus, release, push plus again: one 0x10; holding does not repeat it.
    const Tick ticks[] = {
        {20000, 1, 9, 0},    {20000, 1, 8, 0},     {0, 2, 9, 0},     {0, 2, 8, 0},
        {20000, 0, 9, 0x10}, {20000, 1, 9, 0},     {20000, 1, 8, 0}, {-20000, 3, 9, 0},
        {0, 4, 9, 0},        {-20000, 0, 9, 0x20}, {0, 0, 8, 0},
    };
    SeatPad pad{};
    for (const Tick& t : ticks) {
        pad.left_x = t.x1;
        fighter_pad_controls(f, pad, none, false);
        EXPECT_EQ(f.flick_state, t.state);
        EXPECT_EQ(f.flick_timer, t.timer);
        EXPECT_EQ(f.buttons & 0x30u, t.bits);
    }
    // The window runs out: back to idle with the timer at 10.
    f.flick_state = 2;
    f.flick_timer = 0;
    pad.left_x = 0;
    fighter_pad_controls(f, pad, none, false);
    EXPECT_EQ(f.flick_state, 0);
    EXPECT_EQ(f.flick_timer, 10);

    // Standard control on the ground: turn from stick 2, side from stick 1; in a jump the
    // side axis is stick 2 with a second dead zone.
    pad = SeatPad{};
    pad.left_x = 32767;
    pad.right_x = -32767;
    pad.right_y = 32767;
    f.control_flags = 1 | 4;
    fighter_pad_controls(f, pad, none, false);
    EXPECT_EQ(f.stick_turn, -kOne);
    EXPECT_EQ(f.stick_side, kOne);
    EXPECT_EQ(f.stick_aim, kOne);
    f.in_jump = 1;
    fighter_pad_controls(f, pad, none, false);
    EXPECT_EQ(f.stick_turn, -kOne);
    EXPECT_EQ(f.stick_side, -65536);
    // Preferred control swaps the sources: turn now comes from stick 1 and side from stick 2,
    // where the adjustment halves -1.0 to -0.5. The reversed view flips aim from 1.0 to -1.0.
    f.control_flags = 2; // preferred, view reversed
    const SeatAdjust adjust{kOne / 2, kOne / 4};
    fighter_pad_controls(f, pad, adjust, false);
    EXPECT_EQ(f.stick_turn, kOne);
    EXPECT_EQ(f.stick_side, -kOne / 2);
    EXPECT_EQ(f.stick_aim, -kOne);
}

} // namespace

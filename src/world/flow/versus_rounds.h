#pragma once

#include <cstdint>

#include "world/flow/step_input.h"
#include "world/flow/versus_block.h"
#include "world/world.h"

// Versus round states.
constexpr std::int32_t kRoundPlaying = 0;
constexpr std::int32_t kRoundOver = 1;
constexpr std::int32_t kRoundMenu = 2;
constexpr std::int32_t kRoundChosen = 3;
constexpr std::int32_t kRoundTally = 4;
constexpr std::int32_t kRoundForcedEnd = 5;
constexpr std::int32_t kRoundDone = 6;

// Auto-repeat of a seat's buttons: first repeat after (b / 3) x (60 / b) calls, then
// every a x (60 / b).
void pad_repeat_axis(VersusBlock::ButtonRepeat& repeat, std::int32_t a, std::int32_t b);
// A stick as four directions with their edges and auto-repeat; a stick pushed far
// repeats twice as fast.
void pad_stick_to_dpad(VersusBlock::StickRepeat& repeat, std::int16_t x, std::int16_t y, std::int32_t a);
// Steps a menu cursor within first..first + count - 1 by a seat's repeat records;
// the flag word picks the axis and the sources. Returns the step made.
std::int32_t pad_cursor_step(const VersusBlock::ButtonRepeat& buttons, const VersusBlock::StickRepeat& stick,
                             std::int32_t& value, std::int32_t first, std::int32_t count,
                             std::uint32_t flags);

// Seat pads of this step and the versus round menu.
void world_read_pad_inputs(World& world, const StepInput& input);
// Whether the running versus round is over; evaluated once per step.
bool world_vs_round_over(const World& world);
// No fighter is in the versus any more.
bool world_vs_nobody_in(const World& world);

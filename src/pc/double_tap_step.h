#pragma once

struct BrindleHandle;
struct World;

inline constexpr const char* kDoubleTapStepKey = "gravelstorm.input.double_tap_step";

// The World's four per-seat double-tap-step flags from each player's setting
// ("gravelstorm.input.double_tap_step"; on when the player has none).
void double_tap_step_on(World& world, BrindleHandle& framework);

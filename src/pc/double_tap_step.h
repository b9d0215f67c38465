#pragma once

struct BrindleHandle;
struct World;

inline constexpr const char* kDoubleTapStepKey = "gravelstorm.input.double_tap_step";

// Each seat's double-tap step flag in the World from its player's setting (default on).
void double_tap_step_on(World& world, BrindleHandle& framework);

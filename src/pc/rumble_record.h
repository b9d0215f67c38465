#pragma once

#include <cstdint>

struct BrindleHandle;
struct State;

// Per-seat pad rumble of the running fight.
struct RumbleRecord {
    std::int32_t ticks_left[4] = {};
};

// Stops the pads whose rumble time is up.
void rumble_update(RumbleRecord& rumble, BrindleHandle& framework);
// Starts a seat's rumble for damage taken in this tick.
void rumble_on_damage(RumbleRecord& rumble, BrindleHandle& framework, const State& state);
// Runs the rumble pulses of this tick's battle events; drives the pads only when drive is set.
void rumble_from_events(RumbleRecord& rumble, BrindleHandle& framework, bool drive);

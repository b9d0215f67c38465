#pragma once

#include "pc/seats/rumble_program.h"

struct BrindleHandle;
struct World;

// The rumble of the four seats; index = seat = local player.
struct SeatRumble {
    RumbleProgram programs[4];
};

// One motor command to every gamepad of the seat's player; 0, 0 stops.
void rumble_seat(BrindleHandle& framework, int seat, int low, int high);
// Follows the fighters' freeze flags and starts programs for this tick's hits.
void rumble_on_damage(SeatRumble& rumble, BrindleHandle& framework, const World& world);
// Plays one update of every program; a disabled tick advances them without a command.
void rumble_tick(SeatRumble& rumble, BrindleHandle& framework, bool enabled);
// Stops every rumbling seat and resets the programs.
void rumble_stop_all(SeatRumble& rumble, BrindleHandle& framework);

#pragma once

#include <cstdint>

struct ScheduleTables;
struct World;

// A story just begun: the story progress from the schedule tables with the retail cheat
// rules, empty garages, the new pilot, four empty rumble contexts and the default buttons
// on seat 0. Seats 1 to 3 and the seats' control bytes are not touched.
void new_game_state(World& world, const ScheduleTables& tables);

// The story's button configuration onto seat 0..3; nothing for another seat.
void seat_apply_button_config(World& world, std::int32_t seat);

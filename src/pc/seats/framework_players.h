#pragma once

#include <cstdint>
#include <vector>

#include "brindle/api/input_source.h"

struct BrindleHandle;
struct LocalPlayer;

// The few framework player and controller operations the seats use, in one place so
// that they follow the framework's input interface as it grows.

// False for a handle that holds no framework yet: every call below then does nothing.
bool framework_ready(const BrindleHandle& framework);
void framework_refresh_players(BrindleHandle& framework);
// On: the seats alone give the players their sources; the framework's own rule (the
// keyboard to every player without a source, a new pad to the first player) is off.
void framework_set_seats_own_inputs(BrindleHandle& framework, bool on);
// The gamepads connected now, by ascending device id.
void framework_controller_ids(BrindleHandle& framework, std::vector<std::int32_t>& out);
std::int32_t framework_player_count(BrindleHandle& framework);
const LocalPlayer* framework_player(BrindleHandle& framework, std::int32_t player);
// The new player's index; below the count before the call when none was added.
std::int32_t framework_add_player(BrindleHandle& framework);
// False when the framework keeps its players (it never drops its last one).
bool framework_remove_player(BrindleHandle& framework, std::int32_t player);
bool framework_has_binds_profile(BrindleHandle& framework, std::int32_t id);
void framework_set_binds_profile(BrindleHandle& framework, std::int32_t player, std::int32_t id);
void framework_set_input_settings(BrindleHandle& framework, std::int32_t player, std::int32_t id);
// Removes the source from the player when present, else appends it.
void framework_toggle_input(BrindleHandle& framework, std::int32_t player, InputSource source);
// The strength factor of the player's input settings; 1 without a profile.
float framework_vibration_strength(BrindleHandle& framework, std::int32_t player);

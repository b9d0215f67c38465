#pragma once

#include <cstdint>

#include "brindle/api/player_settings_view.h"

struct BrindleContext;

// Picks the player's user profile and its game-settings profile (making and saving
// them when missing), adds every registered key a store lacks with its default (saving
// that store), brings a few stored values into the form their entry expects, and
// lists the rows in registry order.
PlayerSettingsView resolve_player_settings(BrindleContext& context, std::int32_t player);

#pragma once

#include <array>
#include <cstdint>

#include "frontend/pc_config/options_item_text.h"

class BindsProfile;
struct BrindleHandle;
struct OptionsScreenState;

// The bindings page edits page player p's binds profile, id p+1, only through a working
// copy stored whole: the first edit makes it from player 1's (else the defaults, 100)
// with the name "Player " and the number, so players 2 to 4 can be stored beside 1.
// Without a framework (null) nothing is read or stored.

// The profile the page shows for player p: p+1, else 1; null when neither exists.
const BindsProfile* bindings_edited_profile(BrindleHandle* framework, std::int32_t player);
// Fills a working copy for an edit; false without a framework or any of p+1, 1 and 100.
bool bindings_profile_copy(BrindleHandle* framework, std::int32_t player, BindsProfile& copy);
// Stores a working copy; false without a framework or when the store refused or failed.
bool bindings_store_profile(BrindleHandle* framework, const BindsProfile& copy);
// Moves the page player by -1 or +1 among the four, wrapping; true when it changed.
bool bindings_cycle_player(OptionsScreenState& state, std::int32_t direction);
// Row 0 of the page.
OptionsItemText player_row_item_text(BrindleHandle* framework, std::int32_t player);

// One analog row of the page: which axis it binds and the two inputs it offers.
struct AxisRow {
    const char* label;
    bool two_d;
    std::int32_t axis;
    std::array<std::int32_t, 2> codes; // -1: no such alternative
    std::array<const char*, 2> choice_names;
    const char* none_name;
    std::int32_t icon; // UI texture; -1 none
    const char* help;
};

inline constexpr std::int32_t kAxisRowCount = 6;
inline constexpr std::int32_t kAxisChoiceNone = 2;

extern const std::array<AxisRow, kAxisRowCount> axis_rows;

// 0 or 1 for the alternative bound (0 tried first), else 2.
std::int32_t axis_row_choice(const BindsProfile& profile, const AxisRow& row);
// Replaces the row's axis binds by the choice's one bind (scale 1, dead zone 0), or none.
void axis_row_apply(BindsProfile& profile, const AxisRow& row, std::int32_t choice);
// Page rows 29 to 34 as analog rows 0 to 5.
OptionsItemText axis_row_item_text(BrindleHandle* framework, std::int32_t player, std::int32_t row);
// Steps an analog row's choice and stores it; true when the edit was made and stored.
bool axis_row_cycle(BrindleHandle* framework, std::int32_t player, std::int32_t row, std::int32_t direction);
// Sets an analog row to none and stores it; true when stored.
bool axis_row_clear(BrindleHandle* framework, std::int32_t player, std::int32_t row);

// Replaces an action's pad binds (pad) or key and mouse binds (not pad) by one bind of
// code, or clears them for a code below 0; true when the copy was stored.
bool binding_replace(BrindleHandle* framework, std::int32_t player, std::int32_t action, bool pad,
                     std::int32_t code);
// Left or right on a page row: the PLAYER row and the analog rows change, no other.
bool bindings_item_change(OptionsScreenState& state, BrindleHandle* framework, std::int32_t row,
                          std::int32_t direction);

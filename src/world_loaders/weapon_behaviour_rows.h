#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/data/weapon_behaviour_row.h"

struct PackFile;

// Appends one row per `weapon` form of "tables/" + file (behavior and lock_rule, 0 when
// missing). False with the pack's message when the file can't be loaded.
bool read_weapon_behaviour_rows(std::vector<WeaponBehaviourRow>& rows, const PackFile& core,
                                std::string_view file, std::string& error);

#pragma once

#include <vector>

#include "brindle/mods/mod_info.h"

// The mods that load, in load order: duplicates of an earlier id, mods not enabled, mods
// with a missing or disabled dependency and mods in a dependency cycle are left out, each
// with its "[mods] " line. The order is breadth first: mods without dependencies in list
// order, then each mod once its last dependency is placed. Fills empty ids, titles and
// versions of the scanned records and clears enabled on the mods it drops.
std::vector<ModInfo> resolve_mod_order(std::vector<ModInfo>& scanned);

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace extract {

// One place a menu sprite or texture set is used: the screen (may be empty) and the user (a
// layout table's name, "code:" and a game function, or a game function).
struct AssetUse {
    std::string screen;
    std::string user;
};

// Where the menus use sprites (by render-registry id) and texture sets (by asset number), in
// the order the uses were met; one per run of the menu family.
struct UiAssetUses {
    std::map<std::int32_t, std::vector<AssetUse>> sprite_uses;
    std::map<std::int32_t, std::vector<AssetUse>> set_loaders;
};

} // namespace extract

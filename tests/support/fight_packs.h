#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "packs/pack_library.h"
#include "support/test_support.h"

namespace qt_test {

// The smallest packs that stand a fight on area 0: a core pack with the part, weapon and
// stage tables and a stage table, and a "stage_0" pack with an empty collision grid.
struct FightPacks {
    TempDir dir;
    std::filesystem::path data = dir / "data";
    std::filesystem::path cooked = dir / "packs";
    PackLibrary library;
    int entry_points = 2;   // start points of area 0
    float entry_yaw = 0.0f; // radians, the same at every start point

    // Table texts by file name under tables/; replaced or removed before write.
    std::map<std::string, std::string> tables = fight_tables();
    // Further s-expression entries of the "stage_0" pack, by entry name.
    std::map<std::string, std::string> stage_entries;

    // Writes both packs and opens them in the library.
    bool write(std::string& error);

    static std::map<std::string, std::string> fight_tables();
};

} // namespace qt_test

#pragma once

#include <array>
#include <cstdint>

#include "frontend/garage/part_list.h"
#include "world/game_state/garage_build.h"

// The garage's working record of the machine being edited: the cursor, the lists it picks
// from and the copy of the build that the lists are mirrored into.
struct BuildEditor {
    std::int32_t garage = -1;       // 0..9
    std::int32_t status = 0;        // garage_mark_if_owned of that garage
    std::int32_t kind = 0;          // the list the cursor is in
    std::int32_t side = 0;          // the weapon side chosen, 0 A or 1 B
    std::int32_t top = 0;           // first shown entry
    std::int32_t row = 0;           // cursor row; the entry is top + row
    std::int32_t machine_class = 7; // 7 takes any part
    std::array<PartList, kPartListKinds> lists;
    GarageBuild build = empty_garage_build();
};

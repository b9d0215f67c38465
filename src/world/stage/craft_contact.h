#pragma once

#include "world/stage/stage_craft.h"

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_state.h"

// What a fighter's body sphere met of the supply craft and the crates in one step.
struct CraftContact {
    // Ride or push flags of the craft, OR the pick-up flag.
    std::int32_t flags = 0;
    // The picked crates' kinds, in crate order; -1 where none was picked.
    std::int32_t kinds[3] = {-1, -1, -1};
    // The picked crates' positions (16.16), in crate order; zero where none was picked.
    std::int32_t positions[3][3] = {};
};

// A fighter's body sphere against the supply craft and the crates: the centre is pushed
// out in place and touched crates are taken.
CraftContact craft_contact(StageState& stage, fixed::Vec3& centre, std::int32_t reference_height,
                           std::int32_t radius, bool may_pick_up);

// The supply craft's and a crate's contact radii, and a crate's life and gone state.
inline constexpr std::int32_t kCraftRadius = 3 * fixed::kOne;
inline constexpr std::int32_t kCrateRadius = fixed::kOne;
inline constexpr std::int32_t kCrateLife = 1801;
inline constexpr std::int32_t kCrateGone = 4;

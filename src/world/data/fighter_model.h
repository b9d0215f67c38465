#pragma once

#include <cstdint>
#include <vector>

#include "world/data/fixed_clip_map.h"
#include "world/data/mount_block.h"
#include "world/data/muzzle_entry.h"
#include "world/data/weapon_motion_desc.h"

// The per-fighter model records of a fight, found by loadout id: what the pose, the
// weapon mounts and the muzzles read of the assembled machine.
struct FighterModel {
    static constexpr int kParts = 3;
    static constexpr int kClipMaps = 4; // parts 0, 1, 2, then the sub-motion channels
    static constexpr int kMounts = 4;   // arm A, arm B, back A, back B
    static constexpr int kChannelMap = 3;

    std::int32_t id = -1;
    std::int32_t body_class = 0;
    std::int32_t leg_class = 0;
    std::int32_t slot_classes[kMounts] = {-1, -1, -1, -1}; // arm classes, then back classes
    std::uint8_t mount_present[kMounts] = {0, 0, 0, 0};
    std::int32_t part_roots[kParts] = {-1, -1, -1}; // skeleton node indices
    FixedClipMap clip_maps[kClipMaps];
    std::vector<MountBlock> blocks[kMounts]; // the points of each mount's weapon model
    WeaponMotionDesc block_motion[kMounts];
    std::vector<MuzzleEntry> muzzles[kMounts];
    // The four entry lists of each mount's weapon block: the shell eject points, then their
    // directions, then two more lists; the same shape as a muzzle entry.
    static constexpr int kBlockLists = 4;
    std::vector<MuzzleEntry> block_entries[kMounts][kBlockLists];
};

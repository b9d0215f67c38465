#pragma once

// The conversion of the fighter table and the parts' motion sets into the fixed-point
// records the simulation's pose reads: the shared skeleton node list and one
// FighterModel per build.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/asset_manifest.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "world/data/fighter_model.h"
#include "world/data/skeleton_node.h"

class PackLibrary;

// A fighter-table list's entry at index: -1, as none, outside the list.
inline std::int32_t table_entry(const std::vector<std::int32_t>& list, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return -1;
    return list[static_cast<std::size_t>(index)];
}

// A motion set with every float curve made a fixed-point curve.
FixedClipMap fixed_clip_map_from_motion_set(const MotionSet& set);

// The table's graph nodes appended to nodes: translations in 16.16, radians as angles,
// child indices moved by where the table's nodes start in nodes (a weapon child, or one
// naming no node of the table, is -1, which the walk treats as absent), the matrix slot
// as the pose slot (none: not stored).
void skeleton_nodes_from_table(const FighterTable& table, std::vector<SkeletonNode>& nodes);

// The motion sets of one build's parts; any may be none.
struct FighterMotionSets {
    const MotionSet* legs = nullptr;
    const MotionSet* arm_a = nullptr;
    const MotionSet* arm_b = nullptr;
    const MotionSet* channels = nullptr;
};

// The model of build number loadout_id; node_base is where skeleton_nodes_from_table put
// the table's first graph node. Classes and roots the table lacks read as none. Each
// mount's block motion and muzzles come from the table's weapon block of the build's
// weapon part; the block lists need the parts' model sets (load_fighter_mount_blocks).
FighterModel fighter_model_from_table(const FighterTable& table, std::int32_t loadout_id,
                                      const FighterMotionSets& motions, std::int32_t node_base);

// A weapon block's frames and clip as the part motion plays them: open and close frames
// end the opening and the firing, the clip number is the last frame.
WeaponMotionDesc weapon_motion_from_block(const WeaponBlock& block);

// A muzzle row's points in 16.16, each in the frame of its block.
std::vector<MuzzleEntry> muzzle_entries_from_table(const WeaponMuzzle& muzzle);

// The nodes of a weapon part's first model object as a mount's block chain at rest.
std::vector<MountBlock> mount_blocks_from_model_set(const CookedModelSet& set);

// Fills model's four block lists from the model sets of the build's weapon parts, found
// through the manifest among the library's packs. A part without a model keeps an empty
// list. False with "fighter model N mount K: ..." in error.
bool load_fighter_mount_blocks(FighterModel& model, const FighterTable& table, PackLibrary& library,
                               const AssetManifest& manifest, std::string& error);

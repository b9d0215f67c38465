#pragma once

// The conversion of the fighter table and the parts' motion sets into the fixed-point
// records the simulation's pose reads: the shared skeleton node list and one
// FighterModel per build.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "world/data/fighter_model.h"
#include "world/data/skeleton_node.h"

// A fighter-table list's entry at index: -1, as none, outside the list.
inline std::int32_t table_entry(const std::vector<std::int32_t>& list, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return -1;
    return list[static_cast<std::size_t>(index)];
}

// A motion set with every float curve made a fixed-point curve, and each track's further
// key arrays chosen from its channels by its flag word.
FixedClipMap fixed_clip_map_from_motion_set(const MotionSet& set);

// The table's graph nodes appended to nodes: translations in 16.16, radians as angles,
// the bend side set unless the z rotation is negative (-0 is not), child indices moved
// by where the table's nodes start in nodes (a weapon child, or one naming no node of
// the table, is -1, which the walk treats as absent), the matrix slot as the pose slot
// (none: not stored).
void skeleton_nodes_from_table(const FighterTable& table, std::vector<SkeletonNode>& nodes);

// The entry of the table's builds that build id assembles: the entry at the id when
// there is one, else the first (an empty list gives a build of empty parts).
const FighterBuild& build_pose_entry(const FighterTable& table, std::int32_t build_id);

// What of a build's pose data needs no pack: its id, classes (a body of class 2 puts
// class 30 in an empty back slot), slot presence, graph roots, and each weapon slot's
// muzzles and block motion from the table's weapon blocks. Motions and model points
// are left to the assembly.
FighterModel build_pose_from_table(const FighterTable& table, std::int32_t build_id);

// The weapon-block records of one block id folded into a slot's part motion: the flags
// and frame values of the last record, the rows of every one.
void weapon_motion_add_block(WeaponMotionDesc& desc, const WeaponBlock& block);

// A muzzle row's points in 16.16, each in the frame of its block.
std::vector<MuzzleEntry> muzzle_entries_from_table(const WeaponMuzzle& muzzle);
// Entries of a weapon block's list in the same form.
std::vector<MuzzleEntry> block_entries_from_table(const std::vector<FighterPoint>& points);

// The rows of a weapon model's first group as the points of its slot.
std::vector<MountBlock> mount_blocks_from_model_set(const CookedModelSet& set);

// The model list of weapon slot k (arm A, arm B, back A, back B).
const std::vector<std::int32_t>& slot_model_list(const FighterTable& table, int k);

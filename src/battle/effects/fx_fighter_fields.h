#pragma once

#include <cstddef>
#include <cstdint>

#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_frame.h"
#include "world/pose/fighter_pose.h"

// The FighterSlot fields the fighter effects, part breaks and lamp glows read, under the names
// the effects know them by, so those passes never spell out which simulation field is which.

inline constexpr int kFxAttachPoints = 13; // model points 0..12
inline constexpr int kFxFirstFoot = 14;    // model points 14..19 are the feet
inline constexpr int kFxFeet = 6;
inline constexpr int kFxNodeGroups = FighterPose::kParts;
inline constexpr int kFxNodesPerGroup = FighterPose::kNodeSlots;
inline constexpr int kFxPartNodes = FighterPose::kBlocks; // per weapon part

inline bool fx_fighter_present(const FighterSlot& f)
{
    return f.in_use != 0;
}

inline bool fx_fighter_alive(const FighterSlot& f)
{
    return f.combat.alive != 0;
}

inline bool fx_fighter_on_ground(const FighterSlot& f)
{
    return f.grounded != 0;
}

// Set while airborne, cleared on the ground.
inline bool fx_fighter_lift_flag(const FighterSlot& f)
{
    return f.in_jump != 0;
}

// The motion state; 10 destroyed.
inline std::int32_t fx_fighter_state(const FighterSlot& f)
{
    return f.move_state;
}

inline std::int32_t fx_fighter_vertical_speed(const FighterSlot& f)
{
    return f.vertical_accel;
}

// The horizontal velocity, x and z.
inline std::int32_t fx_fighter_velocity_x(const FighterSlot& f)
{
    return f.applied_velocity[0];
}

inline std::int32_t fx_fighter_velocity_z(const FighterSlot& f)
{
    return f.applied_velocity[2];
}

inline std::int32_t fx_fighter_tick(const FighterSlot& f)
{
    return f.tick_count;
}

// Model point k (0..19): kind (-1 absent), position, direction, node group (part) and node
// (slot).
inline const FighterPose::AttachPoint& fx_fighter_point(const FighterSlot& f, int k)
{
    return f.pose.attach_points[k];
}

inline const FighterPose::AttachPoint& fx_fighter_foot(const FighterSlot& f, int k)
{
    return f.pose.attach_points[kFxFirstFoot + k];
}

// May exceed the six foot records.
inline std::int32_t fx_fighter_foot_count(const FighterSlot& f)
{
    return f.pose.attach_count;
}

// The node transform of a group and node, none outside the pose's arrays.
inline const FixedFrame* fx_fighter_node(const FighterSlot& f, std::int32_t group, std::int32_t node)
{
    if (group < 0 || group >= kFxNodeGroups || node < 0 || node >= kFxNodesPerGroup)
        return nullptr;
    return &f.pose.node_frames[group][node];
}

// The mount of weapon part p (0..3).
inline const FixedFrame& fx_fighter_mount(const FighterSlot& f, int p)
{
    return f.pose.mount_frames[p];
}

inline bool fx_fighter_part_present(const FighterSlot& f, int p)
{
    return f.combat.slots[p].present != 0;
}

inline bool fx_fighter_part_broken(const FighterSlot& f, int p)
{
    return f.combat.broken[p] != 0;
}

inline std::int32_t fx_fighter_part_node_count(const FighterSlot& f, int p)
{
    return f.pose.block_frame_counts[p];
}

inline const FixedFrame& fx_fighter_part_node(const FighterSlot& f, int p, int node)
{
    return f.pose.block_frames[p][node];
}

// The node a back part (2, 3) breaks at: its aimed block; -1 for the arms.
inline std::int32_t fx_fighter_break_node(const FighterSlot& f, int p)
{
    return p >= 2 ? f.pose.back_aimed_blocks[p - 2] : -1;
}

static_assert(offsetof(FighterSlot, seat) == 8);
static_assert(offsetof(FighterSlot, position) == 184);
static_assert(offsetof(FighterSlot, applied_velocity) == 292);
static_assert(offsetof(FighterSlot, vertical_accel) == 372);

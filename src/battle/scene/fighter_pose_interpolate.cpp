/*
 * Computes the fighter to draw between two simulation steps. The record starts as a full copy of
 * the current one, and only values that are meaningful in both snapshots are then overwritten with
 * a blend. Whatever is not blended, such as state, motion, warp timer and strength, therefore
 * steps straight to the current value.
 */
#include "battle/scene/fighter_pose_interpolate.h"

#include "battle/scene/blend_lerp.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/scene/transform_blend.h"

void fighter_pose_interpolate(FighterDrawRecord& record, const FightView& view, int slot, float fraction)
{
    if (slot < 0 || slot >= kDrawFighterCount) {
        record = FighterDrawRecord{};
        return;
    }
    const FighterDrawRecord& a = view.previous.fighters[slot];
    const FighterDrawRecord& b = view.current.fighters[slot];
    const float f = fraction;
    record = b;
    if (a.present == 0 || b.present == 0)
        return;
    for (int i = 0; i < 3; ++i) {
        record.position[i] = blend_lerp(a.position[i], b.position[i], f);
        record.warp_centre[i] = blend_lerp(a.warp_centre[i], b.warp_centre[i], f);
    }
    // Yaw alone goes through the angle blend; the smaller turns below are blended as plain
    // numbers.
    record.yaw = blend_angle(a.yaw, b.yaw, f);
    record.torso_turn = blend_lerp(a.torso_turn, b.torso_turn, f);
    record.second_turn = blend_lerp(a.second_turn, b.second_turn, f);
    record.lean = blend_lerp(a.lean, b.lean, f);
    record.warp_radius = blend_lerp(a.warp_radius, b.warp_radius, f);
    // A motion that restarted or changed is not blended backwards.
    if (a.motion == b.motion && b.motion_time >= a.motion_time)
        record.motion_time = blend_lerp(a.motion_time, b.motion_time, f);

    const PoseBuffer& pa = a.pose;
    const PoseBuffer& pb = b.pose;
    PoseBuffer& out = record.pose;
    for (int g = 0; g < PoseBuffer::kGroups; ++g)
        for (int i = 0; i < PoseBuffer::kNodeSlots; ++i)
            if (pa.node_flags[g][i] != 0 && pb.node_flags[g][i] != 0)
                transform_blend(out.nodes[g][i], pa.nodes[g][i], pb.nodes[g][i], f);
    for (int m = 0; m < PoseBuffer::kMounts; ++m)
        if (pa.mount_flags[m] != 0 && pb.mount_flags[m] != 0)
            transform_blend(out.mounts[m], pa.mounts[m], pb.mounts[m], f);
    for (int k = 0; k < PoseBuffer::kWeaponGroups; ++k) {
        // With different counts the same index need not be the same node, so the whole group keeps
        // its current matrices.
        if (pa.weapon_node_counts[k] != pb.weapon_node_counts[k])
            continue;
        for (int i = 0; i < pb.weapon_node_counts[k] && i < PoseBuffer::kWeaponNodes; ++i)
            transform_blend(out.weapon_nodes[k][i], pa.weapon_nodes[k][i], pb.weapon_nodes[k][i], f);
    }
}

/*
 * Works out where and in which direction a weapon slot's muzzle fires. muzzle_frame carries the
 * muzzle with its posed node, muzzle_aim turns slots 2 and 3 toward their aim point and rejects a
 * blocked muzzle, and fire_solution adds stepping to the next muzzle and the event.
 */
#include "world/weapons/muzzle_aim.h"

#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/int_ops.h"
#include "world/weapons/combat_events.h"
#include "world/weapons/combat_math.h"
#include "world/world.h"

namespace {

using weapon_behavior::kMelee;

const std::vector<MuzzleEntry>* muzzle_list(const BattleData* data, const FighterSlot& fighter, int slot)
{
    if (data == nullptr || slot < 0 || slot > 3) {
        return nullptr;
    }
    const FighterModel* model = build_pose_find(*data, fighter.loadout_id);
    return model != nullptr ? &model->muzzles[slot] : nullptr;
}

} // namespace

bool muzzle_frame(const BattleData* data, const FighterSlot& fighter, int slot, int muzzle, MuzzleFrame& out)
{
    const std::vector<MuzzleEntry>* list = muzzle_list(data, fighter, slot);
    if (list == nullptr || muzzle < 0 || static_cast<std::size_t>(muzzle) >= list->size()) {
        return false;
    }
    const MuzzleEntry& m = (*list)[static_cast<std::size_t>(muzzle)];
    const std::int32_t count = fighter.pose.block_frame_counts[slot];
    // The node must lie within both the pose's own count for this slot and the fixed array size.
    // On failure out is left untouched.
    if (m.node < 0 || m.node >= count || m.node >= FighterPose::kBlocks) {
        return false;
    }
    const FixedFrame& node = fighter.pose.block_frames[slot][m.node];
    const fixed::Vec3 y = combat::to_vec(node.y_axis);
    const fixed::Vec3 z = combat::to_vec(node.z_axis);
    const auto axis_point = [&](int i) {
        // Carries the muzzle's local offset into the world: the node's axes weighted by x, y and
        // z, plus its origin.
        const std::int64_t s = std::int64_t{node.x_axis[i]} * m.x + std::int64_t{node.y_axis[i]} * m.y +
                               std::int64_t{node.z_axis[i]} * m.z;
        return fixed::wrap_add(fixed::round16(s), node.origin[i]);
    };
    out.point = {axis_point(0), axis_point(1), axis_point(2)};
    // Right and up are derived again from the node's y and z, so the three axes come out at right
    // angles; forward keeps the direction of z.
    out.right = combat::unit(combat::cross(y, z));
    out.up = combat::unit(combat::cross(z, out.right));
    out.forward = combat::unit_of_difference(z);
    return true;
}

bool muzzle_aim(const BattleData* data, const FighterSlot& fighter, const WeaponSlot& weapon,
                MuzzleFrame& out)
{
    if (!muzzle_frame(data, fighter, weapon.slot_index, weapon.muzzle_index, out)) {
        return false;
    }
    const BattleWeaponRow* row = weapon.row;
    if ((weapon.slot_index == 2 || weapon.slot_index == 3) && row != nullptr &&
        (row->lock_rule == 0 || row->lock_rule == 1)) {
        const fixed::Vec3 aim = row->lock_rule == 1 ? combat::to_vec(fighter.combat.lock_aim_point)
                                                    : combat::to_vec(fighter.front_point);
        const fixed::Vec3 d = fixed::vec_sub(aim, out.point);
        // With the aim point exactly on the muzzle there is no direction to turn to, so the node's
        // axes stay. Otherwise right is built from the old up, which must happen before up is
        // replaced.
        if (!combat::is_zero(d)) {
            out.right = combat::unit(combat::cross(out.up, d));
            out.up = combat::unit(combat::cross(d, out.right));
            out.forward = combat::unit_of_difference(d);
        }
    }
    // A line from the body, raised by leg_radius, to the muzzle must be free of the stage, or a
    // weapon poking through a wall would fire from its far side. Melee weapons skip this. out is
    // already filled when this fails.
    if (row == nullptr || row->behavior != kMelee) {
        const fixed::Vec3 body{fighter.position[0], fixed::wrap_add(fighter.position[1], fighter.leg_radius),
                               fighter.position[2]};
        fixed::Vec3 hit;
        if (collision_segment_point(data->collision, body, out.point, hit, false)) {
            return false;
        }
    }
    return true;
}

bool fire_solution(World& world, FighterSlot& fighter, WeaponSlot& weapon, bool push_event, bool advance,
                   MuzzleFrame& out)
{
    const BattleData* data = world.battle_data.get();
    if (weapon.slot_index > 3) {
        return false;
    }
    const std::vector<MuzzleEntry>* list = muzzle_list(data, fighter, weapon.slot_index);
    if (list == nullptr || list->empty()) {
        return false;
    }
    // Advances before aiming, so the new muzzle is the one used, and the advance stays even if the
    // aim then fails. With 3 muzzles, index 2 wraps to 0; a negative remainder is lifted back into
    // range, so -5 gives -1 and then 2.
    if (advance) {
        const std::int64_t n = static_cast<std::int64_t>(list->size());
        std::int64_t next = (static_cast<std::int64_t>(weapon.muzzle_index) + 1) % n;
        if (next < 0) {
            next += n;
        }
        weapon.muzzle_index = static_cast<std::int32_t>(next);
    }
    if (!muzzle_aim(data, fighter, weapon, out)) {
        return false;
    }
    if (push_event) {
        world_push_event(world, CombatEvent::kMuzzle, fighter.index, weapon.slot_index, out.point,
                         weapon.muzzle_index, out.forward, 0, 0);
    }
    return true;
}

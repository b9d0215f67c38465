/*
 * Builds the small battle the weapon tests run in and gives them short calls to fill it. SetUp
 * must run first, since the other methods write into the World and BattleData it creates. A test
 * then places fighters, mounts weapon rows on them and steps single slots, and the counters read
 * the result back from the World's shot and event arrays. Fighter number, model id and loadout id
 * are the same number throughout, so fighter 2 uses model 2.
 */
#include "world/support/weapons_fixture.h"

#include "world/support/index_rand_table.h"
#include "world/weapons/weapon_tick.h"

namespace weapons_test {

const RandTable& index_table()
{
    // The static is filled once, on the first call, and later calls return the same table.
    static const RandTable table = [] {
        RandTable t;
        fill_index_rand_table(t);
        return t;
    }();
    return table;
}

void WeaponWorld::SetUp()
{
    data = std::make_shared<BattleData>();
    data->rand_table = index_table();
    for (int i = 0; i < World::kFighters; ++i) {
        FighterModel model;
        model.id = i;
        for (auto& list : model.muzzles) {
            // One zeroed entry per list gives each weapon slot a single muzzle on node 0, the one
            // node add_fighter poses.
            list.push_back(MuzzleEntry{0, 0, 0, 0});
        }
        data->fighter_models.push_back(model);
    }
    world = std::make_unique<World>();
    // World and fixture share this one BattleData, so a later set_muzzle_count is seen by the
    // World without attaching it again.
    world->battle_data = data;
    for (ShotRecord& s : world->combat.shots) {
        // -1 stands for nobody here, because 0 would name fighter 0.
        s.owner = -1;
        s.target = -1;
    }
}

FighterSlot& WeaponWorld::add_fighter(int i, std::int32_t x, std::int32_t y, std::int32_t z,
                                      std::int32_t seat)
{
    FighterSlot& f = world->fighters[i];
    f.in_use = 1;
    f.index = i;
    f.seat = seat;
    f.loadout_id = i;
    f.position[0] = x;
    f.position[1] = y;
    f.position[2] = z;
    f.leg_radius = kOne;
    f.grounded = 1;
    f.move_state = 11;
    f.camo.camo_state = 11;
    FighterCombat& c = f.combat;
    c.alive = 1;
    c.durability = 1000;
    c.max_durability = 1000;
    c.hit_radius = kOne;
    c.held_shot = -1;
    c.locked_target = -1;
    c.single_lock = {-1, 0, -1};
    c.lock_cursor[0] = c.lock_cursor[1] = -1;
    for (auto& l : c.lock_slots) {
        l = {-1, 0, -1};
    }
    for (std::int32_t& w : c.last_weapon_by_attacker) {
        w = -1;
    }
    c.aim_point[0] = x;
    // Aim point, lock point and weapon nodes sit one unit above the position, so a shot fired
    // level from one fighter meets another on the same ground at aim height.
    c.aim_point[1] = y + kOne;
    c.aim_point[2] = z;
    c.lock_point[0] = x;
    c.lock_point[1] = y + kOne;
    c.lock_point[2] = z;
    c.facing[2] = kOne;
    for (int k = 0; k < 4; ++k) {
        FixedFrame& node = f.pose.block_frames[k][0];
        node = FixedFrame{};
        node.x_axis[0] = kOne;
        node.y_axis[1] = kOne;
        node.z_axis[2] = kOne;
        node.origin[0] = x;
        node.origin[1] = y + kOne;
        node.origin[2] = z;
        f.pose.block_frame_counts[k] = 1;
        c.slots[k].active_shot = -1;
        c.slots[k].lock_target = -1;
        c.slots[k].slot_index = k;
    }
    return f;
}

WeaponSlot& WeaponWorld::mount(int i, int k, const BattleWeaponRow& row)
{
    // The slot keeps a pointer to the stored row. A deque leaves its elements in place on
    // push_back, so rows mounted earlier stay valid; a vector could move them.
    rows.push_back(row);
    WeaponSlot& w = world->fighters[i].combat.slots[k];
    w.row = &rows.back();
    w.present = 1;
    w.ready = 1;
    w.slot_index = k;
    w.active_shot = -1;
    w.lock_target = -1;
    return w;
}

void WeaponWorld::set_muzzle_count(int k, int count)
{
    for (FighterModel& m : data->fighter_models) {
        m.muzzles[k].assign(static_cast<std::size_t>(count), MuzzleEntry{0, 0, 0, 0});
    }
}

void WeaponWorld::weapon_tick(int i, int k, bool pulled)
{
    world->fighters[i].combat.controls[k].trigger = pulled ? 2 : 0;
    fighter_weapon_tick(*world, i, k);
}

std::int32_t WeaponWorld::live_shots() const
{
    std::int32_t n = 0;
    for (const ShotRecord& s : world->combat.shots) {
        n += s.state != 0 ? 1 : 0;
    }
    return n;
}

std::int32_t WeaponWorld::events_of(std::uint8_t kind) const
{
    std::int32_t n = 0;
    // Entries from event_count on may be left from an earlier step, so the scan stops there.
    for (std::int32_t e = 0; e < world->combat.event_count; ++e) {
        n += world->combat.events[e].kind == kind ? 1 : 0;
    }
    return n;
}

} // namespace weapons_test

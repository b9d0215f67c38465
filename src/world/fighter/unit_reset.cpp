/*
 * Fills a fighter's combat record from its build and the part tables, and derives the weapon
 * figures that follow from a table row. The reset clears the record, sums durability, applies chip
 * and option effects, sizes both lock boxes, mounts the weapons and finally places the aim points.
 * Mounting writes the tuned row values into a slot and keeps a pointer to the row, which the reach
 * calculation reads later, so the tables must outlive the slots and stay where they are. Lengths
 * and speeds are 16.16 fixed point.
 */
#include "world/fighter/unit_reset.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "world/data/battle_data.h"
#include "world/data/battle_tune_curve.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/row_pick.h"
#include "world/weapons/camouflage.h"
#include "world/weapons/weapon_motion.h"
#include "world/weapons/weapon_slot.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kBlastRow = 36;
constexpr std::int32_t kLaserBehavior = 5;
constexpr std::int32_t kMeleeBehavior = 6;
constexpr std::int32_t kRotatingDelivery = 1;
constexpr std::int32_t kMeleeReach = 983040;     // 15.0
constexpr std::int32_t kSteepLobReach = 655360;  // 10.0
constexpr std::int32_t kReachMargin = 327680;    // 5.0
constexpr std::int64_t kLobFall = 1784;          // twice the per-tick fall of a lobbed shot
constexpr std::int32_t kHitRadiusFactor = 45875; // 0.7
using fixed::kHundred;
using fixed::kOne;
constexpr std::int32_t kClawGeometry = 7;
using fixed::kInt32Max;
using fixed::kInt32Min;

// Whole values shifted up to 16.16 within 32 bits.
std::int32_t to_fixed(std::int32_t whole)
{
    return fixed::wrap_shl16(whole);
}

// Lowest durability a seated fighter's body may give, by body class: class 1 gives 4500, and a
// class outside 0..5 gives 100.
std::int32_t body_floor(std::int32_t body_class)
{
    static const std::int32_t kFloors[] = {6000, 4500, 7500, 9000, 9000, 10500};
    return body_class >= 0 && body_class < 6 ? kFloors[body_class] : 100;
}

// Half of a rounded 16.16 product, halves away from zero; +-0x40000000 past the int32 range.
std::int64_t half_term(std::int64_t a, std::int64_t square)
{
    const std::int64_t h = fixed::round16(a * square);
    if (h > kInt32Max) {
        return 0x40000000;
    }
    if (h < kInt32Min) {
        return -0x40000000;
    }
    // Adding one before the shift rounds odd values outwards, so 3 gives 2 and -3 gives -2.
    return h >= 0 ? (h + 1) >> 1 : -((-h + 1) >> 1);
}

void clear_empty_slot(WeaponSlot& slot, int index)
{
    slot = WeaponSlot{};
    slot.weapon_id = -1;
    slot.lock_target = -1;
    slot.active_shot = -1;
    slot.slot_index = index;
}

// Copies the row first, because ammo is taken from the tuned resource: a resource of 12 starts as
// 786432 (12.0). Reach is not set here; weapon_slot_reach needs the row and slot_index written by
// this call.
void mount_slot(WeaponSlot& slot, const BattleWeaponRow& row, std::int32_t tune, std::int32_t id, int index)
{
    weapon_slot_from_row(slot, row, tune);
    slot.weapon_id = id;
    slot.slot_index = index;
    slot.ready = 1;
    slot.present = 1;
    slot.lock_target = -1;
    slot.burst_active = 0;
    slot.burst_count = 0;
    slot.burst_pause = 0;
    slot.active_shot = -1;
    slot.refire_timer = 0;
    slot.muzzle_index = 0;
    slot.ammo = to_fixed(slot.resource);
}

} // namespace

void weapon_slot_from_row(WeaponSlot& slot, const BattleWeaponRow& row, std::int32_t tune)
{
    // The slot borrows the row and does not own it.
    slot.row = &row;
    slot.weight = tune_curve_eval(row.weight, tune);
    slot.elevation = fixed::degrees_to_angle(to_fixed(row.elevation_deg));
    slot.spread = fixed::degrees_to_angle(to_fixed(row.spread_deg));
    // The tuned turn and its minimum are already 16.16 degrees, so they skip the to_fixed step
    // that the whole-degree elevation and spread need. Here and below, a minimum only lifts a low
    // tuned result.
    slot.turn = fixed::degrees_to_angle(std::max(tune_curve_eval(row.turn_deg, tune), row.turn_min_deg));
    slot.refire_frames = row.refire_frames;
    slot.shot_life = row.shot_life;
    slot.shot_speed = row.shot_speed;
    slot.beam_length = row.beam_length;
    slot.beam_rate = row.beam_rate;
    slot.shots = std::max(tune_curve_units(row.shots, tune), row.shots_min);
    slot.damage = std::max(tune_curve_units(row.damage, tune), row.damage_min);
    slot.blast_radius_end = tune_curve_eval(row.blast_radius_end, tune);
    slot.blast_radius_start = to_fixed(row.blast_radius_start);
    slot.impact_frames = tune_curve_eval(row.impact_frames, tune);
    slot.impact_damage = tune_curve_eval(row.impact_damage, tune);
    slot.resource = std::max(tune_curve_units(row.resource, tune), row.resource_min);
    slot.recharge_frames = tune_curve_eval(row.recharge_frames, tune);
    slot.stagger = tune_curve_eval(row.stagger, tune);
    slot.knockback = tune_curve_eval(row.knockback, tune);
    slot.break_chance = tune_curve_eval(row.break_chance, tune);
}

// Picks one of four rules by behavior and delivery: beam length, a fixed melee distance, a lobbed
// arc, or straight flight with optional acceleration. A slot without a row is left untouched. The
// arc depends on aim_elevation, so the result holds only for the elevation at the time of the
// call.
void weapon_slot_reach(WeaponSlot& slot)
{
    if (slot.row == nullptr) {
        return;
    }
    const BattleWeaponRow& row = *slot.row;
    slot.reach_near = 0;
    if (row.behavior == kLaserBehavior) {
        slot.reach = slot.beam_length;
        return;
    }
    if (row.behavior == kMeleeBehavior) {
        slot.reach = kMeleeReach;
        return;
    }
    if (row.delivery == kRotatingDelivery && slot.slot_index >= 2) {
        const std::int64_t v = slot.shot_speed;
        const std::int64_t s = fixed::sin(slot.aim_elevation);
        const std::int64_t c = fixed::cos(slot.aim_elevation);
        std::int64_t range = kSteepLobReach;
        // Arc range is 2 x rise speed x forward speed / kLobFall. At speed 1.0 and 45 degrees both
        // parts are 46341, giving about 36.7. An aim below the horizon keeps the fixed 10.0.
        if (s >= 0) {
            const std::int64_t e = fixed::round16_sat(v * s);
            const std::int64_t cc = fixed::round16_sat(v * c);
            const std::int64_t d = fixed::div_round(cc * kOne, kLobFall);
            range = fixed::round16_sat(2 * e * d);
        }
        // The blast radius and a 5.0 margin widen the arc's landing point into a band; its near
        // edge stops at zero.
        slot.reach = fixed::saturate32(slot.blast_radius_end + range + kReachMargin);
        slot.reach_near =
            fixed::saturate32(std::max<std::int64_t>(0, range - slot.blast_radius_end - kReachMargin));
        return;
    }
    const std::int64_t vs = slot.shot_speed;
    const std::int64_t a = slot.beam_rate;
    const std::int64_t vmax = slot.beam_length;
    const std::int64_t t_life = static_cast<std::int64_t>(slot.shot_life) * kOne;
    if (a == 0) {
        slot.reach = fixed::round16_sat(vs * t_life);
        return;
    }
    // Time, in 16.16 frames, at which the shot gets to its top speed. With start speed 1.0, rate
    // 0.5 and top speed 3.0 this is 4.0.
    const std::int64_t t1 = static_cast<std::int64_t>(fixed::div_nearest((vmax - vs) * kOne, a));
    if (t1 > t_life || t1 > kInt32Max || t1 < kInt32Min) {
        // The shot expires while still accelerating, so the distance is vs x t + a x t^2 / 2 over
        // its whole life. Capping the square at 32 bits keeps its product with the rate within 64
        // bits.
        const std::int64_t square = std::min<std::int64_t>((t_life * t_life) >> 16, kInt32Max);
        slot.reach = fixed::saturate32(fixed::round16_sat(vs * t_life) + half_term(a, square));
        return;
    }
    // Accelerating part plus the rest of the life at top speed. Continuing the example with a life
    // of 10 frames: 4.0 + 4.0 + 3.0 x 6 = 26.0.
    const std::int64_t square = std::min<std::int64_t>(fixed::round16(t1 * t1), kInt32Max);
    slot.reach = fixed::saturate32(fixed::round16_sat(vs * t1) + half_term(a, square) +
                                   fixed::round16_sat(vmax * (t_life - t1)));
}

// Interpolates between a small and a large box by lock range, then divides by 320 across and 240
// down. An unknown kind uses the first row.
FighterCombat::HalfBox lock_box_size(std::int32_t kind, std::int32_t range, LockBox box)
{
    struct Span {
        std::int64_t low;
        std::int64_t high;
    };
    struct Boxes {
        Span a_width, a_height, b_width, b_height;
    };
    static const Boxes kBoxes[3] = {
        {{40, 120}, {40, 120}, {70, 160}, {70, 160}},
        {{60, 180}, {20, 60}, {135, 210}, {45, 70}},
        {{20, 60}, {60, 180}, {45, 70}, {135, 210}},
    };
    const Boxes& b = kBoxes[kind >= 0 && kind < 3 ? kind : 0];
    const Span width = box == LockBox::kA ? b.a_width : b.b_width;
    const Span height = box == LockBox::kA ? b.a_height : b.b_height;
    // Range as a 16.16 share of 999.0. It is not clamped, so a longer range extends the box past
    // the high end.
    const std::int64_t t = fixed::div_round(static_cast<std::int64_t>(range) * kOne, 999 * kOne);
    const auto size = [t](Span span, std::int64_t screen) {
        const std::int64_t p = (span.high - span.low) * kOne * t;
        const std::int64_t extra = p >= 0 ? std::min<std::int64_t>(p >> 16, kInt32Max)
                                          : std::max<std::int64_t>(fixed::round16(p), kInt32Min);
        // For kind 0, box A: range 0 gives a width of 40 / 320 = 0.125, and range 999.0 gives 120
        // / 320 = 0.375.
        return fixed::div_round((span.low * kOne + extra) * kOne, screen * kOne);
    };
    return {size(width, 320), size(height, 240)};
}

// Owner id 13 is fighter 2, slot 3. The fighter number wraps at kFighters, so a large id still
// lands inside the array.
WeaponSlot& fighter_part_slot(World& world, std::int32_t owner_id)
{
    return world.fighters[(owner_id / 5) % World::kFighters].combat.slots[owner_id % 5];
}

const WeaponSlot& fighter_part_slot(const World& world, std::int32_t owner_id)
{
    return world.fighters[(owner_id / 5) % World::kFighters].combat.slots[owner_id % 5];
}

void unit_reset(FighterSlot& f, const BattleData& data, const FighterBuildRecord& build)
{
    FighterCombat& c = f.combat;
    // Zeroes everything without running constructors, so FighterCombat must not gain members that
    // own resources. Fields that use -1 for none have to be set after this.
    std::memset(static_cast<void*>(&c), 0, sizeof c);
    c.alive = 1;
    for (WeaponSlot& slot : c.slots) {
        slot.weapon_id = -1;
        slot.lock_target = -1;
        slot.active_shot = -1;
    }
    for (int i = 0; i < 6; ++i) {
        c.last_weapon_by_attacker[i] = -1;
        // A step before zero, so a fresh record does not show a hit at step 0.
        c.last_hit_step_by_attacker[i] = -100;
    }
    for (FighterCombat::LockSlot& lock : c.lock_slots) {
        lock.target = -1;
        lock.side = -1;
    }
    c.single_lock.target = -1;
    c.single_lock.side = -1;
    c.lock_cursor[0] = c.lock_cursor[1] = -1;
    c.held_shot = -1;
    c.locked_target = -1;
    c.melee_motion[0] = 23;
    c.melee_motion[1] = 24;
    c.ammo_level = kOne;

    const CorePartTables& core = data.core;
    const WeaponTables& tables = data.weapons;
    const bool seated = f.seat != -1;

    std::int32_t durability = 0;
    if (const BattleTuneCurve* curve = fixed::pick_row(tables.body_durability, build.body)) {
        const BattleBodyRow* body = fixed::pick_row(core.bodies, build.body);
        // Only a seated fighter gets the body floor. For class 1, a tuned value of 4000 counts as
        // 4500 when seated and stays 4000 otherwise. A missing body row is treated as class 0.
        const std::int32_t floor = seated ? body_floor(body != nullptr ? body->body_class : 0) : 0;
        durability = fixed::wrap_add(durability, std::max(tune_curve_units(*curve, build.body_tune), floor));
    }
    if (const BattleTuneCurve* curve = fixed::pick_row(tables.leg_durability, build.leg)) {
        const std::int32_t floor = seated ? 100 : f.leg_class == 20 ? 600 : 2000;
        durability = fixed::wrap_add(durability, std::max(tune_curve_units(*curve, build.leg_tune), floor));
    }
    for (std::int32_t id : build.options) {
        if (const BattleOptionRow* option = fixed::pick_row(tables.options, id)) {
            durability = fixed::wrap_add(durability, option->durability);
        }
    }
    c.durability = durability;
    c.max_durability = durability;

    std::int32_t shield_chance = 0;
    // Without a chip the lock kinds and ranges keep their zeros, so both lock boxes later come out
    // at the low end of kind 0.
    const BattleChipRow* chip = build.chip != -1 ? fixed::pick_row(tables.chips, build.chip) : nullptr;
    if (chip != nullptr) {
        c.lock_kind_a = chip->lock_kind_a;
        c.lock_rate = chip->lock_rate;
        c.lock_kind_b = chip->lock_kind_b;
        c.lock_time = chip->lock_time;
        c.lock_range_a = tune_curve_eval(chip->lock_range_a, build.chip_tune);
        c.lock_range_b = tune_curve_eval(chip->lock_range_b, build.chip_tune);
        c.crit_chance = tune_curve_eval(chip->crit_chance, build.chip_tune);
        shield_chance = tune_curve_eval(chip->shield_chance, build.chip_tune);
        c.break_resist = tune_curve_eval(chip->break_resist, build.chip_tune);
    }

    std::int32_t camo_frames = 0;
    std::int16_t camo_recharge = 0;
    std::int32_t laser_sum = 0;
    for (std::int32_t id : build.options) {
        if (const BattleOptionRow* option = fixed::pick_row(tables.options, id)) {
            // Options add to what the chip assigned above, so this loop has to follow the chip
            // block.
            c.crit_chance = fixed::wrap_add(c.crit_chance, option->crit_chance);
            c.break_resist = fixed::wrap_add(c.break_resist, option->break_resist);
            camo_frames = fixed::wrap_add(camo_frames, option->camo_frames);
            // The running sum is cut back to 16 bits after each option.
            camo_recharge = static_cast<std::int16_t>(camo_recharge + option->camo_recharge);
            laser_sum = fixed::wrap_add(laser_sum, option->laser_reduction);
        }
    }
    camo_init(f.camo, camo_frames, camo_recharge);
    if (chip != nullptr) {
        // Set after camo_init so that the chip's value is the one that stays.
        f.camo.camo_lock_hit = tune_curve_units(chip->lock_hit, build.chip_tune);
    }
    // The options' percentages are whole numbers: a sum of 25 becomes 16384 (0.25), and the result
    // is held within 0..1.0.
    c.laser_reduction = laser_sum < 0     ? 0
                        : laser_sum > 100 ? kOne
                                          : fixed::div_round(std::int64_t{laser_sum} * kOne, 100);
    // This chance is a 16.16 percentage, so dividing by 100 gives the fraction, rounded down: 30.0
    // becomes 19660.
    c.shield_fraction = shield_chance <= 0 ? 0 : shield_chance >= kHundred ? kOne : shield_chance / 100;

    c.lock_box_a = lock_box_size(c.lock_kind_a, c.lock_range_a, LockBox::kA);
    c.lock_box_b = lock_box_size(c.lock_kind_b, c.lock_range_b, LockBox::kB);

    if (!tables.back_weapons.empty()) {
        // A table too short for row 36 supplies row 0 instead, while the slot's weapon id stays
        // 36. No reach is computed for this slot.
        const std::size_t blast_row =
            tables.back_weapons.size() > static_cast<std::size_t>(kBlastRow) ? kBlastRow : 0;
        mount_slot(c.slots[kBlastSlot], tables.back_weapons[blast_row], 0, kBlastRow, kBlastSlot);
    }

    for (int k = 0; k < 4; ++k) {
        WeaponSlot& slot = c.slots[k];
        const BattleWeaponRow* row = weapon_row_for_slot(tables, k, build.weapons[k]);
        // An empty slot keeps the zeroed control and lock flags and, for slots 0 and 1, the
        // default melee motions set earlier.
        if (row == nullptr) {
            clear_empty_slot(slot, k);
            continue;
        }
        mount_slot(slot, *row, build.weapon_tunes[k], build.weapons[k], k);
        if (const FighterModel* model = build_pose_find(data, f.loadout_id)) {
            weapon_motion_reset(slot, model->block_motion[k]);
        }
        c.controls[k].not_melee = row->behavior != kMeleeBehavior ? 1 : 0;
        c.takes_lock[k] = row->lock_rule == 1 ? 1 : 0;
        // Uses the tuned shot count, so the slot must be mounted first. Slots 2 and 3 map to
        // entries 0 and 1.
        if (k >= 2 && row->lock_rule == 2) {
            c.locks_max[k - 2] = slot.shots;
        }
        if (k < 2) {
            // Claws use motions 25 and 26 for slots 0 and 1, other geometry 23 and 24.
            c.melee_motion[k] = (row->geometry == kClawGeometry ? 25 : 23) + k;
        }
        // Comes last because it reads the row, slot index and aim elevation left by the steps
        // above.
        weapon_slot_reach(slot);
    }

    c.aim_point[0] = f.position[0];
    c.aim_point[1] = fixed::wrap_add(f.position[1], f.leg_radius);
    c.aim_point[2] = f.position[2];
    c.hit_radius = fixed::round16_sat(std::int64_t{f.leg_radius} * kHitRadiusFactor);
    // Turns the +z unit vector by the heading: heading 0 faces (0, 1.0) in x and z, and a quarter
    // turn faces (1.0, 0).
    fixed::rotate_xz_fixed(0, kOne, f.heading, c.facing[0], c.facing[2]);
    c.facing[1] = 0;
    c.lock_point[0] = c.aim_point[0];
    c.lock_point[1] = c.aim_point[1];
    c.lock_point[2] = c.aim_point[2];
}

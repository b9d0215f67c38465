/*
 * Keeps fighters from standing inside each other and works out what each one sees. The contact
 * pass gathers separating pushes in impulse_a and limits them once all pairs are done. The sight
 * pass fills each fighter's HUD with distances, bearings, screen positions and an enemy list, then
 * picks the target under the sight. It walks the slots in ascending order, because a higher slot
 * reuses visibility found by a lower one, and it reads the lock_point values left by the damage
 * step.
 */
#include "world/weapons/fighter_contacts.h"

#include <algorithm>
#include <limits>

#include "world/camera/look_at_frame.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_tables.h"
#include "world/weapons/camouflage.h"
#include "world/weapons/combat_math.h"
#include "world/weapons/combat_warnings.h"
#include "world/weapons/lock_view.h"

namespace {

constexpr std::int64_t kToRadians = fixed::kAngleToRadians16; // 2 pi x 65536 / 2^32, over 2^40
constexpr std::int32_t kContactSightRange = 0x4AFFFF;         // below 75.0
constexpr std::int32_t kFrontReach = 64;
using fixed::kOne;

// Stricter than the contact pass, which asks only for in_use, so knocked-out bodies still block
// others.
bool active(const FighterSlot& f)
{
    return f.in_use != 0 && f.combat.alive != 0;
}

// Converts a binary angle, where 2^32 is a full turn, to 16.16 radians. Halves round away from
// zero on both sides, so opposite angles stay exact opposites. A quarter turn, 2^30, gives 102944,
// about 1.5708.
std::int32_t to_radians(std::int32_t angle)
{
    const std::int64_t n = static_cast<std::int64_t>(angle) * kToRadians;
    const std::int64_t half = std::int64_t{1} << 39;
    return static_cast<std::int32_t>(n >= 0 ? (n + half) >> 40 : -((half - n) >> 40));
}

// Needs lo <= hi and hi above zero. The ratio has 30 fraction bits: the top part picks a table
// entry and the low 20 bits interpolate to the next. Equal inputs give entry 1024 with no
// remainder, so the entry after it is not read.
std::uint32_t arctan_of(std::uint64_t lo, std::uint64_t hi)
{
    const std::uint32_t ratio = static_cast<std::uint32_t>((lo << 30) / hi);
    const std::uint32_t i = ratio >> 20;
    const std::uint32_t f = ratio & 0xFFFFFu;
    std::int64_t t = kAtanTable[i];
    if (f != 0) {
        t += ((static_cast<std::int64_t>(kAtanTable[i + 1]) - kAtanTable[i]) * f + 0x80000) >> 20;
    }
    return static_cast<std::uint32_t>(t);
}

// The angle of v.y over the horizontal length, as atan2 finds a heading.
std::int32_t elevation_angle(const fixed::Vec3& v)
{
    // Two squares can add up to 2^63, which overflows a signed sum, so they are added unsigned.
    const std::uint64_t h = fixed::isqrt(static_cast<std::uint64_t>(std::int64_t{v.x} * v.x) +
                                         static_cast<std::uint64_t>(std::int64_t{v.z} * v.z));
    const std::uint64_t y =
        v.y < 0 ? static_cast<std::uint64_t>(-std::int64_t{v.y}) : static_cast<std::uint64_t>(v.y);
    // Both lengths zero would make arctan_of divide by zero.
    if (h == 0 && y == 0) {
        return 0;
    }
    const std::uint64_t lo = std::min(h, y);
    const std::uint64_t hi = std::max(h, y);
    std::uint32_t w = arctan_of(lo, hi);
    // The table covers only ratios up to one, so steep angles come from the complement: for h 1
    // and y 2 it finds 26.6 degrees and returns 63.4.
    if (h < y) {
        w = fixed::kQuarterTurn - w;
    }
    return v.y < 0 ? -static_cast<std::int32_t>(w) : static_cast<std::int32_t>(w);
}

// -1 stands for no roster entry, and the sight pass treats a viewer with team -1 as having no
// allies.
std::int16_t team_of(const World& world, int slot)
{
    const BattleSlotEntry* e = combat_slot_entry(world, slot);
    return e != nullptr ? e->pilot_team : static_cast<std::int16_t>(-1);
}

// A point 64 units out along the combined body and torso yaw, starting leg_radius above the
// position. The sine is subtracted, so a positive pitch aims downwards. At zero yaw and pitch the
// offset is (0, leg_radius, 64).
fixed::Vec3 front_point_of(const FighterSlot& f)
{
    const std::uint32_t yaw = f.heading + f.torso_yaw;
    const std::uint32_t pitch = f.camera.pitch;
    const std::int64_t cp = fixed::cos(pitch);
    const std::int64_t sp = fixed::sin(pitch);
    const std::int64_t x = kFrontReach * fixed::round16(fixed::sin(yaw) * cp);
    const std::int64_t y = std::int64_t{f.leg_radius} - kFrontReach * sp;
    const std::int64_t z = kFrontReach * fixed::round16(fixed::cos(yaw) * cp);
    return fixed::vec_add(combat::to_vec(f.position),
                          fixed::Vec3{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                      static_cast<std::int32_t>(z)});
}

} // namespace

void world_fighter_contacts(World& world)
{
    // Cleared up front because each pair below adds to it.
    for (FighterSlot& f : world.fighters) {
        if (f.in_use != 0) {
            f.impulse_a[0] = f.impulse_a[1] = f.impulse_a[2] = 0;
        }
    }
    for (int i = 0; i < World::kFighters - 1; ++i) {
        for (int j = i + 1; j < World::kFighters; ++j) {
            FighterSlot& a = world.fighters[i];
            FighterSlot& b = world.fighters[j];
            if (a.in_use == 0 || b.in_use == 0) {
                continue;
            }
            fixed::Vec3 d = fixed::vec_sub(combat::to_vec(a.position), combat::to_vec(b.position));
            const std::int64_t r = std::int64_t{a.leg_radius} + b.leg_radius;
            std::int64_t l = combat::length(d);
            // Coinciding centres give no direction, so +x is used with a distance of half the
            // reach, which leaves the other half as overlap to push out.
            if (combat::is_zero(d)) {
                l = fixed::div_round(r * kOne, 0x20000);
                d = {static_cast<std::int32_t>(l), 0, 0};
            }
            if (l >= r) {
                continue;
            }
            const std::int64_t o = r - l;
            // A body at zero durability stays put and the other fighter takes the whole overlap.
            // If both are at zero, the first test wins and b moves. As d points from b to a, b's
            // push is subtracted.
            if (a.combat.durability == 0) {
                combat::store(b.impulse_a,
                              fixed::vec_sub(combat::to_vec(b.impulse_a), combat::scale_to_length(d, o)));
            } else if (b.combat.durability == 0) {
                combat::store(a.impulse_a,
                              fixed::vec_add(combat::to_vec(a.impulse_a), combat::scale_to_length(d, o)));
            } else {
                // Rounded up so the two halves cover the whole overlap: 5 gives 3 each.
                const fixed::Vec3 p = combat::scale_to_length(d, (o + 1) / 2);
                combat::store(a.impulse_a, fixed::vec_add(combat::to_vec(a.impulse_a), p));
                combat::store(b.impulse_a, fixed::vec_sub(combat::to_vec(b.impulse_a), p));
            }
        }
    }
    for (FighterSlot& f : world.fighters) {
        if (f.in_use == 0) {
            continue;
        }
        // The summed push is limited to half the fighter's own leg_radius, so 4.0 allows at most
        // 2.0 however many neighbours press on it.
        const std::int64_t c = fixed::div_round(static_cast<std::int64_t>(f.leg_radius) * kOne, 0x20000);
        const fixed::Vec3 v = combat::to_vec(f.impulse_a);
        if (combat::length(v) > c) {
            combat::store(f.impulse_a, combat::scale_to_length(v, c));
        }
    }
}

// Rebuilds the HUD of each fighter in use, including one that is knocked out, but records only
// opponents who are in use and alive. Records of skipped fighters keep their earlier values.
void world_update_sight(World& world, FighterViews& views)
{
    const BattleData* data = world.battle_data.get();
    for (int i = 0; i < World::kFighters; ++i) {
        FighterSlot& f = world.fighters[i];
        if (f.in_use == 0) {
            continue;
        }
        HudState& hud = world.huds[i];
        const ViewFrame& view = views.of(i, f);
        const fixed::Vec3 front = front_point_of(f);
        combat::store(f.front_point, front);
        const ViewProjection sight = view_project_point(view, front);
        // A point that cannot be projected puts the sight at (0, 0).
        hud.sight_screen[0] = sight.valid ? sight.x : 0;
        hud.sight_screen[1] = sight.valid ? sight.y : 0;

        hud.enemy_count = 0;
        const fixed::Vec3 eye = fixed::vec_add(
            combat::to_vec(f.position), fixed::Vec3{static_cast<std::int32_t>(f.camera.look_offset[0]),
                                                    static_cast<std::int32_t>(f.camera.look_offset[1]),
                                                    static_cast<std::int32_t>(f.camera.look_offset[2])});
        const std::uint32_t aim = f.heading + f.torso_yaw;
        const std::int16_t team = team_of(world, i);
        for (int m = 0; m < World::kFighters; ++m) {
            const FighterSlot& o = world.fighters[m];
            if (m == i || !active(o)) {
                continue;
            }
            const fixed::Vec3 target = combat::to_vec(o.combat.lock_point);
            const fixed::Vec3 v = fixed::vec_sub(target, eye);
            const std::int16_t other_team = team_of(world, m);
            // In versus play only participants are listed. Team -1 makes everyone else an enemy,
            // even others with team -1.
            if ((world.vs.active == 0 || world.vs.in_versus[m] != 0) && (other_team != team || team == -1) &&
                hud.enemy_count < World::kFighters) {
                hud.enemies[hud.enemy_count++] = m;
            }
            HudState::View& rec = hud.views[m];
            rec.distance = combat::length(v);
            // The unsigned difference wraps, and the signed view then gives the short way round: a
            // target at 10 degrees seen with an aim of 350 is at 20, not -340.
            rec.bearing = to_radians(static_cast<std::int32_t>(fixed::atan2(v.x, v.z) - aim));
            rec.elevation = to_radians(elevation_angle(v));
            const ViewProjection p = view_project_point(view, target);
            rec.screen_x = p.x;
            rec.screen_y = p.y;
            rec.depth = p.depth;
            // The absolute values are taken in 64 bits because the lowest int32 has no positive
            // counterpart.
            rec.on_screen = p.valid && std::abs(std::int64_t{p.x}) <= kOne &&
                                    std::abs(std::int64_t{p.y}) <= kOne && p.depth >= 0
                                ? 1
                                : 0;
            // Visibility works both ways, so the lower slot traces the segment and the higher slot
            // copies its flag. This saves half the collision queries and depends on the ascending
            // loop. Without battle data nothing is hidden.
            if (m > i) {
                fixed::Vec3 hit;
                rec.hidden = data != nullptr && collision_segment_point(data->collision,
                                                                        combat::to_vec(f.combat.lock_point),
                                                                        target, hit, true)
                                 ? 1
                                 : 0;
            } else {
                rec.hidden = world.huds[m].views[i].hidden;
            }
        }
        for (std::int32_t j = 0; j + 1 < hud.enemy_count; ++j) {
            if (hud.views[hud.enemies[j]].distance > hud.views[hud.enemies[j + 1]].distance) {
                std::swap(hud.enemies[j], hud.enemies[j + 1]);
            }
        }
        hud.sight_target = -1;
        const FighterCombat::HalfBox window = f.combat.lock_box_a;
        // The first enemy in list order that passes every test becomes the target; the window is
        // centred on the projected sight point, not on the screen.
        for (std::int32_t j = 0; j < hud.enemy_count; ++j) {
            const std::int32_t r = hud.enemies[j];
            const FighterSlot& o = world.fighters[r];
            const HudState::View& rec = hud.views[r];
            const std::int64_t dx = std::int64_t{rec.screen_x} - hud.sight_screen[0];
            const std::int64_t dy = std::int64_t{rec.screen_y} - hud.sight_screen[1];
            if (active(o) && !fighter_camouflaged(o) && rec.hidden == 0 && rec.on_screen != 0 &&
                rec.distance <= kContactSightRange &&
                std::abs(dx) < static_cast<std::uint32_t>(window.half_width) &&
                std::abs(dy) < static_cast<std::uint32_t>(window.half_height)) {
                hud.sight_target = r;
                break;
            }
        }
        // At this point slots up to i hold the target chosen in this pass, while higher slots
        // still hold their previous one.
        for (int k = 0; k < World::kFighters; ++k) {
            hud.sighted_by[k] = world.fighters[k].in_use != 0 && world.huds[k].sight_target == i ? 1 : 0;
        }
    }
}

// For callers with no view set to share: the views live only for this pass.
void world_update_sight(World& world)
{
    FighterViews views;
    world_update_sight(world, views);
}

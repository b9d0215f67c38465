/*
 * Keeps running effects attached to the shots and fighters of the world. fx_follow_update takes
 * four steps in turn: trails matched to shot records by index, followers of fighters, casings
 * waiting on a flag, and the muzzle and wreck emitters of each fighter. The links, flags and
 * handles stay in FxState between updates, while the world is only read. A handle can outlast its
 * emitter, so emitter_get decides whether there is still something to move.
 */
#include "battle/effects/fx_follow.h"

#include "battle/effects/emitter.h"
#include "battle/effects/emitter_handles.h"
#include "battle/effects/fx_debris_draw.h"
#include "battle/effects/fx_fighter_fields.h"
#include "battle/effects/fx_lamps.h"
#include "battle/effects/fx_orientation.h"
#include "battle/effects/fx_random.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_trails.h"
#include "model/vec3_ops.h"
#include "world/data/battle_weapon_row.h"
#include "world/fighter/unit_reset.h"
#include "world/weapons/unit_pose_update.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kFollowShotInFlight = 1;
constexpr std::int32_t kFirstTrailModel = 10;
constexpr std::int32_t kLastTrailModel = 15;
constexpr std::int32_t kShotTrailHold = 32;
constexpr std::uint32_t kWreckLamp = 0xFFFF8000u;
// No trail, no shot and not started; toggle is true so that a new trail takes its first point at
// once.
constexpr ShotTrailLink kNoShotTrail{-1, -1, false, true};

bool fx_follow_has_trail(const World& world, const ShotRecord& shot)
{
    // The owner must be known to be non-negative before it picks the weapon slot looked up next.
    if (shot.state != kFollowShotInFlight || shot.owner < 0)
        return false;
    const BattleWeaponRow* row = fighter_part_slot(world, shot.owner).row;
    return row != nullptr && row->shot_model >= kFirstTrailModel && row->shot_model <= kLastTrailModel;
}

void fx_follow_shot_trails(FxState& fx, const World& world)
{
    for (int i = 0; i < FxState::kShots; ++i) {
        const ShotRecord& shot = world.combat.shots[i];
        ShotTrailLink& link = fx.shot_trails[i];
        if (!fx_follow_has_trail(world, shot)) {
            if (link.trail != -1)
                fx_trail_finish(fx, link.trail);
            link = kNoShotTrail;
            continue;
        }
        // A cleared link holds -1 and so differs from the owner too, but then there is no trail to
        // finish.
        if (link.shot != shot.owner) {
            // Another shot now uses the record.
            if (link.trail != -1)
                fx_trail_finish(fx, link.trail);
            link = kNoShotTrail;
        }
        const Vec3f p = fixed_to_draw_vec3(shot.position);
        // started prevents a second request for the same shot when the first start gave -1.
        if (link.trail == -1 && !link.started) {
            const std::int32_t t = fx_trail_start(fx, p, kShotTrailHold, i);
            link = ShotTrailLink{t, shot.owner, true, true};
        }
        // The toggle flips at each update, so points are added on the first, third and fifth
        // updates of a trail and so on.
        if (link.toggle)
            fx_trail_push(fx, link.trail, p);
        link.toggle = !link.toggle;
    }
}

void fx_follow_followers(FxState& fx, const World& world)
{
    for (FxFollower& follower : fx.craft.followers) {
        if (follower.handle == kNoEmitter)
            continue;
        const Emitter* e = emitter_get(fx.emitter_system, follower.handle);
        // Frees the record when its emitter is gone, or when the fighter number would index
        // outside world.fighters below.
        if (e == nullptr || follower.fighter < 0 || follower.fighter >= World::kFighters) {
            follower = FxFollower{};
            continue;
        }
        // It gave its burst in its first update and now fades out.
        if (e->age != 0)
            emitter_stop(fx.emitter_system, follower.handle);
        emitter_set_offset(fx.emitter_system, follower.handle,
                           fixed_to_draw_vec3(world.fighters[follower.fighter].position));
    }
}

void fx_follow_casings(FxState& fx, const World& world)
{
    for (int index = 0; index < FxState::kCasings; ++index) {
        if (!fx.casing_flags[index])
            continue;
        // Cleared as it is handled, so one raised flag starts one casing; index 7 passes 1 and 3.
        fx.casing_flags[index] = false;
        debris_start(fx, world, index / 4, index % 4);
    }
}

void fx_follow_fighter(FxState& fx, const World& world, int i)
{
    const FighterSlot& f = world.fighters[i];
    FighterFx& r = fx.fighters[i];
    EmitterSystem& system = fx.emitter_system;
    if (fx_fighter_present(f)) {
        for (int m = 0; m < kWeaponSlots; ++m) {
            const EmitterHandle h = r.muzzle_emitters[m];
            if (emitter_get(system, h) == nullptr || f.combat.slots[m].row == nullptr)
                continue;
            UnitPose out;
            // Without a pose the emitter keeps its last position and matrix.
            if (!unit_pose_update(world, i, f.combat.slots[m], out))
                continue;
            emitter_set_position(system, h, fixed_to_draw_vec3(out.position));
            Mat4 o;
            emitter_set_matrix(system, h, fx_orientation(o, 0, fixed_to_draw_vec3(out.direction)));
        }
    }
    // This part lies outside the presence test, so wreck emitters are moved even for a slot that
    // is not in use.
    if (!r.wrecked)
        return;
    const Vec3f q = vec3_add(fixed_to_draw_vec3(f.position), Vec3f{0.0f, 2.0f, 0.0f});
    bool all_live = true;
    for (const EmitterHandle h : r.wreck_emitters) {
        emitter_set_position(system, h, q);
        // The move comes before this test, so every handle is moved even after one has proved
        // dead; a single dead one keeps the lamp off.
        all_live = all_live && emitter_get(system, h) != nullptr;
    }
    if (all_live)
        fx_lamp_add(fx, q, kWreckLamp, 9.0f + fx_rand_float(fx.random, 2.0f));
}

} // namespace

void fx_follow_update(FxState& fx, const World& world)
{
    fx_follow_shot_trails(fx, world);
    fx_follow_followers(fx, world);
    fx_follow_casings(fx, world);
    for (int i = 0; i < FxState::kFighters; ++i)
        fx_follow_fighter(fx, world, i);
}

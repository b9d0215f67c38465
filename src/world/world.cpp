/*
 * Advances a fight by one step, or just a free camera when the World has no BattleData. A fight
 * step clears the event lists, runs the world-wide passes, then takes the fighters in play one by
 * one through control, state update, tick and damage. Shots and sight follow for the whole world,
 * and only then do the lock and weapon passes run, in a second loop. Both paths close by running
 * the stage events, stamping them and raising step_count, so everything earlier in a step works
 * with the old number.
 */
#include "world/world.h"

#include "world/ai/ai_pilot.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_step_start.h"
#include "world/fighter/fighter_tick.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/command_flags.h"
#include "world/flow/fighter_state_machine.h"
#include "world/flow/training_lessons.h"
#include "world/flow/versus_rounds.h"
#include "world/stage/exit_zones.h"
#include "world/stage/item_pickups.h"
#include "world/stage/stage_events.h"
#include "world/weapons/combat_events.h"
#include "world/weapons/damage.h"
#include "world/weapons/fighter_contacts.h"
#include "world/weapons/fighter_views.h"
#include "world/weapons/lock_on.h"
#include "world/weapons/lock_warning_pulse.h"
#include "world/weapons/shots.h"
#include "world/weapons/weapon_tick.h"

namespace {

constexpr std::int32_t kRefillPhase = 4;
constexpr std::int32_t kSetupPhase = 5;
constexpr std::int32_t kMotionRest = 0;
constexpr std::int32_t kMotionOpening = 1;
constexpr std::int32_t kMotionOpenHolding = 3;

bool fighter_in_play(const World& world, int i)
{
    return world.fighters[i].in_use != 0 && world.battle_state.slots[i].removed == 0;
}

// The 32-bit step number the stage passes take.
std::int32_t step_low(const World& world)
{
    return static_cast<std::int32_t>(world.step_count);
}

// Has to run before step_count goes up, so that an event carries the number of the step that made
// it. The second bound keeps the loop inside the array should event_count be larger.
void stamp_stage_events(World& world)
{
    const std::int32_t count = world.stage.event_count;
    for (std::int32_t i = 0; i < count && i < StageState::kEvents; ++i) {
        world.stage.events[i].step = world.step_count;
    }
}

void step_free_camera(World& world, const StepInput& input)
{
    FreeCamera& cam = world.camera;
    cam.yaw = fixed::wrap_add(cam.yaw, input.cam_yaw);
    // Summed in 64 bits, so a large cam_pitch meets the limit instead of overflowing. Yaw has no
    // limit and wraps round.
    const std::int64_t pitch = static_cast<std::int64_t>(cam.pitch) + input.cam_pitch;
    if (pitch > FreeCamera::kPitchLimit) {
        cam.pitch = FreeCamera::kPitchLimit;
    } else if (pitch < -FreeCamera::kPitchLimit) {
        cam.pitch = -FreeCamera::kPitchLimit;
    } else {
        cam.pitch = static_cast<std::int32_t>(pitch);
    }

    const std::int64_t speed = input.cam_fast != 0 ? fixed::kOne : 16384;
    const std::int64_t forward = input.cam_forward * speed;
    const std::int64_t strafe = input.cam_side * speed;
    const std::int64_t rise = input.cam_rise * speed;

    const std::uint32_t pitch_angle = static_cast<std::uint32_t>(cam.pitch);
    const std::int64_t cp = fixed::cos(pitch_angle);
    const std::int64_t sp = fixed::sin(pitch_angle);
    const std::uint32_t yaw_angle = static_cast<std::uint32_t>(cam.yaw);
    const std::int64_t cy = fixed::cos(yaw_angle);
    const std::int64_t sy = fixed::sin(yaw_angle);

    // Positions wrap like the 32-bit sums they are.
    const auto add = [](std::int32_t v, std::int64_t d) { return fixed::wrap_add(v, d); };
    // cp is the level share of the view direction, and yaw splits it between x and z. Strafing
    // uses yaw alone, so it stays level whatever the pitch. At yaw 0 and pitch 0, forward input
    // moves along +z and side input along -x.
    cam.x = add(cam.x, fixed::round16(((cp * sy) >> 16) * forward) + fixed::round16(-cy * strafe));
    // sp * forward carries two fixed-point factors and needs round16 to drop one; rise carries a
    // single one and is added as it is.
    cam.y = add(cam.y, fixed::round16(sp * forward) + rise);
    cam.z = add(cam.z, fixed::round16(((cp * cy) >> 16) * forward) + fixed::round16(sy * strafe));

    stage_events_tick(world.stage, world_rand_table(world), world.random, step_low(world), nullptr);
    stamp_stage_events(world);
    world.step_count += 1;
}

} // namespace

const RandTable& world_rand_table(const World& world)
{
    // Static because callers receive a reference, which must outlive this call. The other
    // reference points into the BattleData and lasts no longer than that does.
    static const RandTable kNoTable{};
    return world.battle_data ? world.battle_data->rand_table : kNoTable;
}

void World::step(const StepInput& input)
{
    // Cleared ahead of the branch, since the camera path runs the stage events too.
    stage.event_count = 0;
    if (!battle_data) {
        step_free_camera(*this, input);
        return;
    }
    const BattleData& data = *battle_data;

    combat.event_count = 0;
    for (FighterSlot& f : fighters) {
        f.tick_events = 0;
    }

    world_fighter_contacts(*this);
    world_battle_bookkeeping(*this);
    world_ack_scene_text(*this, input.scene_text_ack);
    world_read_pad_inputs(*this, input);
    world_apply_command_flags(*this, input.command_flags);
    // Worked out once before the loop, so all fighters get the same answer within a step.
    const bool round_over = world_vs_round_over(*this);

    static const SeatPad kNoPad{};
    static const SeatAdjust kNoAdjust{};

    for (int i = 0; i < kFighters; ++i) {
        if (!fighter_in_play(*this, i)) {
            continue;
        }
        FighterSlot& f = fighters[i];

        const SeatPad* pad = &kNoPad;
        const SeatAdjust* adjust = &kNoAdjust;
        // Only seats 0..3 read player input. Seat -1 runs the computer pilot, provided the slot
        // allows one and durability is above 0, and still hands the empty pad to fighter_tick.
        if (f.seat >= 0 && f.seat < kSeats) {
            pad = &input.pads[f.seat];
            adjust = &input.aim[f.seat];
        } else if (f.seat == -1 && battle_state.slots[i].no_pilot == 0 && f.combat.durability > 0) {
            ai_pilot_tick(*this, i);
        }

        fighter_copy_targets(*this, i);

        // Taken before fighter_update_state and fighter_tick run: the lesson check below is chosen
        // by the battle_state the fighter began the step with, not by the one it ends in.
        FighterStepStart kept;
        kept.heading = f.heading;
        kept.position[0] = f.position[0];
        kept.position[1] = f.position[1];
        kept.position[2] = f.position[2];
        kept.battle_state = battle_state.slots[i].battle_state;
        kept.sub_phase = battle_state.slots[i].sub_phase;

        std::int32_t motion_before[4];
        for (int k = 0; k < 4; ++k) {
            motion_before[k] = f.combat.slots[k].motion_state;
        }

        fighter_update_state(*this, i);

        FighterTickInput tick;
        tick.pad = pad;
        tick.adjust = adjust;
        tick.step = step_count;
        tick.round_over = round_over;
        tick.stage = &stage;
        tick.phase_is_5 = battle_phase == kSetupPhase;
        tick.early_reset = battle_state.fighter_resets <= 1;
        fighter_tick(f, data, tick);

        // Compares with the values saved before the update, so an opening is reported on the
        // change only: 0 to 1 or 0 to 3 pushes kWeaponOpen, 1 to 3 pushes nothing. Fighters with
        // seat -1 don't report it.
        for (int k = 0; k < 4; ++k) {
            const std::int32_t now = f.combat.slots[k].motion_state;
            if (f.seat != -1 && motion_before[k] == kMotionRest &&
                (now == kMotionOpening || now == kMotionOpenHolding)) {
                const fixed::Vec3 at{f.position[0], f.position[1], f.position[2]};
                world_push_event(*this, CombatEvent::kWeaponOpen, i, k, at, -1, fixed::Vec3{}, 0, 0);
            }
        }

        fighter_collect_items(*this, i);
        if (kept.battle_state >= kFirstLessonState && kept.battle_state <= kLastLessonState) {
            training_lesson_check(*this, i, kept);
        }
        if (battle_phase == kRefillPhase) {
            fighter_refill_weapons(*this, i);
        }
        fighter_damage_step(*this, i);
        lock_warning_tick(*this, i);
        fighter_zone_check(*this, i);
        if (f.seat == -1) {
            ai_sample_collision_flags(*this, i);
        }
    }

    world_update_shots(*this);
    FighterViews views;
    world_update_sight(*this, views);

    // Kept apart from the first loop because the lock pass takes the views, which
    // world_update_sight gets to fill after all fighters have ticked and the shots have been
    // updated.
    for (int i = 0; i < kFighters; ++i) {
        if (!fighter_in_play(*this, i)) {
            continue;
        }
        fighter_lock_tick(*this, i, views);
        for (int k = 0; k < 4; ++k) {
            fighter_weapon_tick(*this, i, k);
        }
    }

    stage_events_tick(stage, world_rand_table(*this), random, step_low(*this), &data.collision);
    stamp_stage_events(*this);
    step_count += 1;
}

/*
 * Runs the scripted scenes of a fighter: entry, exit, knock-out, ending, defeat of a special
 * opponent and lessons. fighter_update_state picks the scene by battle state and its enter, run or
 * leave part by sub-phase; the handlers move both on by writing the slot's state, so a change
 * takes effect at the next update. fighter_knocked_out and fighter_defeated_opponent start the two
 * defeat scenes from outside. Scenes share the letterbox, the cues and the outcome in the battle
 * state, and those that isolate the field must restore it when play goes on.
 */
#include "world/flow/fighter_state_machine.h"

#include <algorithm>
#include <cstdint>

#include "world/data/battle_data.h"
#include "world/data/battle_schedule.h"
#include "world/data/motion_curve.h"
#include "world/fighter/ending_shots.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_queries.h"
#include "world/fighter/fighter_slot_valid.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/battle_phases.h"
#include "world/flow/fight_result.h"
#include "world/flow/fighter_isolation.h"
#include "world/flow/training_lessons.h"
#include "world/game_state/story_ticket.h"
#include "world/game_state/ticket_kind.h"
#include "world/stage/stage_craft.h"
#include "world/stage/stage_gates.h"

namespace {

using fixed::kOne;

// Battle states and sub-phases.
constexpr std::int32_t kStateEntrySpecial = 5;
constexpr std::int32_t kStateExit = 6;
constexpr std::int32_t kStateKnockedOut = 7;
constexpr std::int32_t kStateEndingFirst = 8;
constexpr std::int32_t kStateEndingLast = 18;
constexpr std::int32_t kStateDefeated = 19;
constexpr std::int32_t kStateVictoryFirst = 20;
constexpr std::int32_t kStateVictoryLast = 22;
constexpr std::int32_t kStateFinale = 23;
constexpr std::int32_t kStateLessonFirst = 24;
constexpr std::int32_t kSubEnter = 0;
constexpr std::int32_t kSubRun = 1;
constexpr std::int32_t kSubLeave = 2;

// Battle phases.
constexpr std::int32_t kPhaseFight = 0;
constexpr std::int32_t kPhaseSetup = 5;

// Outcomes.
constexpr std::int32_t kOutcomeWon = 1;
constexpr std::int32_t kOutcomeLost = 2;

// Letterbox modes.
constexpr std::int32_t kLetterboxShown = 1;
constexpr std::int32_t kLetterboxIn = 2;
constexpr std::int32_t kLetterboxOut = 3;

// Motions: slot, and the move states the scenes start them in.
constexpr std::int32_t kMotionEntryWalk = 0;
constexpr std::int32_t kMotionDefeat = 12;
constexpr std::int32_t kMotionStand = 28;

// Timers, 16.16 steps.
constexpr std::int32_t kProtectEntry = 300 * kOne;
constexpr std::int32_t kEntryWalkEnd = 180 * kOne;
constexpr std::int32_t kEntryStandFrom = 181 * kOne;
constexpr std::int32_t kEntryGateOpen = 480 * kOne;
constexpr std::int32_t kEntryCueNear = 30 * kOne;
constexpr std::int32_t kEntryCueFar = 90 * kOne;
constexpr std::int32_t kEntryCueSound = 360 * kOne;
constexpr std::int32_t kEntryComputerStep = 3 * kOne;
constexpr std::int32_t kExitGateClose = 30 * kOne;
constexpr std::int32_t kExitTailGuard = 30 * kOne;
constexpr std::int32_t kKnockoutWait = 330 * kOne;
constexpr std::int32_t kKnockoutReplayEnd = 331 * kOne;
constexpr std::int32_t kKnockoutReplay = 510 * kOne;
constexpr std::int32_t kKnockoutTail = 60 * kOne;
constexpr std::uint32_t kAttackerDodge = 840 * kOne;
constexpr std::int32_t kDefeatTimer = 180 * kOne;
constexpr std::int32_t kFinaleTimer = 240 * kOne;
constexpr std::int32_t kHalfStep = kOne / 2;

// Walk-out steering and distances.
constexpr std::int32_t kWalkTolerance = 68360699;
// Smaller than the tolerance, so a turn made from outside the tolerance cannot swing past the
// wanted heading.
constexpr std::int32_t kWalkTurn = 35786628;
constexpr std::int32_t kWalkStep = 6554; // 0.1
constexpr std::int32_t kArrived = 328;   // 0.005
constexpr std::int32_t kGoneCount = 242; // the bookkeeping takes a fighter out from here

// Tick event bits of an entry.
constexpr std::uint64_t kEventEntryRanked = 0x40000;
constexpr std::uint64_t kEventEntryQueued = 0x10;
constexpr std::uint64_t kEventEntryFixed = 0x1;

// Cues.
constexpr std::uint8_t kCueSound = 0;
constexpr std::uint8_t kCueUi = 1;
constexpr std::uint8_t kCueMusic = 2;
constexpr std::uint8_t kCueNotice = 3;
constexpr std::int32_t kCueEntrySound = 16;
constexpr std::int32_t kCueSpecialMusic = 6;

constexpr std::int32_t kTournamentFinale = 23;
constexpr std::int32_t kTournamentRanker = 22;
constexpr std::int32_t kBodyClassCounted = 6;

bool seated(const FighterSlot& f)
{
    return f.seat != -1;
}

bool phase_records(const World& world)
{
    return world.battle_phase == kPhaseFight || world.battle_phase == kPhaseReplay;
}

bool practice_run(const World& world)
{
    const std::int32_t fe = world.battle_state.front_end_state;
    return fe == kFrontEndFreePlay || fe == kFrontEndTestDrive;
}

bool special_entry(const World& world, int slot)
{
    const BattleSlotEntry* entry = battle_slot_entry_view(world, slot);
    // A slot without a roster entry counts as an ordinary entrant.
    return entry != nullptr && world_fighter_special_entry(world, *entry);
}

std::int32_t ticket_kind(const World& world, int slot)
{
    const BattleSlotEntry* entry = battle_slot_entry_view(world, slot);
    return entry != nullptr ? entry->ticket.kind : -1;
}

std::int32_t entry_queue(const World& world, int slot)
{
    const BattleSlotEntry* entry = battle_slot_entry_view(world, slot);
    return entry != nullptr ? entry->queue : 0;
}

std::int32_t phase_end(const FighterSlot& f)
{
    return f.motion_timing[3];
}

std::int32_t phase_b(const FighterSlot& f)
{
    return f.motion_timing[2];
}

std::int32_t motion_time(const FighterSlot& f)
{
    return static_cast<std::int32_t>(f.motion_time);
}

void set_motion_time(FighterSlot& f, std::int64_t t)
{
    f.motion_time = static_cast<std::uint32_t>(fixed::saturate32(t));
}

// The motion clock wraps from its end back into its loop.
void wrap_motion(FighterSlot& f)
{
    if (motion_time(f) >= phase_end(f)) {
        // Keeps the overshoot, so the loop does not stutter: with an end at 40.0 and a loop start
        // at 10.0, a clock of 40.5 becomes 10.5.
        set_motion_time(f, std::int64_t{motion_time(f)} + phase_b(f) - phase_end(f));
    }
}

// The held motion plays on to its end and stops there.
void play_to_end(FighterSlot& f)
{
    set_motion_time(f, std::min<std::int64_t>(std::int64_t{motion_time(f)} + kOne, phase_end(f)));
}

// Standing: started when it is not the motion yet, else its clock runs on by a step.
void stand(FighterSlot& f, const BattleData& data)
{
    // Restarting a motion that already plays would freeze it on its first frame. The clock is not
    // wrapped here, so callers follow up with wrap_motion.
    if (f.motion == kMotionStand) {
        set_motion_time(f, std::int64_t{motion_time(f)} + kOne);
    } else {
        fighter_set_motion(f, data, kMotionStand, kMoveStand, 0, 0);
    }
}

// The walking clock advances by the distance covered over the walk rate.
void advance_walk_clock(FighterSlot& f, std::int64_t distance)
{
    // Covering 0.1 at a walk rate of 0.05 advances the clock by 2.0 steps. A rate of 0 or less
    // would break the division, so it gets half a step.
    const std::int64_t add = f.walk_rate <= 0 ? kHalfStep : fixed::div_round(distance << 16, f.walk_rate);
    set_motion_time(f, std::int64_t{motion_time(f)} + add);
}

// The timer went past `mark` in a step of g: its new value lies in (mark - g, mark].
bool passes(std::int32_t timer, std::int32_t mark, std::int32_t g)
{
    // The half-open range makes a mark fire once whatever the stride: with g at 3.0 and a mark at
    // 480.0, a timer going 482.0, 479.0, 476.0 hits at 479.0 alone.
    return timer <= mark && timer > mark - g;
}

// The entry walk's root step along the scene's route over the last g of its timer.
void entry_route_step(const FighterSlot& f, const BattleData& data, std::int32_t state, std::int32_t timer,
                      std::int32_t g, std::int32_t& x, std::int32_t& z)
{
    x = 0;
    z = 0;
    if (state < 0 || state >= SceneRootTracks::kStates) {
        return;
    }
    const SceneRootTracks::Scene& scene = data.scene_roots.scenes[state];
    if (scene.present == 0) {
        return;
    }
    const std::int64_t d = std::int64_t{data.scene_roots.durations[state]} << 16;
    // The timer runs down while the track runs up. With a duration of 600 steps, a timer of 420.0
    // and g of 1.0, the step is the track's change from 179.0 to 180.0. A timer still above the
    // duration means the route has not begun.
    const std::int64_t e = d - timer;
    if (e <= 0) {
        return;
    }
    const std::int32_t t1 = fixed::saturate32(std::min(e, d));
    const std::int32_t t0 = fixed::saturate32(std::max<std::int64_t>(0, std::int64_t{t1} - g));
    // Below this move state the walk follows the track's forward part alone and x stays 0.
    if (f.move_state >= kMoveJump) {
        x = fixed::wrap_sub(track_sample(scene.translate[0], t1), track_sample(scene.translate[0], t0));
    }
    z = fixed::wrap_sub(track_sample(scene.translate[2], t1), track_sample(scene.translate[2], t0));
}

void entry_enter(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleState& bs = world.battle_state;
    BattleSlotState& s = bs.slots[slot];
    fighter_set_motion(f, data, kMotionEntryWalk, kMoveStand, 0, 0);
    f.combat.protect_timer = kProtectEntry;
    if (seated(f)) {
        bs.letterbox_mode = kLetterboxShown;
        const std::int32_t r = rand_table_next(world_rand_table(world), world.random);
        // The remainder of a negative draw is negative, so it is shifted up and reduced again: -3
        // gives 1, hence state 2. The result lies in 1 to 4, one of the plain entry scenes.
        s.battle_state = 1 + ((r % 4) + 4) % 4;
    } else {
        fighter_freeze_pilot(world, slot);
        // Returns with the sub-phase still at enter, so the entrant tries again at the next update
        // and two scripted scenes do not overlap.
        if (world_other_fighter_busy(world, slot)) {
            return;
        }
        const bool special_tournament = world_entry_is_special(world);
        // The wait timer runs while the gate is not shut, or regardless of the gate for a special
        // entry. At a shut gate an ordinary entrant goes ahead at once.
        if (special_tournament || !stage_gate_is_shut(world.stage, s.partner)) {
            if (s.wait_timer > 0) {
                s.wait_timer -= kOne;
                return;
            }
        }
        // The first special entrant gets the stage to itself: the others are taken out and the
        // stage craft held until entry_leave releases them. The latch is set there and not here,
        // since that code tests it again to know that it has something to undo.
        if (special_entry(world, slot) && bs.special_intro_done == 0) {
            bs.letterbox_mode = kLetterboxIn;
            s.battle_state = kStateEntrySpecial;
            world_isolate_fighter(world, slot);
            stage_craft_hold(world.stage);
            if (special_tournament) {
                const std::int32_t g = bs.rumble_group;
                // A group outside 0 to 3 has no lineup entry, so -1 is sent in place of an index
                // past the array.
                const std::int32_t lineup = g >= 0 && g < 4 ? world.story.lineup[g] : -1;
                world_push_cue(world, kCueMusic, lineup, 0);
            } else {
                world_push_cue(world, kCueUi, kCueSpecialMusic, 0);
            }
        }
    }
    if (phase_records(world)) {
        // A slot without a roster entry reports kind -1 and so lands in this branch too.
        if (ticket_kind(world, slot) != kTicketFixed) {
            f.tick_events |= kEventEntryRanked;
        } else if (entry_queue(world, slot) == 1) {
            f.tick_events |= kEventEntryQueued;
        } else {
            f.tick_events |= kEventEntryFixed;
        }
    }
    s.sub_phase = kSubRun;
}

void entry_run(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    // Renewed on each run step, so protection lasts the whole scene and a full 300 steps from its
    // last run.
    f.combat.protect_timer = kProtectEntry;
    std::int32_t g = kOne;
    // Ordinary computer entrants play the scene at triple speed and skip its standing part. The
    // test comes before the subtraction: a timer of 180.0 still runs to 177.0, and the next call
    // ends the scene.
    if (!seated(f) && !special_entry(world, slot)) {
        g = kEntryComputerStep;
        if (s.state_timer < kEntryWalkEnd) {
            s.state_timer = kOne;
            s.sub_phase = kSubLeave;
            return;
        }
    }
    s.state_timer -= g;
    // The previous clock and position are saved before they change, so they hold the values from
    // before this step.
    f.previous_motion_time = f.motion_time;
    for (int k = 0; k < 3; ++k) {
        f.previous_position[k] = f.position[k];
    }

    std::int32_t x = 0;
    std::int32_t z = 0;
    // Uses the timer after the subtraction, so the sampled stretch is exactly the g just played.
    entry_route_step(f, data, s.battle_state, s.state_timer, g, x, z);

    if (s.state_timer >= kEntryWalkEnd) {
        const std::uint64_t sq =
            static_cast<std::uint64_t>(std::int64_t{x} * x) + static_cast<std::uint64_t>(std::int64_t{z} * z);
        const std::int64_t length = static_cast<std::int64_t>(fixed::isqrt(sq));
        // A root step below 0.005 leaves the walk clock alone, so the legs do not tread on the
        // spot.
        if (length >= kArrived) {
            advance_walk_clock(f, length);
        }
        // On the last stretch of the walking part the motion changes over to standing, ahead of
        // the 180 steps in which the fighter waits.
        if (s.state_timer <= kEntryStandFrom) {
            stand(f, data);
        }
        wrap_motion(f);
    }

    if (passes(s.state_timer, kEntryGateOpen, g)) {
        stage_gate_open(world.stage, s.partner);
    }

    // The route is stored in the scene's own axes, so it is turned by the heading before it
    // becomes a velocity. The last stride takes the other branch and leaves this velocity unset.
    if (s.state_timer > g) {
        std::int32_t vx = 0;
        std::int32_t vz = 0;
        fixed::rotate_xz_fixed(x, z, f.heading, vx, vz);
        f.velocity[0] = vx;
        f.velocity[2] = vz;
        if (seated(f)) {
            if (passes(s.state_timer, kEntryCueNear, g)) {
                world_push_cue(world, kCueSound, 0, 1);
            } else if (passes(s.state_timer, kEntryCueFar, g)) {
                world_push_cue(world, kCueSound, 0, 0);
            }
            // This window includes its mark and reaches upwards, unlike passes(). For a seated
            // fighter g is one step, so a timer of whole steps meets it once, at 360.0.
            if (s.state_timer >= kEntryCueSound && s.state_timer < kEntryCueSound + g &&
                phase_records(world)) {
                world_push_cue(world, kCueUi, kCueEntrySound, 0);
            }
        }
    } else {
        // Held at one step so the timer does not go below zero before entry_leave clears it.
        s.state_timer = kOne;
        s.sub_phase = kSubLeave;
    }
}

void entry_leave(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleState& bs = world.battle_state;
    BattleSlotState& s = bs.slots[slot];
    fighter_set_motion(f, data, kMotionStand, kMoveStand, 0, 0);
    s.state_timer = 0;
    // State 0 ends the script: fighter_update_state then returns early and leaves locomotion on.
    s.battle_state = 0;
    s.sub_phase = kSubRun;
    if (seated(f)) {
        bs.letterbox_mode = kLetterboxOut;
        return;
    }
    // Gives back the pilot that entry_enter froze; a seated fighter was not frozen there and has
    // returned already.
    s.no_pilot = 0;
    // The same test as in entry_enter, so just the scene that isolated the field restores it.
    // Setting the latch before both were checked would leave the others removed.
    if (special_entry(world, slot) && bs.special_intro_done == 0) {
        bs.special_intro_done = 1;
        world_restore_fighters(world, slot);
        stage_craft_resume(world.stage);
        bs.letterbox_mode = kLetterboxOut;
    }
}

void exit_enter(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    if (seated(f)) {
        world.battle_state.letterbox_mode = kLetterboxIn;
        // Recorded as the walk begins, so the figures are those from before the walk-out.
        world_record_result(world, slot);
    }
    const std::int32_t dx = fixed::wrap_sub(s.target_point[0], f.position[0]);
    const std::int32_t dz = fixed::wrap_sub(s.target_point[2], f.position[2]);
    // A fighter already on the target has no direction, so heading 0 is used. With dx passed
    // first, heading 0 points along positive z.
    s.walk_heading = dx == 0 && dz == 0 ? 0 : static_cast<std::int32_t>(fixed::atan2(dx, dz));
    fighter_set_motion(f, data, kMotionEntryWalk, kMoveWalk, 1, 0);
    s.sub_phase = kSubRun;
}

// (dx, dz) scaled to the walk-out step: shifted up together first so the division keeps
// its precision for short vectors.
void scale_to_step(std::int64_t dx, std::int64_t dz, std::int32_t& vx, std::int32_t& vz)
{
    constexpr std::uint64_t kKeep = std::uint64_t{1} << 60;
    std::uint64_t sq = static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dz * dz);
    // Each doubling quadruples the square, so the loop ends with a length of at least 2^30. A zero
    // vector would keep it running for good; exit_run calls this just for lengths above the walk
    // step.
    while (sq < kKeep) {
        dx *= 2;
        dz *= 2;
        sq = static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dz * dz);
    }
    const std::int64_t length = static_cast<std::int64_t>(fixed::isqrt(sq));
    // An offset of 3.0 and 4.0 has length 5.0, so the step of 6554 splits into 3932 and 5243,
    // about 0.06 and 0.08.
    vx = fixed::div_round(dx * kWalkStep, length);
    vz = fixed::div_round(dz * kWalkStep, length);
}

void exit_run(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    s.state_timer -= kOne;
    f.previous_motion_time = f.motion_time;
    const std::int32_t d = fixed::wrap_sub(s.walk_heading, f.heading);
    // Turns on the spot until the heading is near enough, and walks in later steps. The wrapped
    // difference picks the shorter way round.
    if (d < -kWalkTolerance || d > kWalkTolerance) {
        f.previous_heading = f.heading;
        f.heading += d < 0 ? static_cast<std::uint32_t>(-kWalkTurn) : static_cast<std::uint32_t>(kWalkTurn);
    } else {
        const std::int64_t dx = std::int64_t{s.target_point[0]} - f.position[0];
        const std::int64_t dz = std::int64_t{s.target_point[2]} - f.position[2];
        const std::int64_t length =
            static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(dx * dx + dz * dz)));
        bool standing = false;
        // Within one step of the goal the velocity is the remaining offset itself, so the fighter
        // lands on the point and does not jitter around it.
        if (length <= kWalkStep) {
            f.velocity[0] = static_cast<std::int32_t>(dx);
            f.velocity[2] = static_cast<std::int32_t>(dz);
            standing = length < kArrived;
        } else {
            scale_to_step(dx, dz, f.velocity[0], f.velocity[2]);
        }
        // Under 0.005 from the goal counts as arrived and the walk changes to standing, while the
        // timer goes on.
        if (standing) {
            stand(f, data);
        } else {
            const std::int64_t vx = f.velocity[0];
            const std::int64_t vz = f.velocity[2];
            advance_walk_clock(
                f, static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(vx * vx + vz * vz))));
        }
        wrap_motion(f);
    }
    // A window one step wide, so the gate is told to close once as the timer passes 30.0.
    if (seated(f) && s.state_timer >= kExitGateClose && s.state_timer < kExitGateClose + kOne) {
        stage_gate_close(world.stage, s.partner);
        if (s.partner == -1) {
            return;
        }
    }
    // The timer alone ends the walk, whether or not the target was reached.
    if (s.state_timer <= kOne) {
        s.state_timer = kOne;
        s.sub_phase = kSubLeave;
    }
}

void exit_leave(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    stand(f, data);
    wrap_motion(f);
    f.velocity[0] = 0;
    f.velocity[2] = 0;
    if (!seated(f)) {
        // Renewed at each update while the fighter waits to be taken out, so it cannot be hit
        // meanwhile.
        f.combat.protect_timer = kExitTailGuard;
        f.dodge_timer = static_cast<std::uint32_t>(kExitTailGuard);
        // Behind a shut gate the count jumps straight to the limit. Otherwise it grows by one per
        // update, so starting from 0 it takes 242 of them.
        if (s.partner != -1 && stage_gate_is_shut(world.stage, s.partner)) {
            f.combat.motion_end_count = kGoneCount;
        } else {
            f.combat.motion_end_count += 1;
        }
    } else if (practice_run(world)) {
        world.battle_phase = kPhaseOver;
    } else {
        world.battle_state.outcome = kOutcomeWon;
    }
    s.state_timer = 0;
}

// The finishing weapon held on the victim for the replay.
void aim_replay(FighterSlot& attacker, int weapon, const FighterSlot& victim, std::int32_t trigger)
{
    FighterCombat::Control& ctl = attacker.combat.controls[weapon];
    ctl.trigger = trigger;
    ctl.raise_latch = 1;
    for (int k = 0; k < 3; ++k) {
        // Both the front point and the lock aim are set to the victim, and knockout_run repeats
        // this during the replay so that the aim stays there.
        attacker.front_point[k] = victim.position[k];
        attacker.combat.lock_aim_point[k] = victim.position[k];
    }
}

std::int32_t finishing_weapon(const FighterSlot& victim, std::int32_t attacker)
{
    if (!fighter_slot_valid(attacker)) {
        return -1;
    }
    const std::int32_t w = victim.combat.last_weapon_by_attacker[attacker];
    // Reduces the recorded number to a weapon place from 0 to 4, for example 7 to 2. A negative
    // record means no weapon, and callers leave out 4 as well.
    return w >= 0 ? w % 5 : -1;
}

void knockout_enter(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    // Counts up here from the 0 set by fighter_knocked_out, and down in the later parts. The wait
    // ends on the first value above 330.0.
    s.state_timer += kOne;
    if (s.state_timer <= kKnockoutWait) {
        return;
    }
    world_record_result(world, slot);
    const std::int32_t b = s.partner;
    const std::int32_t w = finishing_weapon(f, b);
    // The replay needs a valid attacker with a known weapon in places 0 to 3. finishing_weapon
    // returns -1 for a bad slot, so w also guards the index b below.
    if (b >= 0 && phase_records(world) && w >= 0 && w != 4) {
        s.state_timer = kKnockoutReplay;
        FighterSlot& a = world.fighters[b];
        WeaponSlot& ws = a.combat.slots[w];
        // The weapon is made ready and its ammunition refilled from the slot's resource, or an
        // emptied or reloading weapon could not repeat the shot.
        ws.ready = 1;
        ws.refire_timer = 0;
        ws.ammo = fixed::wrap_shl16(ws.resource);
        aim_replay(a, w, f, 3);
        for (int k = 0; k < 3; ++k) {
            // Puts the attacker back where it stood at the knock-out, as saved by
            // fighter_knocked_out, because it has had the whole wait to move on.
            a.position[k] = s.target_point[k];
        }
        a.heading = static_cast<std::uint32_t>(s.target_heading);
        fighter_freeze_pilot(world, b);
        fighter_set_motion(a, data, kMotionStand, kMoveStand, 0, 0);
        s.sub_phase = kSubRun;
        world.battle_state.letterbox_mode = kLetterboxIn;
    } else {
        s.state_timer = kKnockoutTail;
        // Pointing the partner at the victim itself marks that no attacker takes part.
        s.partner = slot;
        s.sub_phase = kSubLeave;
    }
}

void knockout_run(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    s.state_timer -= kOne;
    if (s.state_timer < 0) {
        s.state_timer = kKnockoutTail;
        s.sub_phase = kSubLeave;
        return;
    }
    const std::int32_t b = s.partner;
    // The first part, from 509.0 down to 331.0, shows the shot again: the attacker keeps aiming
    // and the victim's motion is held at its start. From 330.0 on the victim's motion plays to its
    // end.
    if (s.state_timer > kKnockoutWait && fighter_slot_valid(b) && b != slot) {
        const std::int32_t w = finishing_weapon(f, b);
        if (w >= 0 && w != 4) {
            aim_replay(world.fighters[b], w, f, 2);
        }
        f.motion_time = 0;
        // Reached at 331.0, the last step of the shot. The attacker's pilot is handed back here,
        // and the partner set to the victim so that it is not aimed again.
        if (s.state_timer <= kKnockoutReplayEnd) {
            world.battle_state.slots[b].no_pilot = 0;
            s.partner = slot;
        }
        return;
    }
    play_to_end(f);
}

void knockout_leave(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    if (practice_run(world)) {
        world.battle_phase = kPhaseOver;
    } else {
        // The sub-phase stays at leave, so this is written again at each further update.
        world.battle_state.outcome = kOutcomeLost;
    }
    s.state_timer -= kOne;
    play_to_end(f);
}

void defeated_enter(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleState& bs = world.battle_state;
    BattleSlotState& s = bs.slots[slot];
    play_to_end(f);
    // Ordinary opponents get no defeat scene: the state is cleared in the same call and nothing is
    // isolated that would need restoring.
    if (seated(f) || !special_entry(world, slot)) {
        s.battle_state = 0;
        s.state_timer = 0;
        s.sub_phase = kSubRun;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        s.target_point[k] = f.position[k];
    }
    s.target_heading = static_cast<std::int32_t>(f.heading);
    s.state_timer = kDefeatTimer;
    bs.letterbox_mode = kLetterboxIn;
    world_isolate_fighter(world, slot);
    stage_craft_hold(world.stage);
    fighter_set_motion(f, data, kMotionDefeat, kMoveStand, 0, 0);

    // Stays -1 without a schedule or with a group outside 0 to 3. The state then remains plain
    // defeat, whose leave part brings the field back.
    std::int32_t kind = -1;
    if (world.schedule != nullptr && bs.rumble_group >= 0 && bs.rumble_group < 4) {
        kind = tournament_id_at(*world.schedule, world.story.lineup[bs.rumble_group]);
    }
    const std::int32_t n = world.story.area_selected;
    s.victory_countdown = 0;
    if (kind == kTournamentFinale) {
        world_push_cue(world, kCueNotice, -1, 0);
        s.battle_state = kStateFinale;
        s.state_timer = kFinaleTimer;
    } else if (kind == kTournamentRanker && n >= -1 && n <= 5) {
        // Area pairs map to one victory state each: -1, 0 and 1 give 0, 2 and 3 give 1, 4 and 5
        // give 2. Division towards zero takes -1 to 0, so the states stay within 20 to 22.
        const std::int32_t pair = n / 2;
        s.battle_state = kStateVictoryFirst + pair;
        // For an entrant outside the queue the letterbox goes out again at once and no countdown
        // is set.
        if (entry_queue(world, slot) != 1) {
            bs.letterbox_mode = kLetterboxOut;
        } else if (phase_records(world)) {
            // A replay keeps the same countdown, and so the same length, but does not send the
            // notice again.
            if (world.battle_phase == kPhaseFight) {
                world_push_cue(world, kCueNotice, pair, 0);
            }
            s.victory_countdown = fixed::wrap_shl16(data.bark_values[pair]);
        }
    }
    s.sub_phase = kSubRun;
}

void defeated_run(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    s.state_timer -= kOne;
    if (s.victory_countdown > 0) {
        s.victory_countdown -= kOne;
    }
    f.previous_motion_time = f.motion_time;
    play_to_end(f);
    for (int k = 0; k < 3; ++k) {
        // Keeps the saved point on the fighter while the fall plays.
        s.target_point[k] = f.position[k];
    }
    f.velocity[0] = 0;
    f.velocity[2] = 0;
    if (s.state_timer <= kOne) {
        s.state_timer = kOne;
        // The scene ends when both clocks have run out. The timer waits at one step while a longer
        // victory countdown goes on.
        if (s.victory_countdown <= 0) {
            s.sub_phase = kSubLeave;
        }
    }
}

void defeated_leave(World& world, int slot, const BattleData& data)
{
    FighterSlot& f = world.fighters[slot];
    BattleState& bs = world.battle_state;
    BattleSlotState& s = bs.slots[slot];
    fighter_set_motion(f, data, kMotionDefeat, kMoveOut, 1, 0);
    // Set after the motion change, since the end time belongs to the new motion. Both clocks get
    // it, so the fighter lies still in the final pose with nothing to blend from.
    f.motion_time = f.previous_motion_time = static_cast<std::uint32_t>(phase_end(f));
    if (s.battle_state == kStateFinale) {
        bs.finale_reached = 1;
        if (world.battle_phase == kPhaseFight) {
            world.battle_phase = kPhaseOver;
        }
        // Copies the condition of the fighter in slot 0 into the story: durability and the four
        // weapon places. The flag is set last and just when that slot is in use, so it vouches for
        // the copied values.
        const FighterSlot& lead = world.fighters[0];
        if (lead.in_use != 0) {
            StoryProgress& story = world.story;
            story.finale_durability = lead.combat.durability;
            for (int k = 0; k < 4; ++k) {
                story.finale_ammo[k] = lead.combat.slots[k].ammo;
                story.finale_ready[k] = lead.combat.slots[k].ready;
                story.finale_broken[k] = lead.combat.broken[k];
            }
            story.finale_set = 1;
        }
    } else if (s.battle_state >= kStateVictoryFirst && s.battle_state <= kStateVictoryLast) {
        bs.outcome = kOutcomeWon;
    } else {
        // After a plain special defeat the fight goes on, so what defeated_enter isolated and held
        // is released.
        s.battle_state = 0;
        s.sub_phase = kSubRun;
        if (!seated(f) && special_entry(world, slot)) {
            world_restore_fighters(world, slot);
            stage_craft_resume(world.stage);
            bs.letterbox_mode = kLetterboxOut;
        }
    }
}

template <typename Enter, typename Run, typename Leave>
void by_sub_phase(std::int32_t sub_phase, Enter enter, Run run, Leave leave)
{
    // Another sub-phase value runs nothing, and one call runs just one part even if that part
    // moves the sub-phase on.
    if (sub_phase == kSubEnter) {
        enter();
    } else if (sub_phase == kSubRun) {
        run();
    } else if (sub_phase == kSubLeave) {
        leave();
    }
}

} // namespace

void fighter_update_state(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    // Cleared before the early returns, so a fighter whose scene has ended gets its locomotion
    // back at the next update.
    f.locomotion_off = 0;
    const BattleState& bs = world.battle_state;
    const std::int32_t phase = world.battle_phase;
    if (bs.active == 0 || phase == kPhaseDemo || phase == kPhaseSetup || phase > kPhaseOver ||
        !world.battle_data) {
        return;
    }
    const BattleData& data = *world.battle_data;
    const BattleSlotState& s = bs.slots[slot];
    // Copied before a handler runs, because handlers rewrite the state; the choice below rests on
    // the value at the start of the update.
    const std::int32_t state = s.battle_state;
    if (state == 0) {
        return;
    }
    // Scenes move the fighter themselves, so normal locomotion is off. Lessons keep it on, and so
    // does the wait after a knock-out.
    if (state < kStateLessonFirst && !(state == kStateKnockedOut && s.sub_phase == kSubEnter)) {
        f.locomotion_off = 1;
    }
    const std::int32_t sub = s.sub_phase;
    if (state >= 1 && state <= kStateEntrySpecial) {
        by_sub_phase(
            sub, [&] { entry_enter(world, slot, data); }, [&] { entry_run(world, slot, data); },
            [&] { entry_leave(world, slot, data); });
    } else if (state == kStateExit) {
        by_sub_phase(
            sub, [&] { exit_enter(world, slot, data); }, [&] { exit_run(world, slot, data); },
            [&] { exit_leave(world, slot, data); });
    } else if (state == kStateKnockedOut) {
        by_sub_phase(
            sub, [&] { knockout_enter(world, slot, data); }, [&] { knockout_run(world, slot); },
            [&] { knockout_leave(world, slot); });
    } else if (state >= kStateEndingFirst && state <= kStateEndingLast) {
        by_sub_phase(
            sub, [&] { ending_shot_enter(world, slot); }, [&] { ending_shot_run(world, slot); },
            [&] { ending_shot_leave(world, slot); });
    } else if (state >= kStateDefeated && state <= kStateFinale) {
        by_sub_phase(
            sub, [&] { defeated_enter(world, slot, data); }, [&] { defeated_run(world, slot); },
            [&] { defeated_leave(world, slot, data); });
    } else if (state >= kStateLessonFirst) {
        training_lesson_update(world, slot);
    }
}

void fighter_defeated_opponent(World& world, int opponent, int winner)
{
    BattleState& bs = world.battle_state;
    // Wins by computer-driven fighters change neither the records nor the story.
    if (bs.active == 0 || world.fighters[winner].seat == -1) {
        return;
    }
    BattleSlotState& s = bs.slots[opponent];
    s.gone = 1;
    // Practice and replays do not add to the pilot's kill records, though the code after this
    // still runs for them.
    if (!practice_run(world) && world.battle_phase != kPhaseReplay) {
        PilotProfile& p = world.profile;
        p.kills = std::min(p.kills + 1, PilotProfile::kKnockoutMax);
        if (world.fighters[opponent].body_class == kBodyClassCounted) {
            p.drones_shot_down = std::min(p.drones_shot_down + 1, PilotProfile::kKnockoutMax);
        }
    }
    const BattleSlotEntry* entry = battle_slot_entry_view(world, opponent);
    if (entry == nullptr) {
        return;
    }
    if (entry->ticket.kind == kTicketFixed) {
        bs.result.special_defeated = 1;
    }
    if (world_fighter_special_entry(world, *entry)) {
        // The result is taken before the defeat scene starts, so the figures are the winner's at
        // the moment of victory. world_record_result itself ignores the call outside a live fight.
        world_record_result(world, winner);
        s.battle_state = kStateDefeated;
        s.sub_phase = kSubEnter;
    }
    // A ticket without an opponent has nobody to mark as beaten in the story.
    if (entry->ticket.opponent >= 0) {
        story_mark_ticket_beaten(world.story, entry->ticket);
    }
}

void fighter_knocked_out(World& world, int fighter, int attacker, bool has_attacker)
{
    // Just a seated fighter gets the knock-out scene; for a computer-driven one this does nothing.
    if (world.battle_state.active == 0 || world.fighters[fighter].seat == -1) {
        return;
    }
    BattleSlotState& s = world.battle_state.slots[fighter];
    s.battle_state = kStateKnockedOut;
    s.sub_phase = kSubEnter;
    s.state_timer = 0;
    if (has_attacker && fighter_slot_valid(attacker)) {
        FighterSlot& a = world.fighters[attacker];
        // Position and heading are saved now because the replay starts 331 updates later and has
        // to place the attacker as it stood at this moment.
        s.partner = attacker;
        for (int k = 0; k < 3; ++k) {
            s.target_point[k] = a.position[k];
        }
        s.target_heading = static_cast<std::int32_t>(a.heading);
        // The attacker is covered for 840 steps and loses its pilot, so it stays put while the
        // scene plays.
        a.dodge_timer = kAttackerDodge;
        fighter_freeze_pilot(world, attacker);
    } else {
        // Without an attacker the replay is skipped, and knockout_enter goes straight to the tail.
        s.partner = -1;
    }
}

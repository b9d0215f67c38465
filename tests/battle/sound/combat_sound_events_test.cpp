/*
 * Feeds combat events and fighter states to combat_sound_events and checks the cues it plays,
 * moves and stops. Each step hands over the world before and the world after, so that both one-off
 * events and changes, such as a swing that has ended, can be heard. CombatSoundState carries what
 * must outlast a step: voices, running beams, impact hold-offs and the random seed. Tests that
 * span several steps call next_step between them, and player and computer fighters are tried side
 * by side because they mostly use different cues.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/audio.h"
#include "battle/sound/combat_sound_state.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/sound_cue_log.h"
#include "battle/sound/sound_test_worlds.h"
#include "world/data/battle_weapon_row.h"

namespace {

using sound_test::count_of;
using sound_test::CueCall;
using sound_test::kOne;
using sound_test::take_calls;

struct CombatSoundRig {
    std::unique_ptr<Audio> audio = sound_test::recording_audio();
    sound_test::WorldPair worlds;
    // Lives as long as the rig, so hold-offs, beams and the seed run on from one step to the next.
    CombatSoundState state;

    std::vector<CueCall> step()
    {
        combat_sound_events(state, *audio, *worlds.before, *worlds.after);
        return take_calls(*audio);
    }
};

BattleWeaponRow weapon_row(std::int32_t behavior, std::int32_t delivery, std::int32_t geometry,
                           std::int32_t muzzle_fx)
{
    BattleWeaponRow row;
    row.behavior = behavior;
    row.delivery = delivery;
    row.geometry = geometry;
    // The muzzle effects tested for sound run from 0 to 4; rows with 5 or 7 have no muzzle cue of
    // their own.
    row.muzzle_fx = muzzle_fx;
    return row;
}

void mount(sound_test::WorldPair& worlds, int slot, int weapon, const BattleWeaponRow* row,
           std::int32_t resource_index = 0)
{
    // Both worlds get the weapon, so that mounting it doesn't look like a change during the step.
    // Only the pointer is stored, so the row has to outlive the steps that use it.
    for (World* w : {worlds.before.get(), worlds.after.get()}) {
        w->fighters[slot].combat.slots[weapon].row = row;
        w->fighters[slot].combat.slots[weapon].slot_index = resource_index;
        // No shot is active after mounting. A test that needs a swing must set active_shot after
        // this call, or it is reset here.
        w->fighters[slot].combat.slots[weapon].active_shot = -1;
    }
}

struct Played {
    int slot;
    int cue;
};

std::vector<Played> played(const std::vector<CueCall>& calls)
{
    std::vector<Played> out;
    // Moves and stops are dropped and the order of the starts is kept, so a test can tell a muzzle
    // cue from the casing that follows it.
    for (const CueCall& c : sound_test::starts(calls))
        out.push_back({c.slot, c.cue});
    return out;
}

TEST(CombatSoundEvents, EventsToCues)
{
    // The rows differ in one deciding field each: delivery 2 makes the hit a guided one, geometry
    // 16 a shell, and the plain row a bullet. Behavior 5 and delivery 1 silence the shot hit.
    const BattleWeaponRow guided = weapon_row(0, 2, 3, 7);
    const BattleWeaponRow shell = weapon_row(0, 0, 16, 7);
    const BattleWeaponRow bullet = weapon_row(0, 0, 3, 7);
    const BattleWeaponRow beam = weapon_row(5, 0, 3, 7);
    const BattleWeaponRow spinner = weapon_row(0, 1, 3, 7);
    struct Case {
        const char* name;
        std::uint8_t kind;
        int slot; // 0 a player, 1 a computer pilot
        // An impact's strength or, for a shot hit, the weapon slot that fired. Strength 4 sounds
        // and 3 doesn't; slot 1 holds the row and slot 2 is empty.
        std::int32_t value;
        const BattleWeaponRow* row; // in weapon slot 1
        std::vector<std::pair<int, int>> cues;
    };
    const Case cases[] = {
        {"player impact", CombatEvent::kImpact, 0, 4, nullptr, {{3, 30}}},
        {"computer impact", CombatEvent::kImpact, 1, 4, nullptr, {{1, 38}}},
        {"quiet impact", CombatEvent::kImpact, 0, 3, nullptr, {}},
        {"destroyed", CombatEvent::kDestroyed, 1, 0, nullptr, {{1, 16}}},
        {"guided shot hit", CombatEvent::kShotHit, 0, 1, &guided, {{1, 15}}},
        {"shell hit", CombatEvent::kShotHit, 0, 1, &shell, {{1, 14}}},
        {"bullet hit", CombatEvent::kShotHit, 1, 1, &bullet, {{1, 46}}},
        {"laser shot hit", CombatEvent::kShotHit, 1, 1, &beam, {}},
        {"rotating shot hit", CombatEvent::kShotHit, 1, 1, &spinner, {}},
        {"shot hit of an empty slot", CombatEvent::kShotHit, 1, 2, &bullet, {}},
        {"beam hit", CombatEvent::kBeamHit, 1, 0, nullptr, {{1, 18}}},
        {"hit", CombatEvent::kHit, 1, 0, nullptr, {}},
        {"lock warning", CombatEvent::kLockWarning, 0, 4, nullptr, {}},
        {"slot out of range", CombatEvent::kDestroyed, 6, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatSoundRig rig;
        rig.worlds.place(0, 0);
        // A seat of -1 makes the fighter a computer pilot; 0 and up is a player's seat.
        rig.worlds.place(1, -1);
        if (c.row != nullptr)
            mount(rig.worlds, c.slot, 1, c.row);
        rig.worlds.add_event(c.kind, c.slot, c.value, 5 * kOne);
        const std::vector<CueCall> calls = rig.step();
        const std::vector<CueCall> s = sound_test::starts(calls);
        // The size is asserted before the loop, which indexes both lists by the same i.
        ASSERT_EQ(s.size(), c.cues.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].slot, c.cues[i].first);
            EXPECT_EQ(s[i].cue, c.cues[i].second);
            EXPECT_EQ(s[i].flags, 2);
            // The x of 5 is the one given to add_event, so the cue sounds where the event happened
            // and not at the fighter.
            EXPECT_EQ(s[i].at[0], 5.0f);
            EXPECT_EQ(s[i].at[1], 2.0f);
            EXPECT_EQ(s[i].at[2], 3.0f);
        }
    }
}

TEST(CombatSoundEvents, MuzzleCuesByMuzzleEffect)
{
    struct Case {
        std::int32_t muzzle_fx, behavior, geometry, resource_index;
        Played player, computer;
    };
    // With effect 0 the geometry and the resource index decide together: geometry 11 gives the
    // player cue 25 with resource 2 but falls back to cue 44 with resource 0, and geometry 32
    // needs resource 1 for cue 29. With effect 2 the behavior decides, 3 giving cue 24 and 0
    // giving cue 48.
    const Case cases[] = {
        {0, 0, 11, 2, {3, 25}, {1, 33}}, {0, 0, 21, 3, {3, 25}, {1, 33}}, {0, 0, 26, 2, {3, 27}, {1, 35}},
        {0, 0, 34, 3, {3, 27}, {1, 35}}, {0, 0, 11, 0, {3, 44}, {2, 0}},  {0, 0, 8, 1, {3, 28}, {1, 36}},
        {0, 0, 29, 0, {3, 28}, {1, 36}}, {0, 0, 32, 1, {3, 29}, {1, 37}}, {0, 0, 32, 2, {3, 44}, {2, 0}},
        {0, 0, 3, 0, {3, 44}, {2, 0}},   {1, 0, 3, 0, {3, 44}, {2, 0}},   {2, 3, 3, 0, {3, 24}, {1, 32}},
        {2, 0, 3, 0, {3, 48}, {2, 2}},   {3, 4, 3, 0, {3, 24}, {1, 32}},  {4, 4, 3, 0, {3, 23}, {1, 31}},
    };
    for (const Case& c : cases) {
        for (const bool player : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.muzzle_fx << " geometry " << c.geometry << " resource "
                                            << c.resource_index << (player ? " player" : " computer"));
            CombatSoundRig rig;
            const BattleWeaponRow row = weapon_row(c.behavior, 0, c.geometry, c.muzzle_fx);
            rig.worlds.place(2, player ? 1 : -1);
            mount(rig.worlds, 2, 3, &row, c.resource_index);
            // The event's value is the weapon slot, so it must name the slot the row was mounted
            // in, here 3.
            rig.worlds.add_event(CombatEvent::kMuzzle, 2, 3, kOne);
            const std::vector<Played> p = played(rig.step());
            const Played want = player ? c.player : c.computer;
            ASSERT_FALSE(p.empty());
            EXPECT_EQ(p[0].slot, want.slot);
            EXPECT_EQ(p[0].cue, want.cue);
            // Casings fall only from a player's weapon with behavior up to 3; the rows with
            // behavior 4 give the muzzle cue alone.
            const bool casing = player && c.behavior <= 3;
            ASSERT_EQ(p.size(), casing ? 2u : 1u);
            if (casing) {
                EXPECT_EQ(p[1].slot, 3);
                // Either casing cue is accepted, since the draw behind it has its own test.
                EXPECT_TRUE(p[1].cue == 45 || p[1].cue == 46) << p[1].cue;
            }
        }
    }
}

TEST(CombatSoundEvents, MuzzleWithoutRowOrPastTheTableIsSilent)
{
    for (const std::int32_t seat : {-1, 0}) {
        SCOPED_TRACE(seat);
        CombatSoundRig rig;
        // Effect 5 is past the table, so this mounted weapon has no muzzle cue although its row is
        // valid.
        const BattleWeaponRow row = weapon_row(0, 0, 3, 5);
        rig.worlds.place(0, seat);
        mount(rig.worlds, 0, 0, &row);
        rig.worlds.add_event(CombatEvent::kMuzzle, 0, 0);
        rig.worlds.add_event(CombatEvent::kMuzzle, 0, 1); // empty slot
        rig.worlds.add_event(CombatEvent::kMuzzle, 0, 4); // no weapon slot 4 of sound
        const std::vector<Played> p = played(rig.step());
        // A player's weapon still drops its casing.
        ASSERT_EQ(p.size(), seat == 0 ? 1u : 0u);
        if (seat == 0) {
            EXPECT_EQ(p[0].cue, 45);
        }
        // A silent muzzle must not leave a voice behind for a later step to move.
        EXPECT_EQ(rig.state.weapons[0].muzzle_voice, -1);
    }
}

// The casings alternate by the state's own seed: seed 1's first draws, worked by hand
// (seed x 214013 + 2531011), are 0.0013, 0.5636 and 0.1933.
TEST(CombatSoundEvents, CasingCueFollowsTheSeed)
{
    CombatSoundRig rig;
    const BattleWeaponRow row = weapon_row(0, 0, 3, 0);
    rig.worlds.place(0, 0);
    mount(rig.worlds, 0, 0, &row);
    // The first and third draws are below one half and give 45; the second, 0.5636, is above it
    // and gives 46.
    const int want[3] = {45, 46, 45};
    for (const int cue : want) {
        rig.worlds.add_event(CombatEvent::kMuzzle, 0, 0);
        const std::vector<Played> p = played(rig.step());
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[1].cue, cue);
        // Starts a fresh step, so that the next round hears its own event only, while the seed in
        // the state runs on.
        rig.worlds.next_step();
    }
}

TEST(CombatSoundEvents, ImpactHoldOff)
{
    for (const int apart : {1, 2, 3}) {
        SCOPED_TRACE(apart);
        CombatSoundRig rig;
        rig.worlds.place(1, -1);
        int sounded = 0;
        // Steps without an event are run too, because the hold-off has to count down in them. With
        // apart at 3, the impacts fall in steps 0 and 3, with two quiet steps between.
        for (int step = 0; step <= apart; ++step) {
            if (step == 0 || step == apart)
                rig.worlds.add_event(CombatEvent::kImpact, 1, 4);
            sounded += count_of(rig.step(), CueCall::kStart, 1, 38);
            rig.worlds.next_step();
        }
        // An impact one or two steps after the last is swallowed; the third step is free again.
        EXPECT_EQ(sounded, apart == 3 ? 2 : 1);
    }
}

// A laser weapon that shoots: ammunition, trigger and the beam's growth.
void firing(sound_test::WorldPair& worlds, int slot, int weapon, bool on)
{
    // Only the world after the step is changed. Turning the weapon off clears all three values, so
    // none of them can keep the beam alive.
    FighterSlot& f = worlds.after->fighters[slot];
    f.combat.slots[weapon].ammo = on ? 10 * kOne : 0;
    f.combat.slots[weapon].refire_timer = on ? 3 : 0;
    f.combat.controls[weapon].trigger = on ? 1 : 0;
}

TEST(CombatSoundEvents, LaserBeamRestartsAfterItsFrames)
{
    CombatSoundRig rig;
    const BattleWeaponRow laser = weapon_row(5, 0, 3, 7);
    rig.worlds.place(0, 0);
    mount(rig.worlds, 0, 0, &laser);
    std::vector<int> start_steps;
    std::vector<int> stop_steps;
    // 545 steps are just enough to see the beam stop and start again.
    for (int step = 1; step <= 545; ++step) {
        firing(rig.worlds, 0, 0, true);
        // The x grows by 1 each step, so the muzzle moves and the running beam has to be placed
        // anew.
        rig.worlds.add_event(CombatEvent::kMuzzle, 0, 0, step * kOne);
        const std::vector<CueCall> calls = rig.step();
        if (count_of(calls, CueCall::kStart, 3, 47) > 0)
            start_steps.push_back(step);
        if (count_of(calls, CueCall::kStopCue, 3, 47) > 0)
            stop_steps.push_back(step);
        if (step == 2) {
            EXPECT_EQ(count_of(calls, CueCall::kPlace, 3, 47), 1) << "follows the muzzle";
        }
        rig.worlds.next_step();
    }
    // The beam sounds from step 1, is stopped on step 542 after 541 steps, and starts again one
    // step later. The weapon fires throughout, so the stop comes from the beam's own count and not
    // from the trigger.
    EXPECT_EQ(start_steps, (std::vector<int>{1, 543}));
    EXPECT_EQ(stop_steps, (std::vector<int>{542}));
}

TEST(CombatSoundEvents, LasersOfOneFighterShareTheirBeamCue)
{
    CombatSoundRig rig;
    const BattleWeaponRow laser = weapon_row(5, 0, 3, 7);
    rig.worlds.place(1, -1);
    mount(rig.worlds, 1, 0, &laser);
    mount(rig.worlds, 1, 2, &laser);
    for (const int weapon : {0, 2}) {
        firing(rig.worlds, 1, weapon, true);
        rig.worlds.add_event(CombatEvent::kMuzzle, 1, weapon);
    }
    // Each laser starts its own copy of the cue, though both share slot 2 and cue 1.
    EXPECT_EQ(count_of(rig.step(), CueCall::kStart, 2, 1), 2);
    rig.worlds.next_step();

    // Weapon 0 stops; weapon 2 still shoots: the cue keeps sounding.
    firing(rig.worlds, 1, 0, false);
    rig.worlds.add_event(CombatEvent::kMuzzle, 1, 2);
    std::vector<CueCall> calls = rig.step();
    // A stop by cue would end both copies, so it has to wait until no laser of this fighter is
    // using the cue.
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 2, 1), 0);
    // The weapon states lie in one array with four to a fighter: fighter 1 has weapon 0 at 1 * 4 +
    // 0 = 4 and weapon 2 at 6.
    EXPECT_EQ(rig.state.weapons[4].beam_playing, 0);
    EXPECT_EQ(rig.state.weapons[6].beam_playing, 1);
    rig.worlds.next_step();

    // A still-firing weapon without a muzzle event this step keeps its beam.
    calls = rig.step();
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 2, 1), 0);
    EXPECT_EQ(rig.state.weapons[6].beam_playing, 1);
    rig.worlds.next_step();

    firing(rig.worlds, 1, 2, false);
    calls = rig.step();
    // The last laser has ended, so the shared cue is now stopped, once for both.
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 2, 1), 1);
    EXPECT_EQ(rig.state.weapons[6].beam_playing, 0);
}

TEST(CombatSoundEvents, MeleeSwingInItsWindow)
{
    struct Case {
        std::int32_t geometry;
        bool player;
        std::int32_t time; // 16.16
        Played cue;        // slot -1: nothing
    };
    // The swing sounds while the motion time is from 14 up to but not including 15: 14 * kOne and
    // 15 * kOne - 1 are heard, 14 * kOne - 1 and 15 * kOne are not. The geometry picks the cue,
    // and geometry 23 has none for a computer pilot.
    const Case cases[] = {
        {6, true, 14 * kOne, {3, 33}},    {6, true, 15 * kOne - 1, {3, 33}},
        {6, true, 15 * kOne, {-1, -1}},   {6, true, 14 * kOne - 1, {-1, -1}},
        {6, false, 14 * kOne, {1, 40}},   {5, true, 14 * kOne, {3, 31}},
        {23, false, 14 * kOne, {-1, -1}}, {16, true, 14 * kOne, {3, 35}},
        {25, false, 14 * kOne, {1, 42}},  {2, true, 14 * kOne + kOne / 2, {3, 36}},
        {2, false, 14 * kOne, {1, 43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.geometry << (c.player ? " player " : " computer ") << c.time);
        CombatSoundRig rig;
        const BattleWeaponRow blade = weapon_row(6, 0, c.geometry, 7);
        FighterSlot& f = rig.worlds.place(3, c.player ? 2 : -1, 4 * kOne);
        mount(rig.worlds, 3, 1, &blade);
        // Comes after mount, which clears active_shot. The index has to match the live shot set up
        // on the next line.
        f.combat.slots[1].active_shot = 9;
        rig.worlds.after->combat.shots[9].state = 1;
        f.move_state = 9;
        f.motion_time = std::uint32_t(c.time);
        const std::vector<CueCall> s = sound_test::starts(rig.step());
        // A negative slot in the table means silence, so there is no cue to compare.
        if (c.cue.slot < 0) {
            EXPECT_TRUE(s.empty());
            continue;
        }
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].slot, c.cue.slot);
        EXPECT_EQ(s[0].cue, c.cue.cue);
        EXPECT_EQ(s[0].at[0], 4.0f) << "at the fighter";
    }
}

TEST(CombatSoundEvents, MeleeSwingEndStopsThePlayersCue)
{
    for (const bool player : {true, false}) {
        CombatSoundRig rig;
        const BattleWeaponRow blade = weapon_row(6, 0, 5, 7);
        rig.worlds.place(0, player ? 0 : -1);
        mount(rig.worlds, 0, 0, &blade);
        // Only the earlier world has a live swing and mount left the later one at -1, so the step
        // sees the swing end.
        rig.worlds.before->fighters[0].combat.slots[0].active_shot = 3;
        // Cue 31 in slot 3 is the player's swing for geometry 5. A computer pilot's swing must not
        // stop it, as a player's swing could be using it.
        EXPECT_EQ(count_of(rig.step(), CueCall::kStopCue, 3, 31), player ? 1 : 0);
    }
}

TEST(CombatSoundEvents, GuidedMissileCarriesItsLaunchSound)
{
    CombatSoundRig rig;
    const BattleWeaponRow missile = weapon_row(0, 2, 3, 2);
    rig.worlds.place(1, -1);
    mount(rig.worlds, 1, 2, &missile);
    rig.worlds.add_event(CombatEvent::kMuzzle, 1, 2);
    std::vector<CueCall> calls = rig.step();
    ASSERT_EQ(count_of(calls, CueCall::kStart, 2, 2), 1);
    // The launch voice is kept per weapon, at 1 * 4 + 2 = 6, so that later steps can move it along
    // with the missile.
    const int voice = rig.state.weapons[6].muzzle_voice;
    ASSERT_GE(voice, 0);
    rig.worlds.next_step();

    ShotRecord& shot = rig.worlds.after->combat.shots[40];
    shot.state = 1;
    // Shots number their owner with five to a fighter, not four as in the sound state: fighter 1
    // with weapon 2 is 7 here but 6 there.
    shot.owner = 1 * 5 + 2;
    shot.kind = 3;
    shot.position[1] = 20 * kOne;
    ShotRecord& blast = rig.worlds.after->combat.shots[41];
    blast = shot;
    // Same owner and position as the missile, so only the kind keeps it from causing a second
    // placement.
    blast.kind = 5; // not in flight
    calls = rig.step();
    ASSERT_EQ(count_of(calls, CueCall::kPlace, 2, 2), 1);
    EXPECT_EQ(calls.back().voice, voice);
    EXPECT_EQ(calls.back().at[1], 20.0f);

    // A player's missile keeps its launch sound where it was.
    rig.worlds.place(1, 0);
    mount(rig.worlds, 1, 2, &missile);
    calls = rig.step();
    // The missile is still in flight with the same owner; only the fighter's seat has changed, and
    // that alone ends the following.
    EXPECT_EQ(count_of(calls, CueCall::kPlace, 2, 2), 0);
}

TEST(CombatSoundEvents, NothingWithoutBattleData)
{
    CombatSoundRig rig;
    rig.worlds.place(0, 0);
    rig.worlds.add_event(CombatEvent::kDestroyed, 0, 0);
    // The destroyed event would normally play cue 16, so the silence comes from the missing battle
    // data and not from a lack of events.
    rig.worlds.after->battle_data.reset();
    EXPECT_TRUE(rig.step().empty());
}

TEST(CombatSoundEvents, StopEndsTheBeamsAndResets)
{
    CombatSoundRig rig;
    const BattleWeaponRow laser = weapon_row(5, 0, 3, 7);
    rig.worlds.place(0, 0);
    mount(rig.worlds, 0, 1, &laser);
    firing(rig.worlds, 0, 1, true);
    rig.worlds.add_event(CombatEvent::kMuzzle, 0, 1);
    // Sets fighter 0's hold-off, so that the zero expected after the stop shows a reset.
    rig.worlds.add_event(CombatEvent::kImpact, 0, 4);
    // Takes the step's own calls out of the log, so that the stop counted below comes from
    // combat_sounds_stop.
    rig.step();
    combat_sounds_stop(rig.state, *rig.audio);
    const std::vector<CueCall> calls = take_calls(*rig.audio);
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 3, 47), 1);
    EXPECT_EQ(rig.state.weapons[1].beam_playing, 0);
    EXPECT_EQ(rig.state.weapons[1].beam_cue, -1);
    EXPECT_EQ(rig.state.weapons[1].muzzle_voice, -1);
    EXPECT_EQ(rig.state.impact_hold[0], 0);
    EXPECT_EQ(rig.state.seed, 1u);
}

} // namespace

/*
 * Feeds pairs of world snapshots, before and after a step, to fighter_sound_events and checks
 * which calls reach a recording Audio. A test places fighters, changes the after world, calls
 * step() and reads the calls back, then moves the pair on with next_step() so that the next edit
 * shows up as a change. The sound records live in the rig and carry countdowns, loops and voices
 * from one step to the next, so the order of steps matters. Across the tests, computer pilots
 * (seat -1) are mostly heard in slot 1 and players in slot 3.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/audio.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_update.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/fighter_sounds.h"
#include "battle/sound/sound_cue_log.h"
#include "battle/sound/sound_test_worlds.h"
#include "ui/ui.h"

namespace {

using sound_test::count_of;
using sound_test::CueCall;
using sound_test::kOne;
using sound_test::take_calls;

// One fight's worth of sound state: the recorder, the two worlds and the records that persist
// between steps. The lock table is handed over only while with_locks is set; otherwise the code
// under test gets a null pointer, which stands for a fight without a HUD.
struct FighterSoundRig {
    std::unique_ptr<Audio> audio = sound_test::recording_audio();
    sound_test::WorldPair worlds;
    FighterSounds sounds;
    HudLockStates locks = {};
    bool with_locks = false;

    // Model 7 must be in the battle data before any footstep test runs, because walker() gives its
    // fighters loadout 7 and footsteps are found through that model's contact keys.
    FighterSoundRig() { sound_test::add_contact_model(*worlds.data, 7); }

    // Taking the calls also empties the recorder, so each result holds this step's calls alone. It
    // does not move the worlds on: calling it twice without next_step() presents the same before
    // and after again.
    std::vector<CueCall> step()
    {
        fighter_sound_events(sounds, *audio, *worlds.before, *worlds.after, with_locks ? &locks : nullptr);
        return take_calls(*audio);
    }

    // The steps (from 1) at which (slot, cue) started over a run of steps.
    std::vector<int> start_steps(int steps, int slot, int cue)
    {
        std::vector<int> out;
        for (int s = 1; s <= steps; ++s) {
            if (count_of(step(), CueCall::kStart, slot, cue) > 0)
                out.push_back(s);
            // Fighter 0's tick count has to keep rising, since a count that goes back to 0 is
            // taken as a restart and would refill the countdowns being measured.
            worlds.next_step();
            worlds.after->fighters[0].tick_count += 1;
        }
        return out;
    }
};

// Puts a grounded fighter in the same leg class and state in both worlds, so the first step sees
// no state change and any sound comes from footsteps alone. The position of 3 units is what the
// footstep test later expects as the cue's place.
FighterSlot& walker(FighterSoundRig& rig, int slot, std::int32_t seat, std::int32_t leg_class,
                    std::int32_t state)
{
    FighterSlot& f = rig.worlds.place(slot, seat, 3 * kOne);
    for (World* w : {rig.worlds.before.get(), rig.worlds.after.get()}) {
        FighterSlot& g = w->fighters[slot];
        g.loadout_id = 7;
        g.leg_class = leg_class;
        g.grounded = 1;
        g.move_state = state;
    }
    return f;
}

TEST(FighterSoundEvents, RecordsTurnFreshOnFirstSightAndRestart)
{
    FighterSoundRig rig;
    // Tick counts of 9 and 10 look like a fighter already under way, so the fresh values below
    // come from the record being inactive and not from a restart.
    rig.worlds.place(2, -1);
    rig.worlds.after->fighters[2].tick_count = 10;
    rig.worlds.before->fighters[2].tick_count = 9;
    rig.step();
    const FighterSoundRecord& r = rig.sounds.records[2];
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.signal_countdown, 302) << "a computer pilot has no signal";
    EXPECT_EQ(r.warning_countdown, 301);
    EXPECT_EQ(r.alarm_countdown, 65);
    EXPECT_EQ(r.loop_pitch, -500);
    EXPECT_EQ(rig.sounds.records[1].active, 0);

    // The first two values of a loop are its slot and cue, as the stop expected below for slot 1,
    // cue 1 shows. The countdown of 5 is a marker: seeing 302 again proves the record was
    // refilled.
    rig.sounds.records[2].loop_a = {1, 1, 3};
    rig.sounds.records[2].signal_countdown = 5;
    rig.worlds.next_step();
    rig.worlds.after->fighters[2].tick_count = 0; // restarted
    const std::vector<CueCall> calls = rig.step();
    EXPECT_EQ(count_of(calls, CueCall::kStopVoice, 1, 1), 1);
    EXPECT_EQ(rig.sounds.records[2].signal_countdown, 302);
    EXPECT_EQ(rig.sounds.records[2].loop_a.cue, -1);
}

TEST(FighterSoundEvents, RemovedFighterHasItsLoopsStoppedInTheSameStep)
{
    // A fighter can leave in two ways, by its slot no longer being in use or by the battle state
    // marking it removed, and both must silence it. Otherwise a loop would play on with no fighter
    // left to move or stop it.
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "absent" : "removed");
        FighterSoundRig rig;
        rig.worlds.place(4, 1);
        rig.step();
        // Loops and alarm are planted by hand after a first step has made the record active. The
        // two loops are stopped by voice but the alarm by cue, because the record keeps only a
        // playing flag for it.
        FighterSoundRecord& r = rig.sounds.records[4];
        r.loop_a = {3, 1, 2};
        r.loop_b = {3, 5, 1};
        r.alarm_playing = 1;
        rig.worlds.next_step();
        if (gone)
            rig.worlds.after->fighters[4].in_use = 0;
        else
            rig.worlds.after->battle_state.slots[4].removed = 1;
        const std::vector<CueCall> calls = rig.step();
        EXPECT_EQ(count_of(calls, CueCall::kStopVoice, 3, 1), 1);
        EXPECT_EQ(count_of(calls, CueCall::kStopVoice, 3, 5), 1);
        EXPECT_EQ(count_of(calls, CueCall::kStopCue, 3, 39), 1);
        EXPECT_EQ(r.active, 0);
        EXPECT_EQ(r.signal_countdown, 0);
        // The record is inactive by now, so a fighter that stays away must not send its stops
        // again.
        EXPECT_TRUE(rig.step().empty()) << "once";
    }
}

// The signal is checked before its countdown is taken down, the warning and the alarm
// after: from fresh countdowns of 302, 301 and 65 they sound every 304, 302 and 66 steps.
TEST(FighterSoundEvents, SignalLockWarningAndAlarmRepeat)
{
    FighterSoundRig rig;
    FighterSlot& f = rig.worlds.place(0, 0);
    f.combat.durability = 249; // below a quarter of 1000
    rig.with_locks = true;
    // Lock state 4 is the value that brings the warning; state 3 does not, as a later test shows.
    rig.locks[0][1] = 4;
    std::vector<int> signal;
    std::vector<int> warning;
    std::vector<int> alarm;
    int alarm_moves = 0;
    for (int s = 1; s <= 700; ++s) {
        const std::vector<CueCall> calls = rig.step();
        if (count_of(calls, CueCall::kStart, 1, 12) > 0)
            signal.push_back(s);
        if (count_of(calls, CueCall::kStart, 3, 37) > 0)
            warning.push_back(s);
        if (count_of(calls, CueCall::kStart, 3, 39) > 0)
            alarm.push_back(s);
        alarm_moves += count_of(calls, CueCall::kPlace, 3, 39);
        for (const CueCall& c : calls) {
            if (c.kind == CueCall::kStart && c.cue == 12) {
                EXPECT_EQ(c.flags, 0) << "unplaced";
            }
        }
        rig.worlds.next_step();
    }
    EXPECT_EQ(signal, (std::vector<int>{304, 608}));
    EXPECT_EQ(warning, (std::vector<int>{302, 604}));
    ASSERT_GE(alarm.size(), 3u);
    EXPECT_EQ(alarm[0], 66);
    for (std::size_t i = 1; i < alarm.size(); ++i)
        EXPECT_EQ(alarm[i] - alarm[i - 1], 66);
    // Once the alarm is playing, each step either restarts it or moves it. It starts at steps 66,
    // 132 and so on up to 660, ten times, so of the 635 steps from 66 to 700, 625 are moves.
    EXPECT_EQ(alarm_moves, 700 - 65 - int(alarm.size())) << "follows the fighter between plays";

    // Repaired above the quarter: stopped at once.
    rig.worlds.after->fighters[0].combat.durability = 250;
    // The limit is strict: 249 of 1000 sounds the alarm and 250 does not. The stop is sent once
    // and clears alarm_playing, which is why the following step sends none.
    std::vector<CueCall> calls = rig.step();
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 3, 39), 1);
    EXPECT_EQ(rig.sounds.records[0].alarm_playing, 0);
    rig.worlds.next_step();
    calls = rig.step();
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 3, 39), 0);
}

// The HUD moved on each step gives the lock states: while fighter 1 holds its main lock on
// the player the warning repeats every 302 steps; released, it stops.
TEST(FighterSoundEvents, TheHudsLockStatesRepeatTheWarningWhileALockHolds)
{
    FighterSoundRig rig;
    rig.worlds.place(0, 0).combat.single_lock.target = -1;
    rig.worlds.place(1, -1).combat.single_lock.target = 0;
    Ui ui;
    hud::HudState hud;
    hud.tables_loaded = true;
    std::vector<int> warning;
    for (int s = 1; s <= 1000; ++s) {
        if (s == 700)
            rig.worlds.after->fighters[1].combat.single_lock.target = -1;
        // The HUD must be updated first, because the sound code reads the lock states that this
        // call works out from the same after world.
        hud::hud_update(hud, ui, *rig.worlds.after);
        fighter_sound_events(rig.sounds, *rig.audio, *rig.worlds.before, *rig.worlds.after, &hud.lock_states);
        const std::vector<CueCall> calls = take_calls(*rig.audio);
        if (count_of(calls, CueCall::kStart, 3, 37) > 0)
            warning.push_back(s);
        rig.worlds.next_step();
    }
    // A third warning would be due at step 906, well inside the 1000 steps. Its absence shows that
    // releasing the lock at step 700 ended the repeats.
    EXPECT_EQ(warning, (std::vector<int>{302, 604}));
}

// Each run lasts 400 steps, longer than the 302 of the warning and the 304 of the signal, so an
// empty result means silence and not a run that was too short. The last part covers the signal,
// cue 12, which no_scatter silences.
TEST(FighterSoundEvents, WarningsNeedALockStateAndAQuietStageSilencesThem)
{
    FighterSoundRig rig;
    rig.worlds.place(0, 0);
    rig.with_locks = true;
    rig.locks[0][0] = 3;
    EXPECT_TRUE(rig.start_steps(400, 3, 37).empty()) << "no lock state 4";
    rig.with_locks = false;
    rig.locks[0][0] = 4;
    EXPECT_TRUE(rig.start_steps(400, 3, 37).empty()) << "no HUD";

    FighterSoundRig quiet;
    quiet.worlds.place(0, 0);
    quiet.worlds.after->stage.no_scatter = 1;
    EXPECT_TRUE(quiet.start_steps(400, 1, 12).empty());
}

// Cue 14 marks setting off and cue 15 coming to rest, judged by the size of the speed, so -7000
// counts like 7000. Exactly 6554 changes nothing either way: 6555 starts and 6553 stops. The torso
// must also be turned by less than 0x20000000 to either side; 0xdf000000 is -0x21000000 when read
// as signed, so it is too far and ends the movement.
TEST(FighterSoundEvents, SpeedCuesAroundTheirEdges)
{
    struct Case {
        std::uint8_t moving;
        std::int32_t speed;
        std::uint32_t torso;
        int cue; // -1 none
    };
    const Case cases[] = {
        {0, 6554, 0, -1},           {1, 6554, 0, -1},           {0, 6555, 0, 14},
        {1, 6553, 0, 15},           {0, -7000, 0, 14},          {0, 7000, 0x21000000u, -1},
        {1, 7000, 0x21000000u, 15}, {1, 7000, 0xdf000000u, 15}, {0, 7000, 0x1FFF0000u, 14},
        {0, 7000, 0x20000000u, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.moving) << " " << c.speed << " " << c.torso);
        FighterSoundRig rig;
        FighterSlot& f = rig.worlds.place(0, 0);
        // The first step makes the record active. Without it, setting moving by hand would be lost
        // when the record is filled afresh on first sight.
        rig.step();
        rig.worlds.next_step();
        rig.sounds.records[0].moving = c.moving;
        f.applied_velocity[2] = c.speed;
        f.torso_yaw = c.torso;
        const std::vector<CueCall> calls = rig.step();
        EXPECT_EQ(count_of(calls, CueCall::kStart, 3, 14), c.cue == 14 ? 1 : 0);
        EXPECT_EQ(count_of(calls, CueCall::kStart, 3, 15), c.cue == 15 ? 1 : 0);
        EXPECT_EQ(rig.sounds.records[0].moving, c.cue == 14 ? 1 : c.cue == 15 ? 0 : c.moving);
    }
}

TEST(FighterSoundEvents, ScoreChangeWhileTheFightRuns)
{
    for (const std::int32_t phase : {0, 1}) {
        FighterSoundRig rig;
        FighterSlot& f = rig.worlds.place(0, 0);
        rig.step();
        rig.worlds.next_step();
        // Changed after next_step(), so the before world still has the old score and the step sees
        // a difference. The cue is heard in phase 0 and not in phase 1.
        f.combat.score = 500;
        rig.worlds.after->battle_phase = phase;
        const std::vector<CueCall> calls = rig.step();
        EXPECT_EQ(count_of(calls, CueCall::kStart, 1, 19), phase == 0 ? 1 : 0);
    }
}

// Motions 13 and 14 give cue 7 to either kind of pilot, in slot 3 for a player and slot 1 for a
// computer. Motions 15 and 16 give cue 19 to players alone.
TEST(FighterSoundEvents, MotionCues)
{
    struct Case {
        std::int32_t seat, motion;
        int slot, cue; // -1 none
    };
    const Case cases[] = {{0, 13, 3, 7},  {-1, 14, 1, 7},   {1, 15, 3, 19},
                          {2, 16, 3, 19}, {-1, 15, -1, -1}, {0, 12, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seat << " motion " << c.motion);
        FighterSoundRig rig;
        FighterSlot& f = rig.worlds.place(1, c.seat);
        rig.step();
        rig.worlds.next_step();
        f.motion = c.motion;
        std::vector<CueCall> calls = rig.step();
        const std::vector<CueCall> s = sound_test::starts(calls);
        if (c.cue < 0) {
            EXPECT_TRUE(s.empty());
            EXPECT_EQ(rig.sounds.records[1].motion_voice, -1);
            continue;
        }
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].slot, c.slot);
        EXPECT_EQ(s[0].cue, c.cue);
        // The record remembers the voice so that later steps with the same motion can move that
        // sound along with the fighter instead of starting it again.
        EXPECT_EQ(rig.sounds.records[1].motion_voice, s[0].voice);
        rig.worlds.next_step();
        calls = rig.step();
        EXPECT_TRUE(sound_test::starts(calls).empty()) << "the same motion moves its cue";
        EXPECT_EQ(count_of(calls, CueCall::kPlace, c.slot, c.cue), 1);
    }
}

// Event bits 10 to 12 choose the landing cue and take the place of the one by leg style: class 0
// gives cue 17 with bit 10 but cue 8 without it. Those bits use slot 3 even for a computer pilot,
// while the style cues follow the seat. Classes 7 and 8 land silently.
TEST(FighterSoundEvents, LandingsAndStomps)
{
    struct Case {
        const char* name;
        std::int32_t seat, leg_class;
        std::int32_t events;
        std::int64_t step; // the pre-step count
        std::vector<std::pair<int, int>> cues;
    };
    const Case cases[] = {
        {"bit 10", -1, 0, 1 << 10, 1, {{3, 17}}},
        {"bit 12", 0, 0, 1 << 12, 1, {{3, 17}}},
        {"bit 11", -1, 0, 1 << 11, 1, {{3, 18}}},
        {"style 1", -1, 0, 0, 1, {{1, 8}}},
        {"style 2", 0, 2, 0, 1, {{3, 9}}},
        {"style 3", -1, 5, 0, 1, {{1, 10}}},
        {"style 4", -1, 7, 0, 1, {}},
        {"class past the table", -1, 8, 0, 1, {}},
        {"bit 13 on an even step", -1, 7, 1 << 13, 2, {{1, 17}, {1, 17}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterSoundRig rig;
        FighterSlot& f = rig.worlds.place(0, c.seat);
        f.leg_class = c.leg_class;
        f.landed = 1;
        f.move_events = c.events;
        // The odd or even test for bit 13 reads the count from the before world: 2 gives two
        // starts of cue 17, and 3 gives none.
        rig.worlds.before->step_count = c.step;
        const std::vector<CueCall> s = sound_test::starts(rig.step());
        ASSERT_EQ(s.size(), c.cues.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].slot, c.cues[i].first);
            EXPECT_EQ(s[i].cue, c.cues[i].second);
        }
    }
    FighterSoundRig odd;
    FighterSlot& f = odd.worlds.place(0, -1);
    f.move_events = 1 << 13;
    odd.worlds.before->step_count = 3;
    EXPECT_TRUE(sound_test::starts(odd.step()).empty()) << "bit 13 on an odd step, no landing";

    // State 4 from state 2, reaching sub-state 2: two stomps.
    FighterSoundRig stomp;
    FighterSlot& g = stomp.worlds.place(0, -1);
    // Only the before world is in state 2, so the step sees the change into state 4.
    stomp.worlds.before->fighters[0].move_state = 2;
    g.move_state = 4;
    g.move_phase = 2;
    EXPECT_EQ(count_of(stomp.step(), CueCall::kStart, 1, 6), 2);
}

TEST(FighterSoundEvents, BoostAndDashOfPlayers)
{
    for (const std::int32_t seat : {0, -1}) {
        FighterSoundRig rig;
        FighterSlot& f = rig.worlds.place(0, seat);
        f.boost_latch = 1;
        f.move_state = 5;
        f.motion = 11;
        const std::vector<CueCall> calls = rig.step();
        EXPECT_EQ(count_of(calls, CueCall::kStart, 3, 20), seat == 0 ? 1 : 0);
        EXPECT_EQ(count_of(calls, CueCall::kStart, 3, 22), seat == 0 ? 1 : 0);
        // Both worlds now hold the same boost and dash, so there is no change left to sound.
        rig.worlds.next_step();
        EXPECT_TRUE(sound_test::starts(rig.step()).empty()) << "only when it turns on";
    }
}

// One footstep each step, by the leg's movement style.
std::vector<CueCall> steps_of(FighterSoundRig& rig, int steps)
{
    std::vector<CueCall> all;
    for (int s = 1; s <= steps; ++s) {
        sound_test::cross_key(rig.worlds.after->fighters[0], 10 * s);
        for (const CueCall& c : rig.step())
            all.push_back(c);
        rig.worlds.next_step();
    }
    return all;
}

// Three footsteps tell single cues from loops: a single cue starts three times with flags 2, while
// a loop starts once and is then kept going. Some loops have a lead-in, so cue 0 leads to 1 and
// cue 4 to 5. Classes outside 0 to 7 make no sound.
TEST(FighterSoundEvents, FootstepsByLegStyle)
{
    struct Case {
        const char* name;
        std::int32_t seat, leg_class, state;
        std::vector<std::pair<int, int>> starts; // over three footsteps
        int flags_last;                          // 3 a loop
    };
    const Case cases[] = {
        {"style 1", -1, 0, 0, {{1, 2}, {1, 2}, {1, 2}}, 2},
        {"style 2 player", 0, 1, 3, {{3, 3}, {3, 3}, {3, 3}}, 2},
        {"style 3, class 3", -1, 3, 1, {{1, 2}, {1, 2}, {1, 2}}, 2},
        {"style 3 loop A", -1, 4, 0, {{1, 1}}, 3},
        {"style 3 loop B", 0, 6, 2, {{3, 0}, {3, 1}}, 3},
        {"style 4 loop A", -1, 7, 1, {{1, 4}, {1, 5}}, 3},
        {"style 4 loop B", -1, 7, 3, {{1, 4}, {1, 5}}, 3},
        {"style 1 jumping", -1, 0, 5, {}, 0},
        {"class past the table", -1, 9, 0, {}, 0},
        {"negative class", -1, -1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterSoundRig rig;
        walker(rig, 0, c.seat, c.leg_class, c.state);
        const std::vector<CueCall> all = steps_of(rig, 3);
        const std::vector<CueCall> s = sound_test::starts(all);
        ASSERT_EQ(s.size(), c.starts.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].slot, c.starts[i].first) << i;
            EXPECT_EQ(s[i].cue, c.starts[i].second) << i;
            EXPECT_EQ(s[i].at[0], 3.0f) << "at the fighter";
        }
        if (!s.empty()) {
            EXPECT_EQ(s.back().flags, c.flags_last);
        }
    }
}

TEST(FighterSoundEvents, FootstepLoopsMoveRepitchAndStopWithTheirStates)
{
    FighterSoundRig rig;
    walker(rig, 0, -1, 4, 0);
    std::vector<CueCall> calls = steps_of(rig, 3);
    // The first footstep starts the loop and sets its pitch; the next two move it and set the
    // pitch again, which gives three pitches but only two moves.
    EXPECT_EQ(count_of(calls, CueCall::kPitch, 1, 1), 3);
    EXPECT_EQ(count_of(calls, CueCall::kPlace, 1, 1), 2);
    for (const CueCall& c : calls) {
        if (c.kind == CueCall::kPitch) {
            EXPECT_EQ(c.value, -500);
        }
    }
    const FighterSoundRecord::Loop a = rig.sounds.records[0].loop_a;
    EXPECT_EQ(a.cue, 1);

    // Leaving states 0 and 1 stops loop A's voice.
    rig.worlds.after->fighters[0].move_state = 5;
    calls = rig.step();
    ASSERT_EQ(count_of(calls, CueCall::kStopVoice, 1, 1), 1);
    EXPECT_EQ(rig.sounds.records[0].loop_a.cue, -1);

    // Loop B reaches its looping cue with the pitch mark, then stops outside 2 and 3.
    FighterSoundRig b;
    walker(b, 0, 0, 5, 2);
    steps_of(b, 3);
    EXPECT_EQ(b.sounds.records[0].loop_b.cue, 1);
    EXPECT_EQ(b.sounds.records[0].pitch_mark, 2047);
    b.worlds.after->fighters[0].move_state = 0;
    calls = b.step();
    EXPECT_EQ(count_of(calls, CueCall::kStopVoice, 3, 1), 1);
    EXPECT_EQ(b.sounds.records[0].loop_b.cue, -1);
    EXPECT_EQ(b.sounds.records[0].loop_a.cue, 1) << "state 0 starts loop A";
    // Loop B is stopped and loop A started within one step, so exactly one loop may remain; two
    // would mean the old one leaked.
    EXPECT_EQ(sound_test::loops_playing(*b.audio).size(), 1u);
}

// At zero durability the loops are stopped by slot and cue, unlike the stop by voice when a
// fighter leaves a state or is removed.
TEST(FighterSoundEvents, DurabilityGoneStopsTheLoops)
{
    FighterSoundRig rig;
    walker(rig, 0, 0, 4, 0);
    steps_of(rig, 2);
    rig.sounds.records[0].alarm_playing = 1;
    rig.worlds.after->fighters[0].combat.durability = 0;
    const std::vector<CueCall> calls = rig.step();
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 3, 1), 1);
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 3, 39), 1);
    EXPECT_EQ(rig.sounds.records[0].loop_a.cue, -1);
}

// Two fighters in different slots, one in the states of loop A and one in those of loop B, so the
// stop has to go through all records and both kinds of loop.
TEST(FighterSoundEvents, StopLeavesNoLoopAndInactiveRecords)
{
    FighterSoundRig rig;
    walker(rig, 0, -1, 4, 0);
    walker(rig, 1, 0, 7, 2);
    sound_test::cross_key(rig.worlds.after->fighters[1], 30); // kept: a footstep every step
    steps_of(rig, 3);
    ASSERT_FALSE(sound_test::loops_playing(*rig.audio).empty());
    fighter_sounds_stop(rig.sounds, *rig.audio);
    EXPECT_TRUE(sound_test::loops_playing(*rig.audio).empty());
    for (const FighterSoundRecord& r : rig.sounds.records)
        EXPECT_EQ(r.active, 0);
    EXPECT_EQ(rig.sounds.seed, 1u);
}

// Without battle data the step returns before touching the records, so the fighter stays inactive
// and counts as new once data is there.
TEST(FighterSoundEvents, NothingWithoutBattleData)
{
    FighterSoundRig rig;
    rig.worlds.place(0, 0);
    rig.worlds.after->battle_data.reset();
    EXPECT_TRUE(rig.step().empty());
    EXPECT_EQ(rig.sounds.records[0].active, 0);
}

} // namespace

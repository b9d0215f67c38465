/*
 * Runs the stage's sound code against an Audio that records its calls, and checks which cues
 * start, move and stop. A rig sets up one stage, then each step plays the stage's events, ambience
 * and craft loops for the current listener, and the recorded calls are taken after each run. The
 * voices that the set-up stores in BattleSoundState link the later moves and stops to the right
 * loop, so the set-up has to come before the steps. The last test stands apart and checks how
 * camera angles become the listener's axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/audio.h"
#include "battle/scene/sky_craft.h"
#include "battle/sound/battle_sound_state.h"
#include "battle/sound/battle_sounds.h"
#include "battle/sound/sound_cue_log.h"
#include "battle/sound/sound_listener.h"
#include "battle/sound/sound_test_worlds.h"
#include "world/stage/stage_prop_tables.h"
#include "world/stage/stage_state.h"

namespace {

using sound_test::count_of;
using sound_test::CueCall;
using sound_test::started;
using sound_test::take_calls;

using sound_test::kOne;

// One stage's sound: its tables, sky craft and stage block, and the Audio it plays into.
struct StageSoundRig {
    std::unique_ptr<Audio> audio = sound_test::recording_audio();
    StagePropTables tables;
    SkyCraft sky;
    std::unique_ptr<StageState> block = std::make_unique<StageState>();
    BattleSoundState state;
    // Tests write this between steps to walk the listener through zones; step passes it on
    // unchanged.
    float listener[3] = {0.0f, 0.0f, 0.0f};

    StageSoundRig()
    {
        // Each point has its own x, so a cue's position tells which point was used: point 0 for
        // the water loop, 1 for the loop of zone 0, and 2 and 3 as the pair that zone 2 picks from
        // by distance.
        tables.ambience_points[0] = {1.0f, 2.0f, 3.0f};
        tables.ambience_points[1] = {10.0f, 0.0f, 0.0f};
        tables.ambience_points[2] = {100.0f, 0.0f, 0.0f};
        tables.ambience_points[3] = {-100.0f, 0.0f, 0.0f};
        sky.position[0] = 5.0f;
        sky.position[1] = 50.0f;
        sky.position[2] = -5.0f;
        // The stage block counts in units of kOne, while the sky craft holds plain floats. A cue
        // placed at 7 * kOne must therefore be logged at 7.0f.
        block->craft.position[0] = 7 * kOne;
        block->craft.position[1] = 30 * kOne;
        block->craft.position[2] = 9 * kOne;
    }

    std::vector<CueCall> setup(std::int32_t stage)
    {
        battle_sound_setup(state, *audio, tables, stage, sky, *block);
        // Taking the calls here keeps the set-up's starts out of the first step's log; tests that
        // count starts per step depend on that, even when they ignore this return value.
        return take_calls(*audio);
    }

    std::vector<CueCall> step()
    {
        battle_sound_events_play(state, *audio, tables, *block, sky, listener);
        return take_calls(*audio);
    }
};

int reverb_room(const std::vector<CueCall>& calls)
{
    // A later reverb call replaces an earlier one, so the last level is the one in force. A log
    // with no reverb call gives 0, which differs from the levels expected in these tests.
    int room = 0;
    for (const CueCall& c : calls) {
        if (c.kind == CueCall::kReverb)
            room = c.value;
    }
    return room;
}

int reverbs(const std::vector<CueCall>& calls)
{
    int n = 0;
    for (const CueCall& c : calls)
        n += c.kind == CueCall::kReverb ? 1 : 0;
    return n;
}

TEST(BattleSounds, SetupByStageGroup)
{
    struct Case {
        std::int32_t stage;
        int room;        // the preset's room level: -100 city, -400 aqualine
        bool water_loop; // (1, 29) at ambience point 0
        int ambience;    // countdown entries set
    };
    const Case cases[] = {{0, -100, false, 3}, {1, -100, false, 3}, {2, -100, false, 1}, {3, -100, false, 1},
                          {4, -400, true, 0},  {5, -400, true, 0},  {6, -100, false, 0}, {7, -100, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageSoundRig rig;
        const std::vector<CueCall> calls = rig.setup(c.stage);
        EXPECT_EQ(rig.state.stage, c.stage);
        EXPECT_EQ(reverb_room(calls), c.room);
        EXPECT_EQ(started(calls, 1, 29), c.water_loop);
        // A slot without a countdown has a negative cue, so cue 0 would still count as an entry.
        int entries = 0;
        for (const BattleSoundState::Ambience& a : rig.state.ambience)
            entries += a.cue >= 0 ? 1 : 0;
        EXPECT_EQ(entries, c.ambience);
        // Both craft loops, sky first, each a placed loop at its craft.
        const std::vector<CueCall> loops = sound_test::starts(calls);
        // The subtraction below is unsigned and would wrap with fewer than two loops, so the test
        // has to end here in that case. The craft loops are taken from the back because a water
        // stage starts its own loop before them.
        ASSERT_GE(loops.size(), 2u);
        const CueCall& sky = loops[loops.size() - 2];
        const CueCall& craft = loops.back();
        EXPECT_EQ(sky.cue, 47);
        EXPECT_EQ(sky.flags, 3);
        EXPECT_EQ(sky.at[1], 50.0f);
        EXPECT_EQ(craft.cue, 47);
        EXPECT_EQ(craft.at[0], 7.0f);
        EXPECT_EQ(rig.state.sky_loop_voice, sky.voice);
        EXPECT_EQ(rig.state.craft_loop_voice, craft.voice);
        // On stages 4 and 5 the water loop is the first start, at ambience point 0, whose x is 1
        // and z is 3.
        if (c.water_loop) {
            EXPECT_EQ(loops[0].at[0], 1.0f);
            EXPECT_EQ(loops[0].at[2], 3.0f);
        }
    }
}

TEST(BattleSounds, QuietStageStartsNoSupplyCraftLoop)
{
    StageSoundRig rig;
    // The flag has to be set before the set-up, which is where the craft loop is started or left
    // out. The one remaining start of cue 47 belongs to the sky craft.
    rig.block->no_scatter = 1;
    const std::vector<CueCall> calls = rig.setup(0);
    EXPECT_EQ(count_of(calls, CueCall::kStart, 1, 47), 1);
    EXPECT_EQ(rig.state.craft_loop_voice, -1);
    EXPECT_GE(rig.state.sky_loop_voice, 0);
}

// Seed 1's first three draws give countdowns 180, 256 and 305; each cue sounds on the
// step after its countdown went below 0.
TEST(BattleSounds, StreetAmbienceFirstSoundsAfterThreeFourAndFiveSeconds)
{
    StageSoundRig rig;
    rig.setup(1);
    rig.listener[0] = 4.0f;
    rig.listener[2] = -6.0f;
    const int cues[3] = {20, 21, 23};
    int first[3] = {0, 0, 0};
    // 400 steps reach past the latest permitted start, 330 + 2.
    for (int step = 1; step <= 400; ++step) {
        const std::vector<CueCall> calls = rig.step();
        for (int i = 0; i < 3; ++i) {
            for (const CueCall& c : calls) {
                // Only the first start of a cue is kept; the ambience may repeat within the run,
                // and a repeat must not overwrite the step.
                if (c.kind == CueCall::kStart && c.slot == 1 && c.cue == cues[i] && first[i] == 0) {
                    first[i] = step;
                    EXPECT_EQ(c.flags, 2);
                    EXPECT_EQ(c.at[0], 4.0f);
                    // The cue follows the listener in x and z but sounds at height 60, with the
                    // listener at height 0.
                    EXPECT_EQ(c.at[1], 60.0f);
                    EXPECT_EQ(c.at[2], -6.0f);
                }
            }
        }
    }
    // A countdown of 180 is at 0 after step 180 and at -1 after step 181, so the cue sounds on
    // step 182. The same lag of two turns 256 into 258 and 305 into 307.
    EXPECT_EQ(first[0], 182);
    EXPECT_EQ(first[1], 258);
    EXPECT_EQ(first[2], 307);
    const int windows[3][2] = {{180, 210}, {240, 270}, {300, 330}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(first[i], windows[i][0]) << i;
        // The windows bound the drawn countdown, so the upper limit is widened by the two steps of
        // lag.
        EXPECT_LE(first[i], windows[i][1] + 2) << i;
    }
}

TEST(BattleSounds, ZoneReverbsSwitchOnceWithTheirLoops)
{
    StageSoundRig rig;
    rig.setup(2);
    // Zone 0 inside the pit: "room", the air loop 40 up, the zone loop at the room point.
    rig.listener[0] = 30.522f;
    rig.listener[1] = -10.0f;
    rig.listener[2] = -59.5941f;
    std::vector<CueCall> calls = rig.step();
    EXPECT_EQ(reverbs(calls), 1);
    EXPECT_EQ(reverb_room(calls), -200);
    const std::vector<CueCall> loops = sound_test::starts(calls);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].cue, 24);
    EXPECT_EQ(loops[0].flags, 3);
    // The listener is at height -10, and 40 above that is 30.
    EXPECT_FLOAT_EQ(loops[0].at[1], 30.0f);
    EXPECT_EQ(loops[1].cue, 25);
    EXPECT_EQ(loops[1].at[0], 10.0f);
    EXPECT_EQ(rig.state.zone_loop_voice, loops[1].voice);

    calls = rig.step();
    EXPECT_EQ(reverbs(calls), 0) << "installed once";
    EXPECT_TRUE(sound_test::starts(calls).empty()) << "moved, not restarted";
    // The air loop is placed again on each step so that it stays above the listener, even when the
    // zone is unchanged.
    EXPECT_EQ(count_of(calls, CueCall::kPlace, 1, 24), 1);

    // Zone 2, the pit floor: "room-2", the air loop 100 up, the nearer room-2 point.
    rig.listener[0] = -60.0f;
    rig.listener[1] = -30.0f;
    rig.listener[2] = -59.5941f;
    // Guards the fixture: points 2 and 3 must lie on opposite sides for the choice of the nearer
    // one to mean anything. From x = 20 they are 80 and 120 away along x, so 100 is expected.
    ASSERT_EQ(rig.tables.ambience_points[3][0], -100.0f);
    calls = rig.step();
    EXPECT_EQ(reverbs(calls), 0) << "outside the pit: zone 3";
    rig.listener[0] = 20.0f;
    calls = rig.step();
    EXPECT_EQ(reverb_room(calls), -300);
    // Going from zone 0 to zone 2 changes the reverb but keeps both loops running; they are only
    // moved to their new places.
    EXPECT_TRUE(sound_test::starts(calls).empty());
    for (const CueCall& c : calls) {
        if (c.kind == CueCall::kPlace && c.cue == 24) {
            // The listener is at height -30, and 100 above that is 70.
            EXPECT_FLOAT_EQ(c.at[1], 70.0f);
        }
        if (c.kind == CueCall::kPlace && c.cue == 25) {
            EXPECT_EQ(c.at[0], 100.0f) << "the nearer room-2 point";
        }
    }
    calls = rig.step();
    EXPECT_EQ(reverbs(calls), 0);

    // Zone 1 above the rim: "city", both loops stopped.
    rig.listener[1] = 0.0f;
    calls = rig.step();
    EXPECT_EQ(reverb_room(calls), -100);
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 1, 24), 1);
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 1, 25), 1);
    EXPECT_EQ(rig.state.air_loop_playing, 0);
    EXPECT_EQ(rig.state.zone_loop_playing, 0);
    calls = rig.step();
    // The playing flags were cleared by the first stop, so staying above the rim must not send
    // another one.
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 1, 24), 0) << "stopped once";

    // Back in zone 0 both loops start again.
    rig.listener[1] = -10.0f;
    calls = rig.step();
    EXPECT_TRUE(started(calls, 1, 24));
    EXPECT_TRUE(started(calls, 1, 25));
}

TEST(BattleSounds, QuietFlagSilencesTheWaterStage)
{
    for (const std::uint8_t quiet : {std::uint8_t{0}, std::uint8_t{1}}) {
        // Printed as an int, because a std::uint8_t would be streamed as a character.
        SCOPED_TRACE(int(quiet));
        StageSoundRig rig;
        // The set-up runs before the flag is set, so both craft loops exist in both rounds and
        // only the behavior of the steps differs.
        rig.setup(5);
        rig.block->no_scatter = quiet;
        rig.block->craft.state = 2;
        int one_shots = 0;
        int sky_moves = 0;
        int craft_starts = 0;
        for (int step = 0; step < 1500; ++step) {
            const std::vector<CueCall> calls = rig.step();
            one_shots += count_of(calls, CueCall::kStart, 1, 26) + count_of(calls, CueCall::kStart, 1, 27) +
                         count_of(calls, CueCall::kStart, 1, 28);
            craft_starts += count_of(calls, CueCall::kStart, 1, 47);
            for (const CueCall& c : calls)
                sky_moves += c.kind == CueCall::kPlace && c.voice == rig.state.sky_loop_voice ? 1 : 0;
        }
        if (quiet != 0) {
            EXPECT_EQ(one_shots, 0);
            EXPECT_EQ(sky_moves, 0);
        } else {
            EXPECT_GE(one_shots, 4);
            // The sky loop is placed once per step, so 1500 steps give 1500 moves.
            EXPECT_EQ(sky_moves, 1500);
        }
        EXPECT_EQ(craft_starts, 0) << "the set-up's loop is only moved";
    }
}

TEST(BattleSounds, SupplyCraftLoopFollowsOnlyInFlight)
{
    for (const std::int32_t s : {0, 1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(s);
        StageSoundRig rig;
        rig.setup(6);
        rig.block->craft.state = s;
        // Differs from the 7 of the set-up, so a placement at 11 proves that the loop took the
        // craft's new position.
        rig.block->craft.position[0] = 11 * kOne;
        const std::vector<CueCall> calls = rig.step();
        int moved = 0;
        for (const CueCall& c : calls)
            moved += c.kind == CueCall::kPlace && c.voice == rig.state.craft_loop_voice && c.at[0] == 11.0f
                         ? 1
                         : 0;
        // States 1 to 5 move the loop; in 0, 6 and 7 it is left where it was.
        EXPECT_EQ(moved, s == 0 || s == 6 || s == 7 ? 0 : 1);
        EXPECT_EQ(rig.state.last_craft_state, s);
    }
}

TEST(BattleSounds, QueuedStopOfTheCraftCueStopsOnlyTheSupplyCraftLoop)
{
    StageSoundRig rig;
    rig.setup(6);
    const int craft = rig.state.craft_loop_voice;
    const int sky = rig.state.sky_loop_voice;
    ASSERT_NE(craft, sky);
    StageEvent stop{};
    stop.kind = kEventSoundStop;
    stop.a = 1;
    stop.b = 47;
    StageEvent play{};
    play.kind = kEventSoundStart;
    play.a = 1;
    play.b = 5;
    play.c = 2;
    play.position[1] = 3 * kOne;
    // A stop of another cue goes through the ordinary path and shows that only cue 47 is treated
    // specially.
    StageEvent other_stop = stop;
    other_stop.b = 5;
    rig.block->events[0] = play;
    rig.block->events[1] = stop;
    rig.block->events[2] = other_stop;
    rig.block->event_count = 3;
    const std::vector<CueCall> calls = rig.step();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, CueCall::kStart);
    EXPECT_EQ(calls[0].cue, 5);
    EXPECT_EQ(calls[0].at[1], 3.0f);
    // Both craft loops play cue 47 in slot 1, so stopping by cue would silence the sky craft as
    // well. The stop therefore has to name the stored voice, and the events must come out in the
    // order they were queued.
    EXPECT_EQ(calls[1].kind, CueCall::kStopVoice);
    EXPECT_EQ(calls[1].voice, craft);
    EXPECT_EQ(calls[2].kind, CueCall::kStopCue);
    EXPECT_EQ(calls[2].cue, 5);
    EXPECT_EQ(count_of(calls, CueCall::kStopCue, 1, 47), 0);
    EXPECT_EQ(rig.state.craft_loop_voice, -1);
    EXPECT_EQ(sound_test::voices_playing(*rig.audio, 1, 47), 1) << "the sky craft's loop";
}

TEST(BattleSounds, StopLeavesNoLoopAndTurnsTheReverbOff)
{
    for (const std::int32_t stage : {0, 2, 4, 6}) {
        SCOPED_TRACE(stage);
        StageSoundRig rig;
        rig.setup(stage);
        // This is the zone 0 spot from the reverb test, so that stage 2 has its air and zone loops
        // running when the stop comes.
        rig.listener[0] = 30.522f;
        rig.listener[1] = -10.0f;
        rig.listener[2] = -59.5941f;
        for (int i = 0; i < 700; ++i)
            rig.step();
        battle_sounds_stop(rig.state, *rig.audio);
        const std::vector<CueCall> calls = take_calls(*rig.audio);
        EXPECT_EQ(reverb_room(calls), -10000);
        EXPECT_TRUE(sound_test::loops_playing(*rig.audio).empty());
        if (stage == 4) {
            // Both cues of the pair get a stop, whichever of them was chosen to sound.
            EXPECT_EQ(count_of(calls, CueCall::kStopCue, 1, 27), 1);
            EXPECT_EQ(count_of(calls, CueCall::kStopCue, 1, 28), 1) << "the other half of the same choice";
        }
        EXPECT_EQ(rig.state.stage, -1);
        // With the seed back at 1, the next set-up draws the same countdowns again.
        EXPECT_EQ(rig.state.seed, 1u);
        EXPECT_EQ(rig.state.craft_loop_voice, -1);
    }
}

TEST(BattleSounds, ListenerLooksAlongTheCameraAngles)
{
    struct Case {
        float yaw, pitch;
        float forward[3];
        float up[3];
    };
    const float h = std::sqrt(0.5f);
    // Yaw 0 looks along +z and a quarter turn looks along +x; positive pitch looks up. At yaw 0
    // and pitch 45 degrees, forward is (0, h, h) and up tilts back to (0, h, -h), with h about
    // 0.7071, which keeps the two at right angles.
    const Case cases[] = {
        {0.0f, 0.0f, {0, 0, 1}, {0, 1, 0}},
        {1.5707964f, 0.0f, {1, 0, 0}, {0, 1, 0}},
        {0.0f, 0.7853982f, {0, h, h}, {0, h, -h}},
        {3.1415927f, -0.7853982f, {0, -h, -h}, {0, h, -h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        auto audio = std::make_unique<Audio>();
        const float eye[3] = {1.0f, 2.0f, 3.0f};
        listener_from_camera_angles(*audio, eye, c.yaw, c.pitch);
        for (int i = 0; i < 3; ++i) {
            // The eye is passed through without arithmetic and must match exactly; the axes come
            // from sines and cosines and get a tolerance.
            EXPECT_EQ(audio->listener.position[i], eye[i]);
            EXPECT_NEAR(audio->listener.forward[i], c.forward[i], 1e-6f) << i;
            EXPECT_NEAR(audio->listener.up[i], c.up[i], 1e-6f) << i;
        }
    }
}

} // namespace

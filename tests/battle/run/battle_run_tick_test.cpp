/*
 * Runs battle_run_tick on fights built by FightFixture and compares what each tick leaves behind:
 * the order of calls in run.tick_log, the World, the FightView snapshots, the printed hash lines
 * and the perf counters. A test writes the packs, starts a fight of kind 1, 2 or 3 and steps it
 * through tick(); start_replay first records a story fight so that kind 3 has inputs to play back.
 * perf_state() is shared between fights, so the tests compare readings taken around a tick, not
 * fixed totals. The last tests call the hurt injection, the stage phases and the loop restart
 * directly on state set by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/run/dev/dev_battle_switches.h"
#include "battle/run/dev/dev_hurt_injection.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/stage_anim_state.h"
#include "battle/support/fight_fixture.h"
#include "render/perf_state.h"
#include "world/data/battle_data.h"
#include "world/hash/world_hash.h"

namespace {

using Calls = std::vector<TickCall>;

// Copies only the count entries that the log has filled. Vectors compare by length and order, so
// one extra, missing or swapped call fails a comparison.
Calls calls_of(const BattleTickLog& log)
{
    return Calls(log.calls, log.calls + log.count);
}

// Gives the calls as their enum numbers, so a failure message has to be read against the order of
// TickCall.
std::string call_names(const Calls& calls)
{
    std::string text;
    for (const TickCall call : calls)
        text += std::to_string(int(call)) + " ";
    return text;
}

// Sets the audio service anew on each call, so a null audio makes this tick silent even if the one
// before it was heard.
void tick(FightFixture& f, Audio* audio, const StepInput& input = step_input_cleared())
{
    f.run.services.audio = audio;
    battle_run_tick(f.run, *f.world, input);
}

// A story fight recorded over three ticks, then started again as its replay.
void start_replay(FightFixture& f, int recorded_ticks)
{
    ASSERT_TRUE(f.start(1)) << f.error;
    // Each tick records one step, so recorded_ticks is also the number of steps the replay can
    // take before its inputs run out.
    for (int t = 0; t < recorded_ticks; ++t)
        tick(f, nullptr);
    // Ending the fight closes its recording, which the start of kind 3 then plays back.
    end_battle(f.run, *f.world);
    ASSERT_TRUE(f.start(3)) << f.error;
    ASSERT_TRUE(f.run.replay_log.replaying);
}

using enum TickCall;

TEST(BattleRunTick, ServicesAreCalledInTheTicksOrder)
{
    const Calls story_heard = {kHurtInjection, kRecorderNote,    kWorldStep,    kFrameSample,  kHashPrint,
                               kReplayRecord,  kDrawInterpolate, kPlaceCameras, kHudUpdate,    kStageAnim,
                               kStageObjects,  kFxStepUpdate,    kAudioStep,    kBattleSounds, kCombatSounds,
                               kFighterSounds, kStepSpan};
    // Without audio and a view six calls drop out: kDrawInterpolate, kPlaceCameras, and the four
    // from kAudioStep to kFighterSounds. The other eleven keep their order.
    const Calls story_silent = {kHurtInjection, kRecorderNote, kWorldStep, kFrameSample,
                                kHashPrint,     kReplayRecord, kHudUpdate, kStageAnim,
                                kStageObjects,  kFxStepUpdate, kStepSpan};
    // The same as story_heard but without kHudUpdate.
    const Calls show_heard = {kHurtInjection, kRecorderNote, kWorldStep,       kFrameSample,
                              kHashPrint,     kReplayRecord, kDrawInterpolate, kPlaceCameras,
                              kStageAnim,     kStageObjects, kFxStepUpdate,    kAudioStep,
                              kBattleSounds,  kCombatSounds, kFighterSounds,   kStepSpan};
    // The same as story_heard with kVsKo put in front, before the hurt injection and the step.
    const Calls versus_heard = {kVsKo,         kHurtInjection, kRecorderNote,    kWorldStep,    kFrameSample,
                                kHashPrint,    kReplayRecord,  kDrawInterpolate, kPlaceCameras, kHudUpdate,
                                kStageAnim,    kStageObjects,  kFxStepUpdate,    kAudioStep,    kBattleSounds,
                                kCombatSounds, kFighterSounds, kStepSpan};
    // A replay takes its input from the log in place of the recorder's note, checks the step where
    // a live fight records it, and has no HUD update.
    const Calls replay_heard = {kHurtInjection, kReplayInput,  kWorldStep,       kFrameSample,
                                kHashPrint,     kReplayCheck,  kDrawInterpolate, kPlaceCameras,
                                kStageAnim,     kStageObjects, kFxStepUpdate,    kAudioStep,
                                kBattleSounds,  kCombatSounds, kFighterSounds,   kStepSpan};
    struct Case {
        const char* name;
        int kind;
        bool versus;
        bool audio;
        bool view;
        const Calls* expected;
    };
    const Case cases[] = {
        {"story fight, heard and drawn", 1, false, true, true, &story_heard},
        {"story fight, silent and undrawn", 1, false, false, false, &story_silent},
        {"show fight", 2, false, true, true, &show_heard},
        {"versus fight", 1, true, true, true, &versus_heard},
        {"replay", 3, false, true, true, &replay_heard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        FightView view;
        if (c.view)
            f.run.services.fight_view = &view;
        // A replay needs a recorded fight first. Three recorded ticks leave input for the one tick
        // looked at below.
        if (c.kind == 3) {
            start_replay(f, 3);
        } else {
            ASSERT_TRUE(f.start(c.kind)) << f.error;
        }
        // The versus flag alone: the tick treats the fight as versus from it.
        f.run.vs = c.versus;
        Audio audio;
        testing::internal::CaptureStdout();
        tick(f, c.audio ? &audio : nullptr);
        testing::internal::GetCapturedStdout();
        const Calls calls = calls_of(f.run.tick_log);
        EXPECT_EQ(calls, *c.expected) << call_names(calls);
        if (c.audio) {
            // The audio is given the count reached by this tick's step, not the count from before
            // it.
            EXPECT_EQ(audio.step, f.world->step_count);
        }
        // The flag was set by hand with no versus fight behind it, so it is taken back before the
        // fixture is destroyed.
        f.run.vs = false;
    }
}

// A bare fight (no HUD and effects, for the frame benchmarks) has no effects to step and no
// HUD update, and steps the same World as the full fight, whose effects' update is timed.
TEST(BattleRunTick, ABareFightStepsTheSameWorldWithoutHudOrEffects)
{
    FightFixture full;
    ASSERT_TRUE(full.write_packs()) << full.error;
    ASSERT_TRUE(full.start(1)) << full.error;
    FightFixture bare;
    ASSERT_TRUE(bare.write_packs()) << bare.error;
    // Has to be set before the start, since that is when the effects are made or left out.
    bare.run.no_hud_fx = true;
    ASSERT_TRUE(bare.start(1)) << bare.error;
    ASSERT_NE(full.run.effects, nullptr);
    EXPECT_EQ(bare.run.effects, nullptr);
    for (int t = 0; t < 4; ++t) {
        // The effects' update adds its time to their span, a bare fight's tick nothing.
        const std::uint64_t effects_before = perf_state().spans[kPerfSpanEffects];
        tick(full, nullptr);
        // This one reading ends the full fight's tick and begins the bare one's, so the two ticks
        // must stay in this order with nothing timed between them.
        const std::uint64_t effects_full = perf_state().spans[kPerfSpanEffects];
        EXPECT_GT(effects_full, effects_before);
        tick(bare, nullptr);
        EXPECT_EQ(perf_state().spans[kPerfSpanEffects], effects_full);
        const Calls calls = calls_of(bare.run.tick_log);
        EXPECT_EQ(std::find(calls.begin(), calls.end(), kHudUpdate), calls.end()) << call_names(calls);
        EXPECT_EQ(std::find(calls.begin(), calls.end(), kFxStepUpdate), calls.end()) << call_names(calls);
        // The full fight is just as silent, and its HUD update shows that the calls missing above
        // are missing because the fight is bare.
        const Calls full_calls = calls_of(full.run.tick_log);
        EXPECT_NE(std::find(full_calls.begin(), full_calls.end(), kHudUpdate), full_calls.end());
        // Compared after each of the four steps, so a HUD or effects update that wrote to the
        // hashed state would show at the first step it did so.
        EXPECT_EQ(hash_record_full(*bare.world), hash_record_full(*full.world)) << t;
    }
}

TEST(BattleRunTick, HashLineAtTheInterval)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ASSERT_TRUE(f.start(1)) << f.error;
    // Both intervals run on the same fight: steps 1 to 4 with 0, which prints nothing, then steps
    // 5 to 8 with 2, which prints at 6 and 8.
    for (const std::int32_t interval : {0, 2}) {
        SCOPED_TRACE(interval);
        f.run.hash_interval = interval;
        for (int t = 0; t < 4; ++t) {
            testing::internal::CaptureStdout();
            tick(f, nullptr);
            const std::string out = testing::internal::GetCapturedStdout();
            std::string expected;
            // The test for a positive interval comes first because a remainder by 0 is undefined.
            if (interval > 0 && f.world->step_count % interval == 0) {
                char line[80];
                // The full hash comes before the shorter record's, each as 16 hex digits with
                // leading zeros. Both are taken after the tick, so the line describes the World as
                // the step left it.
                std::snprintf(line, sizeof line, "hash %lld %016llx %016llx\n",
                              static_cast<long long>(f.world->step_count),
                              static_cast<unsigned long long>(hash_record_full(*f.world)),
                              static_cast<unsigned long long>(hash_record(*f.world)));
                expected = line;
            }
            EXPECT_EQ(out, expected) << "step " << f.world->step_count;
        }
    }
    EXPECT_EQ(f.world->step_count, 8);
}

TEST(BattleRunTick, ListenerByKindOfFight)
{
    struct Case {
        const char* name;
        bool versus;
        bool seat0_fighter;
    };
    // The versus case also has a fighter of seat 0, which shows that the versus flag is looked at
    // first. The camera is used only when neither applies.
    for (const Case c : {Case{"versus", true, true}, Case{"seat 0's fighter", false, true},
                         Case{"no fighter of seat 0", false, false}}) {
        SCOPED_TRACE(c.name);
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        FightView view;
        // Three different values, none of them 0 or 2, so the camera's place cannot be taken for
        // the fixed versus place.
        view.current.camera.eye[0] = 7.0f;
        view.current.camera.eye[1] = 8.0f;
        view.current.camera.eye[2] = 9.0f;
        f.run.services.fight_view = &view;
        ASSERT_TRUE(f.start(1)) << f.error;
        f.run.vs = c.versus;
        // Moves the fighter to another seat but leaves it in the fight, so it is the seat and not
        // the slot that decides who is heard.
        if (!c.seat0_fighter)
            f.world->fighters[0].seat = 1;
        Audio audio;
        tick(f, &audio);
        // Points into the run's log, so it holds this tick's listener only until the next tick.
        const float* heard = f.run.tick_log.listener;
        float expected[3];
        if (c.versus) {
            // A versus fight is heard from this fixed point, wherever the fighters stand.
            expected[0] = 0.0f;
            expected[1] = 0.0f;
            expected[2] = 2.0f;
        } else if (c.seat0_fighter) {
            ASSERT_EQ(view.current.fighters[0].present, 1);
            // World positions are fixed-point numbers with 65536 to the unit, so 98304 becomes
            // 1.5. The listener is the position after the step.
            for (int i = 0; i < 3; ++i)
                expected[i] = float(f.world->fighters[0].position[i]) / 65536.0f;
        } else {
            for (int i = 0; i < 3; ++i)
                expected[i] = view.current.camera.eye[i];
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(heard[i], expected[i]) << i;
        f.run.vs = false;
    }
}

TEST(BattleRunTick, SilentFightStillReplacesTheNewestEntrant)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ASSERT_TRUE(f.start(1)) << f.error;
    // A pending entrant whose timer holds it over the step.
    f.world->battle_state.pending_entrant = 1;
    f.world->battle_state.entrant_timer = 100 * 65536;
    // A build number other than the slot's own, so the last check passes only if the tick has
    // replaced it. The missing kAudioStep shows that this does not depend on the sounds.
    f.run.loaded_builds[1] = 99;
    tick(f, nullptr);
    const Calls calls = calls_of(f.run.tick_log);
    EXPECT_NE(std::find(calls.begin(), calls.end(), kFighterReplacement), calls.end()) << call_names(calls);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), kAudioStep), calls.end()) << call_names(calls);
    EXPECT_EQ(f.run.loaded_builds[1], f.world->battle_state.slots[1].loadout_id);
}

// Once the recorded inputs run out the replay stands still, and each tick still adds
// its time to the steps span but no world-step sample.
TEST(BattleRunTick, ExhaustedReplayOnlyAddsItsSpan)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    start_replay(f, 2);
    testing::internal::CaptureStdout();
    tick(f, nullptr);
    tick(f, nullptr);
    testing::internal::GetCapturedStdout();
    // The two ticks above used up both recorded inputs, so the count must stay at this value.
    const std::int64_t step = f.world->step_count;
    for (int t = 0; t < 3; ++t) {
        const std::uint64_t span_before = perf_state().spans[kPerfSpanSteps];
        const std::size_t samples_before = perf_state().step_us.size();
        testing::internal::CaptureStdout();
        tick(f, nullptr);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(f.run.replay_log.finished);
        EXPECT_EQ(f.world->step_count, step);
        // The tick stops after finding no input: nothing is stepped, checked or drawn. The hurt
        // injection still comes first and the span is still closed.
        EXPECT_EQ(calls_of(f.run.tick_log), (Calls{kHurtInjection, kReplayInput, kStepSpan}));
        // The growth must equal the tick's own time exactly, so the span is added once and nothing
        // else is counted in it.
        EXPECT_EQ(perf_state().spans[kPerfSpanSteps] - span_before, f.run.tick_log.span_ns);
        EXPECT_EQ(perf_state().step_us.size(), samples_before);
    }
}

TEST(BattleRunTick, LiveTickAddsOneStepSample)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ASSERT_TRUE(f.start(1)) << f.error;
    const std::size_t before = perf_state().step_us.size();
    tick(f, nullptr);
    // Earlier ticks in the same process have added to this list too. Once it is past its limit a
    // new sample is not expected, and nothing is checked.
    if (before <= PerfState::kSampleLimit) {
        EXPECT_EQ(perf_state().step_us.size(), before + 1);
    }
}

TEST(BattleRunTick, OkPressInAReplayLeavesTalkAdvance)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    start_replay(f, 3);
    StepInput input = step_input_cleared();
    input.pads[0].pressed = 0x10;
    input.pads[0].held = 0xC0C0;
    testing::internal::CaptureStdout();
    tick(f, nullptr, input);
    testing::internal::GetCapturedStdout();
    // The live pad's press must not reach these flags, while the tick still takes its recorded
    // step, from count 0 to 1.
    EXPECT_FALSE(f.run.hud.bark.talk_advance);
    EXPECT_FALSE(f.run.hud.bark.hud_skip);
    EXPECT_EQ(f.world->step_count, 1);
}

TEST(BattleRunTick, SnapshotsFollowTheStep)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    FightView view;
    f.run.services.fight_view = &view;
    ASSERT_TRUE(f.start(1)) << f.error;
    // A copy by value, because the tick steps the World in place. battle_data is a shared pointer,
    // so the copy shares the fight's data.
    const World before = *f.world;
    tick(f, nullptr);
    for (int slot = 0; slot < World::kFighters; ++slot) {
        // Goes over unused slots as well, so present has to follow in_use both ways, in the
        // snapshot from before the step and in the one after it.
        EXPECT_EQ(view.previous.fighters[slot].present, before.fighters[slot].in_use) << slot;
        EXPECT_EQ(view.current.fighters[slot].present, f.world->fighters[slot].in_use) << slot;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view.previous.fighters[slot].position[i],
                      float(before.fighters[slot].position[i]) / 65536.0f);
            EXPECT_EQ(view.current.fighters[slot].position[i],
                      float(f.world->fighters[slot].position[i]) / 65536.0f);
        }
    }
    // The tick's copy of the last step gives its fight data back.
    ASSERT_TRUE(f.run.previous_world);
    // The copy outlives the tick. If it kept its shared pointer, the fight's data would stay alive
    // after the World let go of it.
    EXPECT_FALSE(f.run.previous_world->battle_data);
}

TEST(DevHurtInjection, EntriesDueAtTheComingStep)
{
    struct Case {
        const char* list;
        std::int32_t tally[2][2]; // [victim slot 0, 1][attacker slot 0, 1]
        const char* printed;
    };
    // An entry is step:slot:damage. With step_count at 4 the coming step is 5, so 5:1:30 applies
    // and 4:1:30 does not. Slots 6 and -1, the x and the short 5:1 are passed over, and the
    // entries after them still count. Two entries for one slot add up: 7 + 8 = 15.
    const Case cases[] = {
        {"5:1:30", {{0, 0}, {30, 0}}, "hurt step 5 slot 1 damage 30 controller -1 phase 4\n"},
        {"5:0:30", {{0, 30}, {0, 0}}, "hurt step 5 slot 0 damage 30 controller 0 phase 4\n"},
        {"4:1:30", {{0, 0}, {0, 0}}, ""},
        {"5:6:30,5:-1:30", {{0, 0}, {0, 0}}, ""},
        {"x,5:1:7", {{0, 0}, {7, 0}}, "hurt step 5 slot 1 damage 7 controller -1 phase 4\n"},
        {"5:1:7,5:1:8,",
         {{0, 0}, {15, 0}},
         "hurt step 5 slot 1 damage 7 controller -1 phase 4\nhurt step 5 slot 1 damage 8 controller -1 phase "
         "4\n"},
        {"5:1", {{0, 0}, {0, 0}}, ""},
        {"", {{0, 0}, {0, 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto world = std::make_unique<World>();
        world->battle_data = std::make_shared<BattleData>();
        world->step_count = 4;
        world->battle_phase = 4;
        // The seats are what the printed line gives as controller: 0 for slot 0 and -1 for slot 1.
        // The damage is booked under the other slot, so slot 1 is hurt by slot 0 and slot 0 by
        // slot 1.
        world->fighters[0].seat = 0;
        world->fighters[1].seat = -1;
        testing::internal::CaptureStdout();
        hurt_injection_apply(*world, c.list);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        for (int victim = 0; victim < 2; ++victim) {
            for (int attacker = 0; attacker < 2; ++attacker)
                EXPECT_EQ(world->fighters[victim].combat.damage_tally[attacker], c.tally[victim][attacker])
                    << victim << " " << attacker;
        }
    }

    auto world = std::make_unique<World>();
    world->step_count = 4;
    // The entry is due at the coming step, as in the first case, but the World has no battle_data
    // and nothing is booked.
    hurt_injection_apply(*world, "5:1:30");
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0); // no fight data
}

TEST(StageAnimPhases, AdvanceWrapsAndBlinks)
{
    StageAnimState state;
    // One advance from the starting state adds 0.00025 to the angle and the first scroll, twice
    // that to the second, and takes 0.01 from the blink. previous_angle keeps the angle from
    // before.
    stage_anim_phases_advance(state);
    EXPECT_FLOAT_EQ(state.angle, 0.00025f);
    EXPECT_FLOAT_EQ(state.previous_angle, 0.0f);
    EXPECT_FLOAT_EQ(state.blink, 0.99f);
    EXPECT_FLOAT_EQ(state.scroll[0], 0.00025f);
    EXPECT_FLOAT_EQ(state.scroll[1], 0.0005f);
    EXPECT_EQ(state.refresh, 1);

    // Over a full turn both angles shift, so the blend between them stays small.
    state.angle = 6.2830f;
    state.blink = 0.005f;
    state.refresh = 0;
    stage_anim_phases_advance(state);
    EXPECT_LT(state.angle, 0.001f);
    EXPECT_LT(state.previous_angle, 0.0f);
    // Floats near 6.28 lie about 0.0000005 apart, so the small step does not come back exactly and
    // needs a tolerance.
    EXPECT_NEAR(state.angle - state.previous_angle, 0.00025f, 1e-5f);
    EXPECT_FLOAT_EQ(state.blink, 1.0f);
    EXPECT_EQ(state.refresh, 1);
}

// 600:3 restarts the fight each time its clock reaches 600, three times over the run and
// never again; a clock short of it or a single number does nothing.
TEST(BattleLoopRestart, RestartsAtTheClockAtMostLoopsTimes)
{
    struct Case {
        const char* name;
        SwitchPair loop;
        std::int32_t clock;
        std::int32_t restarts;
    };
    const Case cases[] = {
        {"600:3 at 600", parse_switch_pair("600:3"), 600, 3},
        {"600:3 at 599", parse_switch_pair("600:3"), 599, 0},
        {"600 alone", parse_switch_pair("600"), 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        ASSERT_TRUE(f.start(1)) << f.error;
        int restarts = 0;
        // Five rounds against a limit of three: the clock is right in the last two as well, and
        // they must not restart the fight.
        for (int round = 0; round < 5; ++round) {
            // Set again in each round, because a restart begins the fight anew.
            f.world->battle_state.ticks = c.clock;
            const std::int32_t before = f.run.loop_count;
            testing::internal::CaptureStdout();
            battle_loop_restart(f.run, *f.world, c.loop);
            testing::internal::GetCapturedStdout();
            restarts += f.run.loop_count - before;
            EXPECT_TRUE(f.run.active);
        }
        EXPECT_EQ(restarts, c.restarts);
        // loop_count lasts through the restarts. If a restart cleared it, the limit would never be
        // reached.
        EXPECT_EQ(f.run.loop_count, c.restarts);
    }
}

} // namespace

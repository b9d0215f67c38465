/*
 * Checks one effects step from the outside: which passes fx_step_update_with calls, in which
 * order, and what state it leaves. The passes are replaced by functions that write a line to a
 * shared list, so a test compares that list with the expected one. Events are gathered on even and
 * odd steps alike, but they are handled, and the twelve passes run, on odd steps only. Further
 * tests cover the trace output, the parsing of the switches, the test spawner that they control,
 * the overlay seat and the handle check before a matrix is set.
 */
#include "battle/effects/effects_updates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fighter_motion_markers.h"
#include "battle/effects/fx_passes.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "battle/sound/sound_test_worlds.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

// What the recording passes saw, in order.
std::vector<std::string>& fx_step_calls()
{
    // The passes capture nothing, so what they record goes into this one list; FxStepRig empties
    // it, which means a second rig wipes the record of the first.
    static std::vector<std::string> calls;
    return calls;
}

void fx_step_note(const std::string& call)
{
    fx_step_calls().push_back(call);
}

struct FxStepSpawn {
    std::int32_t set = 0;
    Vec3f position;
    std::int64_t update = 0;
};

std::vector<FxStepSpawn>& fx_step_spawns()
{
    static std::vector<FxStepSpawn> spawns;
    return spawns;
}

// Passes that only record; the combat and stage handlers print a line too, so a trace shows
// whether its line came first.
FxPasses fx_step_recorders()
{
    FxPasses p{};
    p.shot_models_build = [](FxState&, const World&) { fx_step_note("shot_models_build"); };
    p.bubbles_capture = [](FxState&, const World&) { fx_step_note("bubbles_capture"); };
    p.combat_event = [](FxState&, const World&, const CombatEvent& e) {
        fx_step_note("combat " + std::to_string(e.kind) + " " + std::to_string(e.value));
        std::printf("handled combat %d\n", e.value);
    };
    p.stage_event = [](FxState&, const World&, const StageEvent& e) {
        fx_step_note("stage " + std::to_string(e.a));
    };
    p.stage_event_late = [](FxState&, const StageEvent& e) {
        fx_step_note("stage_late " + std::to_string(e.a));
    };
    p.start_effect_set = [](EmitterSystem&, std::int32_t set, const Vec3f& at,
                            const Vec3f&) -> EmitterHandle {
        fx_step_note("start_effect_set " + std::to_string(set));
        fx_step_spawns().push_back(FxStepSpawn{set, at, 0});
        // No emitter exists behind a recorded start, yet set_matrix is still called afterwards,
        // and the expected lists of the spawner tests include it.
        return kNoEmitter;
    };
    p.sprite_start = [](FxState&, std::int32_t kind, const Vec3f&, float) {
        fx_step_note("sprite_start " + std::to_string(kind));
    };
    p.set_matrix = [](EmitterSystem&, EmitterHandle, const Mat4&) { fx_step_note("set_matrix"); };
    p.overlay_add = [](FxState&, std::int32_t count, std::uint32_t queue, float, float) {
        fx_step_note("overlay " + std::to_string(queue) + " " + std::to_string(count));
    };
    p.fighter_fx = [](FxState&, const World&) { fx_step_note("fighter_fx_update"); };
    p.lamp_glows = [](FxState&, const World&) { fx_step_note("lamp_glows_update"); };
    p.part_breaks = [](FxState&, const World&) { fx_step_note("break_fx_update"); };
    p.follow = [](FxState&, const World&) { fx_step_note("fx_follow_update"); };
    p.decals = [](FxState&, const World&) { fx_step_note("decal_spawn"); };
    p.bubbles = [](FxState&, const World&) { fx_step_note("bubbles_update"); };
    p.debris = [](FxState&) { fx_step_note("debris_update"); };
    p.sprites = [](FxState&) { fx_step_note("fx_sprites_update"); };
    p.craft_and_props = [](FxState&, const World&) { fx_step_note("craft_and_props_update"); };
    p.trails_age = [](FxState&) { fx_step_note("fx_trails_age"); };
    p.screen_overlays = [](FxState&) { fx_step_note("screen_overlays_update"); };
    p.emitters = [](EmitterSystem&) { fx_step_note("emitter_system_update"); };
    return p;
}

// The tail of the list for a step that updates; fx_step_with_passes puts the step's events in
// front.
const std::vector<std::string> kFxStepPasses = {
    "fighter_fx_update",
    "lamp_glows_update",
    "break_fx_update",
    "fx_follow_update",
    "decal_spawn",
    "bubbles_update",
    "debris_update",
    "fx_sprites_update",
    "craft_and_props_update",
    "fx_trails_age",
    "screen_overlays_update",
    "emitter_system_update",
};

// A reset effects state with switches of its own (never the environment's), a World pair at
// step 1 and the recording passes.
struct FxStepRig {
    std::unique_ptr<FxState> fx = effects_state_create();
    sound_test::WorldPair worlds;
    FxPasses passes = fx_step_recorders();

    explicit FxStepRig(const char* fx_switch = nullptr, const char* trace = nullptr)
    {
        // The switches are set after the reset and come marked as read, so the step does not go to
        // the environment for them.
        fx_reset(*fx, 0, 0);
        fx->switches = fx_switches_parse(fx_switch, trace);
        fx_step_calls().clear();
        fx_step_spawns().clear();
        worlds.after->stage.shake_seat = -1;
    }

    World& world() { return *worlds.after; }
    void at_step(std::int64_t step) { worlds.after->step_count = step; }
    void step() { fx_step_update_with(*fx, *worlds.before, *worlds.after, passes); }
    void add_stage_event(std::int32_t a)
    {
        // Appends at event_count, which must still be below StageState::kEvents.
        StageState& s = worlds.after->stage;
        StageEvent& e = s.events[s.event_count++];
        e = StageEvent{};
        e.kind = 2;
        e.a = a;
    }
    // The next step: its own events only.
    void next()
    {
        worlds.next_step();
        // The new step would otherwise hand over the old stage events again.
        worlds.after->stage.event_count = 0;
    }
};

std::vector<std::string> fx_step_with_passes(std::vector<std::string> head)
{
    head.insert(head.end(), kFxStepPasses.begin(), kFxStepPasses.end());
    return head;
}

TEST(FxStepUpdate, OddStepRunsEventsThenTheTwelvePassesInOrder)
{
    FxStepRig rig;
    rig.at_step(7);
    rig.worlds.add_event(CombatEvent::kImpact, 0, 11);
    rig.worlds.add_event(CombatEvent::kHit, 1, 12);
    rig.add_stage_event(21);
    rig.add_stage_event(22);
    // Leftovers of an earlier update: the lamp and the models must be gone afterwards, and the
    // step counter back at 0.
    rig.fx->lamps[2].on = true;
    rig.fx->models.resize(3);
    rig.fx->steps_since_update = 1;
    rig.step();
    // Combat events come before stage events, and the late handler runs right after the early one
    // for the same event, not after the whole batch.
    EXPECT_EQ(fx_step_calls(),
              fx_step_with_passes({"shot_models_build", "bubbles_capture", "combat 0 11", "combat 2 12",
                                   "stage 21", "stage_late 21", "stage 22", "stage_late 22"}));
    EXPECT_FALSE(rig.fx->lamps[2].on);
    EXPECT_TRUE(rig.fx->models.empty());
    EXPECT_EQ(rig.fx->steps_since_update, 0);
    EXPECT_EQ(rig.fx->update_count, 1);
    EXPECT_TRUE(rig.fx->pending_combat_events.empty());
    EXPECT_TRUE(rig.fx->pending_stage_events.empty());
}

TEST(FxStepUpdate, EvenStepOnlyGathers)
{
    FxStepRig rig;
    rig.at_step(4);
    rig.worlds.add_event(CombatEvent::kMuzzle, 0, 5);
    rig.add_stage_event(9);
    // Lamp and models must survive an even step: they are what the last update left, and the next
    // update clears them.
    rig.fx->lamps[0].on = true;
    rig.fx->models.resize(1);
    rig.step();
    EXPECT_EQ(fx_step_calls(), (std::vector<std::string>{"shot_models_build", "bubbles_capture"}));
    EXPECT_TRUE(rig.fx->lamps[0].on);
    EXPECT_EQ(rig.fx->models.size(), 1u);
    EXPECT_EQ(rig.fx->steps_since_update, 1);
    EXPECT_EQ(rig.fx->update_count, 0);
    EXPECT_EQ(rig.fx->pending_combat_events.size(), 1u);
    EXPECT_EQ(rig.fx->pending_stage_events.size(), 1u);
}

TEST(FxStepUpdate, EventsOfAnEvenThenAnOddStepAreHandledInOneUpdate)
{
    FxStepRig rig;
    rig.at_step(2);
    rig.worlds.add_event(CombatEvent::kImpact, 0, 1);
    rig.add_stage_event(31);
    rig.step();
    rig.next();
    rig.worlds.add_event(CombatEvent::kImpact, 0, 2);
    rig.add_stage_event(32);
    rig.step();
    // shot_models_build and bubbles_capture run on both steps; the events of step 2 are handled
    // ahead of those of step 3, and the twelve passes run once.
    EXPECT_EQ(fx_step_calls(),
              fx_step_with_passes({"shot_models_build", "bubbles_capture", "shot_models_build",
                                   "bubbles_capture", "combat 0 1", "combat 0 2", "stage 31", "stage_late 31",
                                   "stage 32", "stage_late 32"}));
    EXPECT_EQ(rig.fx->update_count, 1);
    EXPECT_EQ(rig.fx->steps_since_update, 0);
}

TEST(FxStepUpdate, WithoutBattleDataNoCombatEventsButStageEvents)
{
    FxStepRig rig;
    // Combat events are not handled without BattleData, while stage events do not depend on it.
    rig.world().battle_data.reset();
    rig.at_step(1);
    rig.worlds.add_event(CombatEvent::kImpact, 0, 1);
    rig.add_stage_event(41);
    rig.step();
    EXPECT_EQ(fx_step_calls(),
              fx_step_with_passes({"shot_models_build", "bubbles_capture", "stage 41", "stage_late 41"}));
}

TEST(FxStepUpdate, FootMarkersCollectUntilTheFighterPassClearsThem)
{
    FxStepRig rig;
    FighterSlot& f = rig.worlds.place(0, 0);
    f.loadout_id = 7;
    f.grounded = 1;
    f.move_state = 0;
    sound_test::add_contact_model(*rig.worlds.data, 7);
    sound_test::cross_key(f, 12);
    // An even step, so the fighter pass that clears the markers does not run.
    rig.at_step(2);
    const std::uint32_t mask = fighter_motion_markers(rig.world(), rig.worlds.before->fighters[0], f);
    // A zero mask would make the comparison below hold without any marker gathered.
    ASSERT_NE(mask, 0u);
    // A bit set beforehand must survive: new markers are or-ed in.
    rig.fx->fighters[0].contact_bits = 0x100;
    rig.step();
    EXPECT_EQ(rig.fx->fighters[0].contact_bits, std::int32_t(0x100 | mask));
    EXPECT_EQ(rig.fx->fighters[1].contact_bits, 0);
}

TEST(FxStepUpdate, TraceLinesComeBeforeTheirEffects)
{
    FxStepRig rig(nullptr, "");
    rig.at_step(5);
    rig.worlds.add_event(CombatEvent::kImpact, 3, 40);
    rig.world().combat.events[0].effect = 6;
    // A hit has no trace line, so only the handler's own line shows for it.
    rig.worlds.add_event(CombatEvent::kHit, 1, 41);
    rig.worlds.add_event(CombatEvent::kMuzzle, 2, 42);
    rig.world().combat.events[2].effect = -1;
    testing::internal::CaptureStdout();
    rig.step();
    const std::string out = testing::internal::GetCapturedStdout();
    // The update line gives the number before it is counted up, so the first update is 0, and it
    // comes after the events.
    EXPECT_EQ(out, "fx step 5 combat impact slot 3 value 40 effect 6\n"
                   "handled combat 40\n"
                   "handled combat 41\n"
                   "fx step 5 combat muzzle slot 2 value 42 effect -1\n"
                   "handled combat 42\n"
                   "fx update 0: 0 emitters, 0 billboards\n");
}

// Four steps of a fight with the trace on: what a developer reads.
TEST(FxStepUpdate, TraceGolden)
{
    FxStepRig rig(nullptr, "1");
    rig.passes.combat_event = [](FxState&, const World&, const CombatEvent&) {};
    rig.at_step(10);
    // Gathered at step 10 and handled at step 11: the trace names the step of the update, not that
    // of the event.
    rig.worlds.add_event(CombatEvent::kMuzzle, 0, 1);
    testing::internal::CaptureStdout();
    rig.step();
    rig.next();
    rig.worlds.add_event(CombatEvent::kImpact, 4, 2);
    rig.step();
    rig.next();
    // The recording emitter pass leaves the pool alone, so both marks last until the update of
    // step 13 counts 2.
    rig.fx->emitter_system.pool[3].active = true;
    rig.fx->emitter_system.pool[100].active = true;
    rig.step();
    rig.next();
    rig.worlds.add_event(CombatEvent::kDestroyed, 4, 3);
    rig.step();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "fx step 11 combat muzzle slot 0 value 1 effect 0\n"
                   "fx step 11 combat impact slot 4 value 2 effect 0\n"
                   "fx update 0: 0 emitters, 0 billboards\n"
                   "fx update 1: 2 emitters, 0 billboards\n");
}

TEST(FxStepUpdate, NoTraceWithoutTheSwitch)
{
    FxStepRig rig;
    rig.at_step(1);
    rig.worlds.add_event(CombatEvent::kImpact, 0, 1);
    rig.passes.combat_event = [](FxState&, const World&, const CombatEvent&) {};
    testing::internal::CaptureStdout();
    rig.step();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(FxSwitches, EnvironmentParse)
{
    struct Case {
        const char* fx;
        bool spawner;
        std::int32_t set, period;
        float distance, scale;
        bool seat_forced;
        std::int32_t seat;
    };
    // The fields are set, period, distance, scale and seat, with -1, 45, 8, 1 and -1 when not
    // given. Reading stops at the first field that fails, so "6,x,2" keeps distance 8 although the
    // 2 could be read, and a space before a comma also ends it. A seat counts only when the set is
    // negative, and a number too large for 32 bits becomes 2147483647.
    const Case cases[] = {
        {nullptr, false, -1, 45, 8.0f, 1.0f, false, -1},
        {"5,1,8,1", true, 5, 1, 8.0f, 1.0f, false, -1},
        {"5,2,8,1", true, 5, 2, 8.0f, 1.0f, false, -1},
        {"7", true, 7, 45, 8.0f, 1.0f, false, -1},
        {"7,10", true, 7, 10, 8.0f, 1.0f, false, -1},
        {"3,20,2.5,0.75", true, 3, 20, 2.5f, 0.75f, false, -1},
        {"-1,45,8,1,2", true, -1, 45, 8.0f, 1.0f, true, 2},
        {"3,45,8,1,2", true, 3, 45, 8.0f, 1.0f, false, -1},
        {"-2,9,1.5,2,0", true, -2, 9, 1.5f, 2.0f, true, 0},
        {"-1,45,8,1", true, -1, 45, 8.0f, 1.0f, false, -1},
        {" 4, 6, 3.5, 2", true, 4, 6, 3.5f, 2.0f, false, -1},
        {"4 ,6", true, 4, 45, 8.0f, 1.0f, false, -1},
        {"x", true, -1, 45, 8.0f, 1.0f, false, -1},
        {"", true, -1, 45, 8.0f, 1.0f, false, -1},
        {"6,x,2", true, 6, 45, 8.0f, 1.0f, false, -1},
        {"+6,-3,-2.5e1,1e-1", true, 6, -3, -25.0f, 0.1f, false, -1},
        {"99999999999,1", true, 2147483647, 1, 8.0f, 1.0f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fx == nullptr ? "unset" : c.fx);
        const FxSwitches s = fx_switches_parse(c.fx, nullptr);
        EXPECT_TRUE(s.read);
        EXPECT_FALSE(s.trace);
        EXPECT_EQ(s.spawner, c.spawner);
        EXPECT_EQ(s.set, c.set);
        EXPECT_EQ(s.period, c.period);
        EXPECT_FLOAT_EQ(s.distance, c.distance);
        EXPECT_FLOAT_EQ(s.scale, c.scale);
        EXPECT_EQ(s.seat_forced, c.seat_forced);
        EXPECT_EQ(s.seat, c.seat);
    }
    // The trace depends on the value being present, not on what it says: even "0" turns it on.
    EXPECT_TRUE(fx_switches_parse(nullptr, "").trace);
    EXPECT_TRUE(fx_switches_parse(nullptr, "0").trace);
}

// The updates (numbers) on which the spawner started something in 100 updates.
std::vector<std::int64_t> fx_step_spawn_updates(const char* value)
{
    FxStepRig rig(value);
    std::vector<std::int64_t> updates;
    for (int u = 0; u < 100; ++u) {
        // Odd steps only, so every turn of the loop is one update and u is its number.
        rig.at_step(2 * u + 1);
        const std::size_t before = fx_step_calls().size();
        rig.step();
        for (std::size_t i = before; i < fx_step_calls().size(); ++i) {
            const std::string& call = fx_step_calls()[i];
            // One start is enough to note the update; a burst alone would give 15 matching lines.
            if (call.rfind("start_effect_set", 0) == 0 || call.rfind("overlay 0", 0) == 0) {
                updates.push_back(u);
                break;
            }
        }
    }
    return updates;
}

TEST(FxStepUpdate, SpawnerPeriods)
{
    // The spawner starts when the update number modulo the period is 1. With 45 that is 1, 46 and
    // 91; with 2 the odd updates; with 1 the remainder is 0, so nothing starts.
    EXPECT_EQ(fx_step_spawn_updates(nullptr), (std::vector<std::int64_t>{}));
    EXPECT_EQ(fx_step_spawn_updates("5,1,8,1"), (std::vector<std::int64_t>{}));
    std::vector<std::int64_t> odd;
    for (int u = 1; u < 100; u += 2)
        odd.push_back(u);
    EXPECT_EQ(fx_step_spawn_updates("5,2,8,1"), odd);
    EXPECT_EQ(fx_step_spawn_updates("7"), (std::vector<std::int64_t>{1, 46, 91}));
    EXPECT_EQ(fx_step_spawn_updates("x"), (std::vector<std::int64_t>{1, 46, 91}))
        << "the default overlay burst";
    // Periods of 0 and below start nothing: 0 cannot divide, and 1 % -3 is 1 in C++, so a negative
    // one would pass the remainder rule.
    EXPECT_EQ(fx_step_spawn_updates("5,0,8,1"), (std::vector<std::int64_t>{}));
    EXPECT_EQ(fx_step_spawn_updates("5,-3,8,1"), (std::vector<std::int64_t>{}));
}

TEST(FxStepUpdate, SpawnPointAlongTheYaw)
{
    struct Case {
        const char* name;
        bool fighter;
        // A full turn is 2^32, so 0x40000000 is a quarter. Yaw 0 looks along the simulation's +z,
        // drawn as -z: -3 - 8 = -11. The quarter turn looks along +x: 2 + 8 = 10, and the half
        // turn gives -3 + 2 = -1. The point is also raised by 1.
        std::int32_t yaw;
        float distance;
        Vec3f want;
    };
    // Fighter 0 at (2, 1, 3) in 16.16, drawn at (2, 1, -3); the camera at (-4, 0, 5), drawn at
    // (-4, 0, -5).
    const Case cases[] = {
        {"fighter yaw 0", true, 0, 8.0f, Vec3f{2.0f, 2.0f, -11.0f}},
        {"fighter quarter turn", true, 0x40000000, 8.0f, Vec3f{10.0f, 2.0f, -3.0f}},
        {"fighter half turn", true, std::int32_t(0x80000000u), 2.0f, Vec3f{2.0f, 2.0f, -1.0f}},
        {"camera yaw 0", false, 0, 8.0f, Vec3f{-4.0f, 1.0f, -13.0f}},
        {"camera quarter turn", false, 0x40000000, 8.0f, Vec3f{4.0f, 1.0f, -5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string value = "7,45," + std::to_string(c.distance) + ",1";
        FxStepRig rig(value.c_str());
        rig.fx->tables.effect_sets.resize(8);
        rig.fx->tables.effect_sets[7].sprites = {3, 4};
        // With no fighter placed in slot 0 the spawner falls back on the camera. The camera is
        // placed in the fighter cases too, so using the wrong one would show.
        if (c.fighter) {
            FighterSlot& f = rig.worlds.place(0, 0, 2 * 65536);
            f.position[1] = 65536;
            f.position[2] = 3 * 65536;
            f.heading = std::uint32_t(c.yaw);
        }
        rig.world().camera.x = -4 * 65536;
        rig.world().camera.z = 5 * 65536;
        rig.world().camera.yaw = c.yaw;
        // Update 1 is due with a period of 45, so one step is enough.
        rig.fx->update_count = 1;
        // 5 is the last lamp, so the index must wrap to 0 after it.
        rig.fx->lamp_next = 5;
        rig.at_step(3);
        rig.step();
        ASSERT_EQ(fx_step_spawns().size(), 1u);
        const Vec3f at = fx_step_spawns()[0].position;
        EXPECT_NEAR(at.x, c.want.x, 1e-4f);
        EXPECT_NEAR(at.y, c.want.y, 1e-4f);
        EXPECT_NEAR(at.z, c.want.z, 1e-4f);
        const FxLamp& lamp = rig.fx->lamps[5];
        EXPECT_TRUE(lamp.on);
        EXPECT_EQ(lamp.colour, 0xFFFF8000u);
        EXPECT_EQ(lamp.radius, 12.0f);
        EXPECT_EQ(lamp.position, at);
        EXPECT_EQ(rig.fx->lamp_next, 0);
        // The spawner runs before the twelve passes and starts the sprites of its set between the
        // emitters and their matrix.
        const std::vector<std::string> want =
            fx_step_with_passes({"shot_models_build", "bubbles_capture", "start_effect_set 7",
                                 "sprite_start 3", "sprite_start 4", "set_matrix"});
        EXPECT_EQ(fx_step_calls(), want);
    }
}

TEST(FxStepUpdate, SpawnedSetOutsideTheTablesStillLightsTheLamp)
{
    FxStepRig rig("12,2,8,1");
    // 3 % 2 = 1, so the spawner is due. Set 12 is not in the tables and has no sprites to start,
    // but the start, the matrix and the lamp do not depend on that.
    rig.fx->update_count = 3;
    rig.at_step(1);
    rig.step();
    EXPECT_EQ(fx_step_calls(), fx_step_with_passes({"shot_models_build", "bubbles_capture",
                                                    "start_effect_set 12", "set_matrix"}));
    EXPECT_TRUE(rig.fx->lamps[0].on);
}

TEST(FxStepUpdate, OverlayBurstOfFifteenPairs)
{
    FxStepRig rig("-1,45,8,1");
    rig.fx->update_count = 1;
    rig.at_step(1);
    rig.step();
    int noise = 0;
    int lines = 0;
    for (const std::string& call : fx_step_calls()) {
        int queue = -1;
        int count = 0;
        if (std::sscanf(call.c_str(), "overlay %d %d", &queue, &count) != 2)
            continue;
        if (queue == 0) {
            ++noise;
            EXPECT_TRUE(count >= 1 && count <= 30) << call;
        } else {
            ++lines;
            EXPECT_EQ(queue, 1);
            EXPECT_TRUE(count >= 1 && count <= 3) << call;
        }
    }
    EXPECT_EQ(noise, 15);
    EXPECT_EQ(lines, 15);
    EXPECT_FALSE(rig.fx->lamps[0].on) << "a burst lights no lamp";
    // 15 times five draws.
    FxRandom stream;
    // Replays the stream from state 0: the recording passes draw nothing, so the burst alone must
    // have used up 75 numbers. One draw more or less would shift the random values of whatever
    // draws next.
    stream.state = 0;
    for (int i = 0; i < 75; ++i)
        fx_rand(stream);
    EXPECT_EQ(rig.fx->random.state, stream.state);
}

TEST(FxStepUpdate, OverlaySeat)
{
    struct Case {
        const char* fx;
        std::int32_t seat;
    };
    // A forced seat counts only with a negative set; in the other cases the stage's shake_seat of
    // 3 is used.
    const Case cases[] = {{nullptr, 3}, {"-1,45,8,1,2", 2}, {"3,45,8,1,2", 3}, {"-1,45,8,1", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fx == nullptr ? "unset" : c.fx);
        FxStepRig rig(c.fx);
        rig.world().stage.shake_seat = 3;
        // Steps 2 to 5 cover even and odd ones: the seat is set on both.
        for (int s = 2; s < 6; ++s) {
            rig.at_step(s);
            rig.step();
            EXPECT_EQ(rig.fx->overlay_seat, c.seat) << "step " << s;
        }
    }
}

TEST(FxStepUpdate, SwitchesAreReadAtTheFirstStepOnly)
{
    std::unique_ptr<FxState> fx = effects_state_create();
    fx_reset(*fx, 0, 0);
    sound_test::WorldPair worlds;
    EXPECT_FALSE(fx->switches.read);
    fx_overlay_seat_update(*fx, *worlds.after);
    EXPECT_TRUE(fx->switches.read);
    // Written over the values just read; a second reading would replace them.
    fx->switches.seat_forced = true;
    fx->switches.seat = 5;
    fx_overlay_seat_update(*fx, *worlds.after);
    EXPECT_EQ(fx->overlay_seat, 5) << "not read again";
}

TEST(EmitterHandleOps, SetMatrixOnlyThroughAValidHandle)
{
    std::unique_ptr<FxState> fx = effects_state_create();
    EmitterSystem& system = fx->emitter_system;
    system.pool[4].active = true;
    system.pool[4].serial = 9;
    Mat4 m = kMat4Identity;
    m[12] = 3.0f;
    const EmitterHandle good = (std::int64_t{9} << 32) | 4;
    emitter_set_matrix(system, kNoEmitter, m);
    // The right slot with an old serial, then the right serial with another slot: neither may
    // reach slot 4.
    emitter_set_matrix(system, (std::int64_t{8} << 32) | 4, m);
    emitter_set_matrix(system, (std::int64_t{9} << 32) | 144, m);
    EXPECT_EQ(system.pool[4].matrix, kMat4Identity);
    emitter_set_matrix(system, good, m);
    EXPECT_EQ(system.pool[4].matrix, m);
    // The serial still matches, but an emitter that is not active is not handed out.
    system.pool[4].active = false;
    EXPECT_EQ(emitter_get(system, good), nullptr);
}

} // namespace

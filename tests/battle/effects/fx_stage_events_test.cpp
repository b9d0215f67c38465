/*
 * Feeds stage events to fx_stage_event and fx_stage_event_late, runs craft_and_props_update on the
 * result, and checks which emitter sets, sprites, overlays, lamps and followers come out.
 * StageStartRecorder takes the place of the emitter-set start, so handles point at pool slots
 * filled by hand and no particles run. Worlds hold the craft in fixed point, while expected
 * positions are in draw space, with z negated. Slots are handed out in start order, so many tests
 * name a slot by counting the starts made before it.
 */
#include "battle/effects/fx_stage_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/effects/emitter_handles.h"
#include "battle/effects/fx_craft_points.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "battle/scene/scene_services.h"
#include "world/stage/stage_props.h"
#include "world/support/world_builder.h"

namespace {

struct StageStart {
    std::int32_t set;
    Vec3f position;
    Vec3f previous;
};

// Stands in for the emitter system: every start takes the next pool slot as a running
// emitter that has released a particle, or none once the test says the pool is full.
struct StageStartRecorder {
    std::vector<StageStart> starts;
    std::int32_t next_slot = 0;
    bool full = false;

    EmitterSetStart start()
    {
        // The function holds a pointer to this recorder, so the recorder must stay alive and in
        // place while it is used. Functions from several start() calls share starts and next_slot,
        // so slot numbers keep counting up across events.
        return [this](EmitterSystem& system, std::int32_t set, const Vec3f& position, const Vec3f& previous) {
            starts.push_back({set, position, previous});
            // The request is already recorded here, so a refused start still adds to starts; the
            // follower test counts on that.
            if (full || next_slot >= EmitterSystem::kEmitters)
                return kNoEmitter;
            const std::int32_t slot = next_slot++;
            Emitter& e = system.pool[slot];
            e.active = true;
            e.state = 3;
            e.serial = 100 + slot;
            // The serial sits above the slot in the handle, and the offset of 100 keeps the two
            // numbers apart: slot 5 gives serial 105.
            return (EmitterHandle(e.serial) << 32) | EmitterHandle(slot);
        };
    }
};

std::unique_ptr<FxState> stage_fx()
{
    std::unique_ptr<FxState> fx = effects_state_create();
    fx_reset(*fx, 2, 0);
    return fx;
}

void stage_expect_vec(const Vec3f& got, const Vec3f& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

constexpr std::int32_t kStageOne = 65536;

// The craft turned a quarter about y in the simulation's space and standing at (4, 0, 8).
void stage_turned_craft(WorldBuilder& b)
{
    // With these axes a local point (x, y, z) lands at (z + 4, y, 8 - x) in the simulation's
    // space, and at (z + 4, y, x - 8) once drawn.
    SupplyCraft& craft = b.stage().craft;
    craft.rotation[0][2] = -kStageOne; // x axis (0, 0, -1)
    craft.rotation[1][1] = kStageOne;  // y axis (0, 1, 0)
    craft.rotation[2][0] = kStageOne;  // z axis (1, 0, 0)
    craft.frame_position[0] = 4 * kStageOne;
    craft.frame_position[2] = 8 * kStageOne;
}

// The turned craft's fight with stage event 4 handled in the front end's state 10: the
// craft points' and families' emitters started.
struct CraftPointsStarted {
    // Tests bind these three members by position with a structured binding, so their order
    // matters.
    std::unique_ptr<FxState> fx = stage_fx();
    StageStartRecorder recorder;
    std::unique_ptr<World> world;

    CraftPointsStarted()
    {
        WorldBuilder b;
        stage_turned_craft(b);
        const StageEvent four = b.stage_event(4);
        world = b.build();
        // State 10 with a craft that is not held lets the families start too: two craft points in
        // slots 0 and 1, then 17 family members in slots 2 to 18.
        world->battle_state.front_end_state = 10;
        fx_stage_event(*fx, *world, four, recorder.start());
    }
};

TEST(FxStageEvents, EffectSixtyThreeStopsTheCraftAndStartsTheSetsSprites)
{
    // Set 5 is the control: its sprites start as well, but the craft's emitters keep running in
    // state 3.
    for (const std::int32_t set : {63, 5}) {
        std::unique_ptr<FxState> fx = stage_fx();
        fx->tables.effect_sets.resize(64);
        fx->tables.effect_sets[std::size_t(set)].sprites = {1, 0};
        fx->tables.sprite_kinds.resize(2);
        StageStartRecorder recorder;
        const EmitterSetStart start = recorder.start();
        for (int p = 0; p < 6; ++p)
            fx->craft.craft_emitters[p] = start(fx->emitter_system, 46, Vec3f{}, Vec3f{});
        WorldBuilder b;
        StageEvent& e = b.stage_event(2);
        e.a = set;
        e.position[0] = kStageOne;
        e.position[2] = 2 * kStageOne;
        const std::unique_ptr<World> world = b.build();
        fx_stage_event(*fx, *world, e, start);
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(fx->emitter_system.pool[p].state, set == 63 ? 6u : 3u) << set << " " << p;
        EXPECT_TRUE(fx->sprites[0].active);
        EXPECT_EQ(fx->sprites[0].kind, 1);
        EXPECT_EQ(fx->sprites[1].kind, 0);
        EXPECT_EQ(fx->sprites[0].matrix[12], 1.0f);
        EXPECT_EQ(fx->sprites[0].matrix[14], -2.0f);
    }
}

TEST(FxStageEvents, TypeThreeQueuesAnOverlayFromItsFixedValues)
{
    std::unique_ptr<FxState> fx = stage_fx();
    WorldBuilder b;
    StageEvent& e = b.stage_event(3);
    e.a = 12;
    e.b = 1;
    e.d = 100 * kStageOne + kStageOne / 2;
    e.e = 3 * kStageOne / 4;
    const std::unique_ptr<World> world = b.build();
    fx_stage_event(*fx, *world, e);
    // b picks the queue. d is 100.5 in fixed point and is queued 10 higher, at 110.5; e is 49152 /
    // 65536 = 0.75.
    EXPECT_EQ(fx->overlay_queues[1][0], (OverlayEntry{110.5f, 12, 0.75f}));
}

TEST(FxStageEvents, TheCraftGroupsStartOnTheTurnedCraftsPoints)
{
    std::unique_ptr<FxState> fx = stage_fx();
    StageStartRecorder recorder;
    WorldBuilder b;
    stage_turned_craft(b);
    const StageEvent four = b.stage_event(4);
    const StageEvent five = b.stage_event(5);
    const StageEvent six = b.stage_event(6);
    const std::unique_ptr<World> world = b.build();

    fx_stage_event(*fx, *world, four, recorder.start());
    ASSERT_EQ(recorder.starts.size(), 2u);
    EXPECT_EQ(recorder.starts[0].set, 46);
    EXPECT_EQ(recorder.starts[1].set, 46);
    // Offset (-1.65, 0.14, -6.12): mirrored, turned and moved by hand.
    stage_expect_vec(recorder.starts[0].position, Vec3f{10.12f, 0.14f, -9.65f}, "point 0");
    // No craft update has run, so the previous position is the bare draw-space offset: the
    // previous matrix does not yet hold the turn.
    stage_expect_vec(recorder.starts[0].previous, Vec3f{-1.65f, 0.14f, -6.12f}, "point 0 before");
    // Point 1 mirrors point 0 in local x: 1.65 - 8 = -6.35, where point 0 gave -1.65 - 8 = -9.65.
    // Both have x = 6.12 + 4 = 10.12.
    stage_expect_vec(recorder.starts[1].position, Vec3f{10.12f, 0.14f, -6.35f}, "point 1");
    // Direction (0, 0, -3) on the turned craft is +x: the local y axis along it.
    const Mat4& m = fx->emitter_system.pool[0].matrix;
    // Elements 0 to 2, 4 to 6 and 8 to 10 hold the axes. The cross product of the expected x and y
    // axes is (0, 0, -1), the expected z axis, so the matrix is a rotation without mirroring.
    stage_expect_vec(Vec3f{m[0], m[1], m[2]}, Vec3f{0.0f, 1.0f, 0.0f}, "x axis");
    stage_expect_vec(Vec3f{m[4], m[5], m[6]}, Vec3f{1.0f, 0.0f, 0.0f}, "y axis");
    stage_expect_vec(Vec3f{m[8], m[9], m[10]}, Vec3f{0.0f, 0.0f, -1.0f}, "z axis");

    // Twice in a row: the running points start nothing more.
    fx_stage_event(*fx, *world, four, recorder.start());
    EXPECT_EQ(recorder.starts.size(), 2u);

    fx_stage_event(*fx, *world, five, recorder.start());
    EXPECT_EQ(fx->emitter_system.pool[0].state, 6u);
    EXPECT_EQ(fx->emitter_system.pool[1].state, 6u);
    ASSERT_EQ(recorder.starts.size(), 5u);
    for (int k = 2; k < 5; ++k)
        EXPECT_EQ(recorder.starts[std::size_t(k)].set, 47);
    stage_expect_vec(recorder.starts[4].position, Vec3f{5.29f, -0.28f, -8.0f}, "point 4");

    // Event 4 stops the set 47 group in turn. A stopping emitter is still active and its handle
    // still valid, so points 0 and 1 count as taken and nothing starts.
    fx_stage_event(*fx, *world, four, recorder.start());
    EXPECT_EQ(fx->emitter_system.pool[2].state, 6u);
    EXPECT_EQ(recorder.starts.size(), 5u); // points 0 and 1 still hold their stopping emitters

    fx_stage_event(*fx, *world, six, recorder.start());
    ASSERT_EQ(recorder.starts.size(), 6u);
    EXPECT_EQ(recorder.starts[5].set, 48);
    stage_expect_vec(recorder.starts[5].position, Vec3f{5.7f, -0.5f, -8.0f}, "point 5");
    EXPECT_EQ(fx->craft.craft_emitters[5], (EmitterHandle(105) << 32) | 5);
}

// One fight for event 4: fight goes to the front-end state, held to the craft, and phase and code
// pick the lock-target row. starts counts the two craft points as well, and fixed_points says
// whether the row's codes place the families.
struct StageFamilyCase {
    const char* name;
    std::int32_t fight;
    std::int32_t held;
    std::int32_t phase;
    std::int32_t code;
    std::size_t starts;
    bool fixed_points;
};

TEST(FxStageEvents, TheFamiliesStartOnlyInTheLastFightWithTheCraftFree)
{
    // Both conditions must hold, state 10 and a craft not held; if either fails, only the two
    // craft-point starts remain. Otherwise there are 2 + 5 + 5 + 5 + 2 = 19.
    const StageFamilyCase cases[] = {
        {"last fight, no row", 10, 0, 0, 9, 19, false},
        {"last fight, row", 10, 0, 3, 9, 19, true},
        {"held craft", 10, 1, 3, 9, 2, false},
        {"other fight", 6, 0, 3, 9, 2, false},
    };
    // After the two 46s come family 0 (65 to 68), family 1 (73 to 76), family 2 (69 to 72) and
    // family 3 (77 and 78), so the families begin at starts 2, 7, 12 and 17.
    const std::int32_t sets[] = {46, 46, 65, 65, 66, 67, 68, 73, 73, 74, 75, 76, 69, 69, 70, 71, 72, 77, 78};
    const Vec3f code0{98.5118f, 7.9257f, 18.0496f};
    const Vec3f code2{117.5908f, 15.4518f, 18.9555f};
    for (const StageFamilyCase& c : cases) {
        std::unique_ptr<FxState> fx = stage_fx();
        StageStartRecorder recorder;
        WorldBuilder b;
        stage_turned_craft(b);
        b.phase(c.phase);
        b.fighter(0, 0, fixed::Vec3{0, 0, 0});
        b.slot_state(0).battle_state = c.code;
        LockTargetPartRow row;
        // Family 0 stays at the craft's anchor. Families 1 to 3 read codes 0 to 2, and a code of
        // -1 takes over the place of the family before: here family 1 gets code 0's point, family
        // 2 the same one, and family 3 code 2's.
        row.codes[0] = 0;
        row.codes[1] = -1;
        row.codes[2] = 2;
        row.flags[0] = 1;
        row.flags[2] = 5;
        b.data().lock_target_parts.resize(2);
        b.data().lock_target_parts[1] = row;
        b.stage().craft.held_state = c.held;
        const StageEvent four = b.stage_event(4);
        const std::unique_ptr<World> world = b.build();
        world->battle_state.front_end_state = c.fight;
        fx_stage_event(*fx, *world, four, recorder.start());
        ASSERT_EQ(recorder.starts.size(), c.starts) << c.name;
        for (std::size_t k = 0; k < c.starts; ++k)
            EXPECT_EQ(recorder.starts[k].set, sets[k]) << c.name << " " << k;
        if (c.starts < 19)
            continue;
        // Offset (0, -0.5, -1.7) on the turned craft: x is 1.7 + 4 = 5.7 and z is 0 - 8 = -8.
        const Vec3f anchor{5.7f, -0.5f, -8.0f};
        stage_expect_vec(recorder.starts[2].position, anchor, c.name);
        stage_expect_vec(recorder.starts[7].position, c.fixed_points ? code0 : anchor, c.name);
        stage_expect_vec(recorder.starts[12].position, c.fixed_points ? code0 : anchor, c.name);
        stage_expect_vec(recorder.starts[17].position, c.fixed_points ? code2 : anchor, c.name);
        // A fixed point does not move with the craft, so its previous position is the point
        // itself; the anchor's previous is the offset under the still unturned previous matrix.
        stage_expect_vec(recorder.starts[17].previous, c.fixed_points ? code2 : Vec3f{-0.0f, -0.5f, -1.7f},
                         c.name);
        EXPECT_EQ(fx->craft.family_codes[0], c.fixed_points ? 0 : -1) << c.name;
        EXPECT_EQ(fx->craft.family_flags[2], c.fixed_points ? 5 : 0) << c.name;
        EXPECT_EQ(fx->craft.family_emitters[16], (EmitterHandle(118) << 32) | 18) << c.name;
        EXPECT_EQ(fx->craft.family_emitters[17], kNoEmitter) << c.name;
        stage_expect_vec(fx->emitter_system.pool[18].position, c.fixed_points ? code2 : anchor, c.name);
    }
}

TEST(FxStageEvents, TypeSevenLightsALamp)
{
    std::unique_ptr<FxState> fx = stage_fx();
    WorldBuilder b;
    StageEvent& e = b.stage_event(7);
    e.a = std::int32_t(0xFF112233u);
    e.d = 5 * kStageOne / 2;
    e.position[1] = 3 * kStageOne;
    e.position[2] = -kStageOne;
    const StageEvent seven = e;
    fx_stage_event_late(*fx, seven);
    EXPECT_TRUE(fx->lamps[0].on);
    EXPECT_EQ(fx->lamps[0].colour, 0xFF112233u);
    EXPECT_EQ(fx->lamps[0].radius, 2.5f);
    EXPECT_EQ(fx->lamps[0].position, (Vec3f{0.0f, 3.0f, 1.0f}));
}

struct StagePickupCase {
    std::int32_t kind;
    std::int32_t set;
    float rate;
};

TEST(FxStageEvents, APickupStartsItsSetAtItsLevelsRate)
{
    // Kinds up to 3 use set 49, 4 to 6 set 50 and 7 to 9 set 51; the last kind of each group runs
    // at 7200, three times the 2400 of the first. 0 and -3 both give set 49 at the lowest rate.
    const StagePickupCase cases[] = {{0, 49, 2400.0f}, {-3, 49, 2400.0f}, {3, 49, 7200.0f}, {4, 50, 2400.0f},
                                     {6, 50, 7200.0f}, {7, 51, 2400.0f},  {9, 51, 7200.0f}};
    for (const StagePickupCase& c : cases) {
        std::unique_ptr<FxState> fx = stage_fx();
        StageStartRecorder recorder;
        StageEvent e{};
        e.kind = 8;
        e.a = 4;
        e.b = c.kind;
        fx_stage_event_late(*fx, e, recorder.start());
        ASSERT_EQ(recorder.starts.size(), 1u) << c.kind;
        EXPECT_EQ(recorder.starts[0].set, c.set) << c.kind;
        EXPECT_EQ(fx->craft.followers[0].fighter, 4);
        EXPECT_EQ(fx->emitter_system.pool[0].rate_override, c.rate) << c.kind;
    }
}

TEST(FxStageEvents, PickupsTakeFreeFollowersOnly)
{
    std::unique_ptr<FxState> fx = stage_fx();
    StageStartRecorder recorder;
    StageEvent e{};
    e.kind = 8;
    e.b = 1;
    // There are three followers and none is freed in between, so the fourth pickup must not even
    // reach the start function.
    for (int k = 0; k < 4; ++k) {
        e.a = k;
        fx_stage_event_late(*fx, e, recorder.start());
    }
    EXPECT_EQ(recorder.starts.size(), 3u); // the fourth finds none free
    EXPECT_EQ(fx->craft.followers[2].fighter, 2);
    // A retired emitter frees its follower; a pool without room leaves it without a handle.
    fx->emitter_system.pool[1].active = false;
    recorder.full = true;
    e.a = 5;
    fx_stage_event_late(*fx, e, recorder.start());
    EXPECT_EQ(recorder.starts.size(), 4u);
    EXPECT_EQ(fx->craft.followers[1].handle, kNoEmitter);
    EXPECT_EQ(fx->craft.followers[1].fighter, 5);
}

TEST(FxStageEvents, OtherTypesDoNothing)
{
    std::unique_ptr<FxState> fx = stage_fx();
    StageStartRecorder recorder;
    WorldBuilder b;
    const std::unique_ptr<World> world = b.build();
    // 7 and 8 belong to the late handler and 2 to 6 to this one, so each must pass over the
    // other's types; an event taken by both would have its effects twice.
    for (const std::uint8_t kind : {0, 1, 7, 8, 9, 200}) {
        StageEvent e{};
        e.kind = kind;
        e.a = 63;
        fx_stage_event(*fx, *world, e, recorder.start());
    }
    for (const std::uint8_t kind : {0, 2, 3, 4, 5, 6, 9}) {
        StageEvent e{};
        e.kind = kind;
        fx_stage_event_late(*fx, e, recorder.start());
    }
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_FALSE(fx->lamps[0].on);
    EXPECT_EQ(fx->overlay_queues[0][0], OverlayEntry{});
}

TEST(FxStageEvents, TheCraftGoingAwayKillsItsEmittersOnce)
{
    std::unique_ptr<FxState> fx = stage_fx();
    StageStartRecorder recorder;
    const EmitterSetStart start = recorder.start();
    WorldBuilder b;
    stage_turned_craft(b);
    b.stage().craft.state = 3;
    std::unique_ptr<World> world = b.build();
    for (int p = 0; p < 6; ++p)
        fx->craft.craft_emitters[p] = start(fx->emitter_system, 46, Vec3f{}, Vec3f{});
    craft_and_props_update(*fx, *world);
    stage_expect_vec(fx->emitter_system.pool[0].position, Vec3f{10.12f, 0.14f, -9.65f}, "moved");
    EXPECT_EQ(fx->craft.craft_previous_matrix, fx->craft.craft_matrix);
    // A retired emitter lets its point go.
    fx->emitter_system.pool[3].active = false;
    craft_and_props_update(*fx, *world);
    EXPECT_EQ(fx->craft.craft_emitters[3], kNoEmitter);
    EXPECT_NE(fx->craft.craft_emitters[4], kNoEmitter);

    // The change from 3 to 7 retires the emitters at once, with active false, where a stop would
    // leave them active in state 6.
    world->stage.craft.state = 7;
    craft_and_props_update(*fx, *world);
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(fx->craft.craft_emitters[p], kNoEmitter) << p;
        EXPECT_FALSE(fx->emitter_system.pool[p].active) << p;
    }
    EXPECT_EQ(fx->craft.craft_state, 7);
    // 7 to 7 kills nothing more.
    fx->craft.craft_emitters[0] = start(fx->emitter_system, 46, Vec3f{}, Vec3f{});
    // The kill hangs on the change of state and not on the state itself, so the emitter just
    // started in slot 6 survives.
    craft_and_props_update(*fx, *world);
    EXPECT_NE(fx->craft.craft_emitters[0], kNoEmitter);
    EXPECT_TRUE(fx->emitter_system.pool[6].active);
}

// A handle whose pool slot another emitter took since names none of its own: the craft point,
// the family member and the follower let it go, and the newcomer is neither moved nor hidden.
TEST(FxStageEvents, HandlesOfReusedSlotsAreLetGo)
{
    CraftPointsStarted craft_points;
    auto& [fx, recorder, world] = craft_points;
    // Craft point 0 holds slot 0, family 0's first member slot 2.
    ASSERT_EQ(emitter_handle_slot(fx->craft.craft_emitters[0]), 0);
    ASSERT_EQ(emitter_handle_slot(fx->craft.family_emitters[0]), 2);
    StageEvent pickup{};
    pickup.kind = 8;
    pickup.b = 1;
    for (int k = 0; k < 3; ++k)
        fx_stage_event_late(*fx, pickup, recorder.start());
    const EmitterHandle first_follower = fx->craft.followers[0].handle;
    ASSERT_NE(first_follower, kNoEmitter);
    for (const EmitterHandle h :
         {fx->craft.craft_emitters[0], fx->craft.family_emitters[0], first_follower}) {
        Emitter& newcomer = fx->emitter_system.pool[emitter_handle_slot(h)];
        // The slot stays active while its serial moves on, which is what reuse looks like to an
        // old handle; a check of active alone would miss it.
        newcomer.serial += EmitterSystem::kEmitters;
        newcomer.position = Vec3f{-50.0f, 0.0f, 0.0f};
    }
    craft_and_props_update(*fx, *world);
    EXPECT_EQ(fx->craft.craft_emitters[0], kNoEmitter);
    EXPECT_EQ(fx->craft.family_emitters[0], kNoEmitter);
    EXPECT_EQ(fx->emitter_system.pool[0].position.x, -50.0f);
    EXPECT_EQ(fx->emitter_system.pool[2].position.x, -50.0f);
    EXPECT_EQ(fx->emitter_system.pool[2].flags & 0x100000u, 0u) << "the newcomer is not hidden";
    // With the three followers taken, another start is only possible if follower 0 counts as free
    // because its handle is stale.
    const std::size_t started = recorder.starts.size();
    fx_stage_event_late(*fx, pickup, recorder.start());
    EXPECT_EQ(recorder.starts.size(), started + 1) << "the stale follower is free";
    EXPECT_NE(fx->craft.followers[0].handle, first_follower);
}

TEST(FxStageEvents, FamiliesWithoutCodesStayPutAndHideByTheirFlags)
{
    CraftPointsStarted craft_points;
    auto& [fx, recorder, world] = craft_points;
    // Craft points 0 and 1 take slots 0 and 1, the families 2 to 18.
    for (int s = 2; s < 19; ++s)
        fx->emitter_system.pool[s].position = Vec3f{-50.0f, 0.0f, 0.0f};
    fx->craft.family_flags[0] = 1; // family 1 shown
    fx->craft.family_flags[1] = 1; // both size flags
    craft_and_props_update(*fx, *world);
    EXPECT_TRUE(fx->emitter_system.size_flags[0]);
    EXPECT_TRUE(fx->emitter_system.size_flags[1]);
    const Vec3f anchor{5.7f, -0.5f, -8.0f};
    for (int m = 0; m < 17; ++m) {
        const Emitter& e = fx->emitter_system.pool[2 + m];
        const int family = m < 5 ? 0 : m < 10 ? 1 : m < 15 ? 2 : 3;
        // Only family 0 is alive without codes; families 1 and 2 are shown by the first two flags.
        if (family == 0)
            stage_expect_vec(e.position, anchor, "family 0");
        else
            EXPECT_EQ(e.position.x, -50.0f) << m;
        // 0x100000 is the bit that hides an emitter. Moving and hiding are decided apart: family 0
        // is moved yet hidden, families 1 and 2 stay put yet show, and family 3 is neither moved
        // nor shown.
        EXPECT_EQ((e.flags & 0x100000u) != 0, family == 0 || family == 3) << m;
    }
}

// A family without a code is not moved and keeps its handles, but one whose slot another
// emitter took since is let go rather than hiding the newcomer; one whose emitter only ended
// is kept, so stage event 4 does not start it again.
TEST(FxStageEvents, RestingFamiliesLetGoOfTakenSlotsOnly)
{
    CraftPointsStarted craft_points;
    auto& [fx, recorder, world] = craft_points;
    // Family 1 (not alive without codes, hidden without its flag) holds slots 7 to 11.
    const EmitterHandle ended = fx->craft.family_emitters[6];
    ASSERT_EQ(emitter_handle_slot(fx->craft.family_emitters[5]), 7);
    Emitter& newcomer = fx->emitter_system.pool[7];
    newcomer.serial += EmitterSystem::kEmitters;
    // Slot 8 has ended with its serial unchanged, so index 6 keeps its handle; clearing it would
    // leave the place open for event 4 to fill again.
    fx->emitter_system.pool[8].active = false;
    craft_and_props_update(*fx, *world);
    EXPECT_EQ(fx->craft.family_emitters[5], kNoEmitter);
    EXPECT_EQ(newcomer.flags & 0x100000u, 0u) << "the newcomer is not hidden";
    EXPECT_EQ(fx->craft.family_emitters[6], ended);
    EXPECT_NE(fx->emitter_system.pool[9].flags & 0x100000u, 0u) << "its own are hidden";
}

TEST(FxStageEvents, BurningPropsLightOrangeLamps)
{
    std::unique_ptr<FxState> fx = stage_fx();
    WorldBuilder b;
    StageState& stage = b.stage();
    stage.prop_count = 4;
    stage.props[0].state = 2;
    // Timer 360 gives a base radius of 12 and 180 one of 8; a random part below 2 is added to it.
    stage.props[0].timer = 360;
    stage.props[0].position[0] = 2 * kStageOne;
    stage.props[0].position[2] = 3 * kStageOne;
    stage.props[1].state = 4; // not burnt: no lamp
    stage.props[1].timer = 360;
    stage.props[2].state = 4;
    stage.props[2].flags = kPropBurnt;
    stage.props[2].timer = 180;
    stage.props[3].state = 1;
    stage.props[5].state = 2; // past the count
    const std::unique_ptr<World> world = b.build();
    craft_and_props_update(*fx, *world);
    EXPECT_EQ(fx->lamp_next, 2);
    EXPECT_EQ(fx->lamps[0].colour, 0xFFFF8000u);
    EXPECT_EQ(fx->lamps[0].position, (Vec3f{2.0f, 0.0f, -3.0f}));
    EXPECT_GE(fx->lamps[0].radius, 12.0f);
    EXPECT_LT(fx->lamps[0].radius, 14.0f);
    EXPECT_GE(fx->lamps[1].radius, 8.0f);
    EXPECT_LT(fx->lamps[1].radius, 10.0f);
    // Random state 0: the draws are 38 and 7719 of 32768.
    EXPECT_FLOAT_EQ(fx->lamps[0].radius, 12.0f + 38.0f / 32768.0f * 2.0f);
    // One draw goes to each lit prop in index order, giving about 12 + 0.0023 and 8 + 0.4711. A
    // draw spent on the unburnt prop 1 would change this second radius.
    EXPECT_FLOAT_EQ(fx->lamps[1].radius, 8.0f + 7719.0f / 32768.0f * 2.0f);
}

TEST(FxStageEvents, CraftFamilyPointsFollowTheCodes)
{
    std::unique_ptr<FxState> fx = stage_fx();
    fx->craft.family_codes[0] = -1;
    fx->craft.family_codes[1] = 1;
    fx->craft.family_codes[2] = 3; // not a point code
    // Code -1 leaves family 1 at the anchor, code 1 moves family 2 to its fixed point, and family
    // 3, whose code 3 is no point, falls back on family 2's place.
    const CraftFamilyPlaces places = craft_family_points(*fx);
    const Vec3f anchor{0.0f, -0.5f, -1.7f};
    stage_expect_vec(places.positions[0], anchor, "0");
    stage_expect_vec(places.positions[1], anchor, "1");
    stage_expect_vec(places.positions[2], Vec3f{106.7f, 28.0f, 28.6f}, "2");
    stage_expect_vec(places.previous[3], Vec3f{106.7f, 28.0f, 28.6f}, "3");
    // The direction is (0, -0.62, -1) brought to length 1: n is about 1.1766, giving about (0,
    // -0.527, -0.850).
    const float n = std::sqrt(0.62f * 0.62f + 1.0f);
    stage_expect_vec(places.direction, Vec3f{0.0f, -0.62f / n, -1.0f / n}, "direction");
}

} // namespace

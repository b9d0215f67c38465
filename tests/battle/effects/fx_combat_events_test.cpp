/*
 * Feeds hand-made combat events to fx_combat_event and checks both the effect calls it makes and
 * the state it leaves in FxState. A recorder sits behind the FxCombatCalls function table and
 * writes the calls, apart from get, as lines of text, so a test compares an ordered list of
 * strings. Event kind 0 is an impact, 1 a muzzle, 3 a wreck and 4 a break. Weapons must be mounted
 * after SetUp, which replaces the world, and recorded lines pile up until the next SetUp. World
 * input is 16.16 with z opposite to drawing space.
 */
#include "battle/effects/fx_combat_events.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/emitter.h"
#include "battle/effects/fx_combat_calls.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

using fixed::kOne;

std::string fx_event_text(const Vec3f& v)
{
    char text[64];
    // Adding 0 prints a negative zero as 0.
    std::snprintf(text, sizeof text, "%g,%g,%g", double(v.x + 0.0f), double(v.y + 0.0f), double(v.z + 0.0f));
    return text;
}

// Prints the three axis rows only, so identity reads 1,0,0|0,1,0|0,0,1. Callers add the
// translation from elements 12 to 14 themselves.
std::string fx_event_rotation(const Mat4& m)
{
    return fx_event_text({m[0], m[1], m[2]}) + "|" + fx_event_text({m[4], m[5], m[6]}) + "|" +
           fx_event_text({m[8], m[9], m[10]});
}

// Records every call it is asked for, one line each; starts hand out handles 0, 1, 2, ...
// (slot n, serial n) whose emitters it keeps, or fail from the given start on.
class FxEventRecorder {
public:
    EmitterHandle start_effect_set(FxState&, std::int32_t set, const Vec3f& position, const Vec3f&)
    {
        // Logged before the failure check, so a refused start still shows in the list. The second
        // vector is not recorded.
        calls.push_back("start " + std::to_string(set) + " at " + fx_event_text(position));
        if (int(emitters.size()) >= fail_from)
            return kNoEmitter;
        emitters.emplace_back();
        emitters.back().active = true;
        const std::int64_t n = std::int64_t(emitters.size() - 1);
        // Slot and serial are equal, so the second handle is (1 << 32) | 1, printed as 4294967297.
        return (n << 32) | n;
    }
    EmitterHandle start_effect_set_with_sprites(FxState&, std::int32_t set, const Vec3f& position,
                                                const Vec3f&, float scale)
    {
        char text[32];
        std::snprintf(text, sizeof text, " scale %g", double(scale));
        calls.push_back("sprites " + std::to_string(set) + " at " + fx_event_text(position) + text);
        return kNoEmitter;
    }
    void set_matrix_last_started(FxState&, const Mat4& m)
    {
        calls.push_back("matrix last " + fx_event_rotation(m) + " at " +
                        fx_event_text({m[12], m[13], m[14]}));
    }
    void set_matrix(FxState&, EmitterHandle h, const Mat4& m)
    {
        calls.push_back("matrix " + std::to_string(h) + " " + fx_event_rotation(m) + " at " +
                        fx_event_text({m[12], m[13], m[14]}));
    }
    // Looks at the low 32 bits alone and does not compare the serial. Negative handles and slots
    // not yet started give null.
    Emitter* get(FxState&, EmitterHandle h)
    {
        if (h < 0 || (h & 0xFFFFFFFF) >= std::int64_t(emitters.size()))
            return nullptr;
        return &emitters[std::size_t(h & 0xFFFFFFFF)];
    }
    void kill(FxState&, EmitterHandle h, bool force)
    {
        calls.push_back("kill " + std::to_string(h) + (force ? " forced" : ""));
    }
    void decal_add(FxState&, const Mat4& m)
    {
        calls.push_back("decal " + fx_event_rotation(m) + " at " + fx_event_text({m[12], m[13], m[14]}));
    }
    void break_start(FxState&, std::int32_t fighter, std::int32_t part)
    {
        calls.push_back("break " + std::to_string(fighter) + " " + std::to_string(part));
    }

    // The combat calls, each handed to this recorder.
    FxCombatCalls seam()
    {
        // The functions capture this, so the table must not be used once the recorder is gone.
        FxCombatCalls c;
        c.start_effect_set = [this](FxState& fx, std::int32_t set, const Vec3f& p, const Vec3f& q) {
            return start_effect_set(fx, set, p, q);
        };
        c.start_effect_set_with_sprites = [this](FxState& fx, std::int32_t set, const Vec3f& p,
                                                 const Vec3f& q, float scale) {
            return start_effect_set_with_sprites(fx, set, p, q, scale);
        };
        c.set_matrix_last_started = [this](FxState& fx, const Mat4& m) { set_matrix_last_started(fx, m); };
        c.set_matrix = [this](FxState& fx, EmitterHandle h, const Mat4& m) { set_matrix(fx, h, m); };
        c.get = [this](FxState& fx, EmitterHandle h) { return get(fx, h); };
        c.kill = [this](FxState& fx, EmitterHandle h, bool force) { kill(fx, h, force); };
        c.decal_add = [this](FxState& fx, const Mat4& m) { decal_add(fx, m); };
        c.break_start = [this](FxState& fx, std::int32_t fighter, std::int32_t part) {
            break_start(fx, fighter, part);
        };
        return c;
    }

    std::vector<std::string> calls;
    std::deque<Emitter> emitters; // kept in place while more start
    int fail_from = 1000;
};

// Builds an event whose other fields are zero. What value means follows the kind: how far an
// impact's start is pushed, a muzzle's weapon slot, or a break's part. look and hit become aux_a
// and aux_b, which carry an impact's look bits and surface bits.
CombatEvent fx_event(std::uint8_t kind, std::int32_t slot, std::int32_t value, std::int32_t effect,
                     fixed::Vec3 position, fixed::Vec3 direction, std::int32_t look = 0, std::int32_t hit = 0)
{
    CombatEvent e{};
    e.kind = kind;
    e.slot = slot;
    e.value = value;
    e.effect = effect;
    e.position[0] = position.x;
    e.position[1] = position.y;
    e.position[2] = position.z;
    e.direction[0] = direction.x;
    e.direction[1] = direction.y;
    e.direction[2] = direction.z;
    e.aux_a = look;
    e.aux_b = hit;
    return e;
}

class FxCombatEvents : public ::testing::Test {
protected:
    // Also called by hand inside the case loops, because recorded calls, marks, models and lamps
    // would otherwise carry over from the case before. rows is not emptied, so old rows stay
    // allocated until the fixture goes.
    void SetUp() override
    {
        recorder = FxEventRecorder{};
        fx = effects_state_create();
        fx_reset(*fx, 0, 0);
        // Impact looks: 0 a burst of set 3 with a mark, 1 set 4 without a mark, 2 a mark only.
        fx->tables.impact_fx = {ImpactFx{2.0f, 3, true}, ImpactFx{0.5f, 4, false}, ImpactFx{1.0f, -1, true}};
        world = std::make_unique<World>();
        // Read by the wreck tests: with the height left alone, their sets are expected at 4,2,-2,
        // raised by 2 and mirrored in z.
        world->fighters[1].position[0] = 4 * kOne;
        world->fighters[1].position[2] = 2 * kOne;
    }

    // Gives weapon slot k of a fighter a row of its own. The slot holds a raw pointer, and the row
    // sits behind a unique_ptr so that it stays put when rows grows.
    void mount(int fighter, int k, std::int32_t behavior, std::int32_t muzzle_fx, std::int32_t shot_model)
    {
        rows.push_back(std::make_unique<BattleWeaponRow>());
        rows.back()->behavior = behavior;
        rows.back()->muzzle_fx = muzzle_fx;
        rows.back()->shot_model = shot_model;
        world->fighters[fighter].combat.slots[k].row = rows.back().get();
        world->fighters[fighter].combat.slots[k].slot_index = k;
    }

    // Returns a copy of all lines since the last SetUp, not just those of these events. A test
    // that runs twice must expect the earlier lines first.
    std::vector<std::string> run(const std::vector<CombatEvent>& events)
    {
        const FxCombatCalls seam = recorder.seam();
        for (const CombatEvent& e : events)
            fx_combat_event(*fx, *world, e, seam);
        return recorder.calls;
    }

    std::unique_ptr<FxState> fx;
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<BattleWeaponRow>> rows;
    FxEventRecorder recorder;
};

using FxEventCalls = std::vector<std::string>;

const fixed::Vec3 kFxEventUp{0, kOne, 0};
const fixed::Vec3 kFxEventAlongZ{0, 0, kOne}; // -z in drawing space
const fixed::Vec3 kFxEventAt{kOne, 2 * kOne, 3 * kOne};

TEST_F(FxCombatEvents, ImpactsStartTheirLookAlongTheHit)
{
    struct Case {
        const char* name;
        CombatEvent event;
        FxEventCalls calls;
        int marks;
    };
    // A value of 2 moves the start 1.5 along the direction, so z 3 becomes 4.5 and prints as -4.5.
    // The matrix's middle row is the direction in drawing space. 0x36400 contains 0x2000, so the
    // surface bit that lays a decal also keeps the mark away; the decal sits at y 2 - 0.5 = 1.5.
    // Only rows 0 to 2 exist, so effects 3 and -2 both fall to the default row, which has no
    // sprites and no mark.
    const Case cases[] = {
        {"a marked look 1.5 along the direction, turned to the hit",
         fx_event(0, 0, 2, 0, kFxEventAt, kFxEventAlongZ),
         {"sprites 3 at 1,2,-4.5 scale 2", "matrix last 0,1,0|0,0,-1|-1,0,0 at 0,0,0"},
         1},
        {"a look without a mark at the hit point",
         fx_event(0, 0, 0, 1, kFxEventAt, kFxEventAlongZ),
         {"sprites 4 at 1,2,-3 scale 0.5", "matrix last 0,1,0|0,0,-1|-1,0,0 at 0,0,0"},
         0},
        {"look bit 0 keeps the mark away",
         fx_event(0, 0, 0, 0, kFxEventAt, kFxEventAlongZ, 1),
         {"sprites 3 at 1,2,-3 scale 2", "matrix last 0,1,0|0,0,-1|-1,0,0 at 0,0,0"},
         0},
        {"a surface bit of 0x36400 keeps the mark away",
         fx_event(0, 0, 0, 2, kFxEventAt, kFxEventAlongZ, 0, 0x400),
         {},
         0},
        {"0x2000 lays a decal in place of the mark, half a unit back",
         fx_event(0, 0, 0, 2, kFxEventAt, kFxEventUp, 0, 0x2000),
         {"decal 0,0,1|0,1,0|-1,0,0 at 1,1.5,-3"},
         0},
        {"a zero direction points up",
         fx_event(0, 0, 2, 1, kFxEventAt, {}),
         {"sprites 4 at 1,3.5,-3 scale 0.5", "matrix last 0,0,1|0,1,0|-1,0,0 at 0,0,0"},
         0},
        {"effect -2 takes the default row: nothing", fx_event(0, 0, 0, -2, kFxEventAt, kFxEventUp), {}, 0},
        {"effect -2 with 0x2000 still lays the decal",
         fx_event(0, 0, 0, -2, kFxEventAt, kFxEventUp, 0, 0x2000),
         {"decal 0,0,1|0,1,0|-1,0,0 at 1,1.5,-3"},
         0},
        {"a look past the rows is the default row", fx_event(0, 0, 0, 3, kFxEventAt, kFxEventUp), {}, 0},
        {"a mark only", fx_event(0, 0, 0, 2, kFxEventAt, kFxEventUp), {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_EQ(run({c.event}), c.calls);
        EXPECT_EQ(fx->mark_count, c.marks);
        EXPECT_FALSE(fx->lamps[0].on);
    }
}

TEST_F(FxCombatEvents, ImpactLampFlashesEvenForTheDefaultRow)
{
    // Look 2 sets bit 1, which lights the lamp, and leaves bit 0 clear. The cases above use looks
    // 0 and 1 and expect the lamp to stay dark.
    run({fx_event(0, 0, 0, -2, kFxEventAt, kFxEventUp, 2)});
    EXPECT_TRUE(fx->lamps[0].on);
    EXPECT_EQ(fx->lamps[0].colour, 0xFFFF8000u);
    EXPECT_EQ(fx->lamps[0].radius, 12.0f);
    EXPECT_EQ(fx->lamps[0].position, (Vec3f{1, 2, -3}));
}

TEST_F(FxCombatEvents, MuzzlesByLookWithCasingsAndOneEmitterAMount)
{
    struct Case {
        const char* name;
        std::int32_t behavior, muzzle_fx, shot_model;
        FxEventCalls calls;
        std::vector<FxModel> models;
        bool casing;
        bool lamp;
    };
    const Mat4 b = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, 2, -3, 1}; // along -z, x = up x d
    const Mat4 b3 = {-3, 0, 0, 0, 0, 3, 0, 0, 0, 0, -3, 0, 1, 2, -3, 1};
    const std::string small_start = "start 36 at 1,2,-3";
    const std::string turned = "matrix 0 -1,0,0|0,1,0|0,0,-1 at 0,0,0";
    // muzzle_fx picks the model and the lamp. shot_model picks the emitter: set 37 for 7 and 15,
    // set 36 for 3, 6 and -7. behavior decides the casing, with none for 5 and 6. Looks 5 and 6
    // and the melee weapon start no plain emitter here.
    const Case cases[] = {
        {"look 0: model 926 and a white lamp",
         0,
         0,
         3,
         {small_start, turned},
         {{926, b3, false}},
         true,
         true},
        {"look 1: model 927", 1, 1, 6, {small_start, turned}, {{927, b3, false}}, true, false},
        {"look 2: model 1011, the large emitter",
         4,
         2,
         7,
         {"start 37 at 1,2,-3", turned},
         {{1011, b3, false}},
         true,
         false},
        {"look 3: no model", 5, 3, 15, {"start 37 at 1,2,-3", turned}, {}, false, false},
        {"look 5: the laser's facing quad and set 35",
         5,
         5,
         255,
         {"sprites 35 at 1,2,-3 scale 1"},
         {{261, b, true}},
         false,
         false},
        {"look 6: only the casing", 0, 6, 3, {}, {}, true, false},
        {"a melee weapon throws no casing", 6, 1, 16, {}, {{927, b3, false}}, false, false},
        {"a negative shot model picks the small emitter", 0, 4, -7, {small_start, turned}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mount(2, 1, c.behavior, c.muzzle_fx, c.shot_model);
        // Effect -1 names no muzzle, so the event's own position and direction are used.
        EXPECT_EQ(run({fx_event(1, 2, 1, -1, kFxEventAt, kFxEventAlongZ)}), c.calls);
        EXPECT_EQ(fx->models, c.models);
        // Casings are stored four to a fighter, so fighter 2 with weapon slot 1 is entry 2 * 4 + 1
        // = 9, and no other may be set.
        for (int i = 0; i < FxState::kCasings; ++i)
            EXPECT_EQ(fx->casing_flags[i], c.casing && i == 2 * 4 + 1) << i;
        EXPECT_EQ(fx->lamps[0].on, c.lamp);
        if (c.lamp) {
            EXPECT_EQ(fx->lamps[0].colour, 0x00FFFFFFu);
            EXPECT_EQ(fx->lamps[0].radius, 10.0f);
        }
    }
}

TEST_F(FxCombatEvents, TheSecondShotOfAMountRestartsItsEmitter)
{
    mount(0, 3, 0, 4, 2);
    mount(0, 2, 0, 4, 2);
    // The repeat on slot 3 adds no line at all. Of the four lines expected below, the first two
    // come from the first run and the last two from slot 2, whose zero direction gives the
    // identity.
    const CombatEvent shot = fx_event(1, 0, 3, -1, kFxEventAt, kFxEventUp);
    run({shot});
    Emitter& e = recorder.emitters[0];
    // Values a fresh emitter would not have, so that the restart is visible. In state the 4 goes,
    // the 1 comes and the 2 is kept.
    e.age = 9;
    e.accumulator = 2.5f;
    e.rate_cursor[0] = 3;
    e.rate_cursor[1] = 4;
    e.state = 4 | 2;
    // Straight up: the side axis comes from (1, 0, 0).
    EXPECT_EQ(run({shot, fx_event(1, 0, 2, -1, kFxEventAt, {})}),
              (FxEventCalls{"start 36 at 1,2,-3", "matrix 0 0,0,1|1,0,0|0,1,0 at 0,0,0", "start 36 at 1,2,-3",
                            "matrix 4294967297 1,0,0|0,1,0|0,0,1 at 0,0,0"}));
    EXPECT_EQ(e.age, 0);
    EXPECT_EQ(e.accumulator, 0.0f);
    EXPECT_EQ(e.rate_cursor[0] + e.rate_cursor[1], 0);
    EXPECT_EQ(e.state, 1u | 2u);
    EXPECT_EQ(fx->fighters[0].muzzle_emitters[3], 0);
    EXPECT_EQ(fx->fighters[0].muzzle_emitters[2], (std::int64_t(1) << 32) | 1);
}

TEST_F(FxCombatEvents, AMuzzleStartsFromTheWeaponAsPosedNow)
{
    auto data = std::make_shared<BattleData>();
    FighterModel model;
    model.id = 40;
    // Entry 1 lies 2 along z on node 0. With the node at (5, 0, 0) that makes (5, 0, 2), printed
    // as 5,0,-2; the event's own position and direction are ignored.
    model.muzzles[1] = {MuzzleEntry{}, MuzzleEntry{0, 0, 2 * kOne, 0}};
    data->fighter_models.push_back(model);
    world->battle_data = data;
    FighterSlot& f = world->fighters[2];
    f.loadout_id = 40;
    f.pose.block_frame_counts[1] = 1;
    FixedFrame& node = f.pose.block_frames[1][0];
    node.x_axis[0] = kOne;
    node.y_axis[1] = kOne;
    node.z_axis[2] = kOne;
    node.origin[0] = 5 * kOne;
    mount(2, 1, 5, 3, 1);
    // The event's muzzle 1 of the posed node: 2 along its z, firing along its z.
    EXPECT_EQ(run({fx_event(1, 2, 1, 1, kFxEventAt, kFxEventUp)}),
              (FxEventCalls{"start 36 at 5,0,-2", "matrix 0 -1,0,0|0,1,0|0,0,-1 at 0,0,0"}));
    // The event's muzzle serves this effect only and is not written back to the slot.
    EXPECT_EQ(f.combat.slots[1].muzzle_index, 0);
}

TEST_F(FxCombatEvents, MuzzlesOfNoWeaponOrOutOfRangeShowNothing)
{
    // Only slot 0 of fighter 5 has a weapon. The events name an empty slot, fighters 6 and -1, and
    // slots 4 and -1, so ranges have to be checked before the row is looked up.
    mount(5, 0, 0, 0, 3);
    EXPECT_EQ(
        run({fx_event(1, 5, 1, -1, kFxEventAt, kFxEventUp), fx_event(1, 6, 0, -1, kFxEventAt, kFxEventUp),
             fx_event(1, -1, 0, -1, kFxEventAt, kFxEventUp), fx_event(1, 5, 4, -1, kFxEventAt, kFxEventUp),
             fx_event(1, 5, -1, -1, kFxEventAt, kFxEventUp)}),
        FxEventCalls{});
    EXPECT_TRUE(fx->models.empty());
}

TEST_F(FxCombatEvents, WrecksKillTheFightersEmittersAndStartTheirSets)
{
    // Invented handles, different for each place, so that the list shows the order: the muzzles,
    // then for each part its four arcs_a before its four arcs_b. That is 4 + 4 * 8 = 36 kills,
    // none forced, before the first set starts.
    FighterFx& r = fx->fighters[1];
    for (int i = 0; i < 4; ++i)
        r.muzzle_emitters[i] = 10 + i;
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 4; ++i) {
            r.breaks[p].arcs_a[i] = 100 + 10 * p + i;
            r.breaks[p].arcs_b[i] = 200 + 10 * p + i;
        }
    FxEventCalls expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back("kill " + std::to_string(10 + i));
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i < 4; ++i)
            expected.push_back("kill " + std::to_string(100 + 10 * p + i));
        for (int i = 0; i < 4; ++i)
            expected.push_back("kill " + std::to_string(200 + 10 * p + i));
    }
    for (const char* line :
         {"start 52 at 4,2,-2", "start 53 at 4,2,-2", "start 54 at 4,2,-2", "sprites 15 at 4,2,-2 scale 1"})
        expected.push_back(line);
    EXPECT_EQ(run({fx_event(3, 1, 0, -1, {}, {})}), expected);
    EXPECT_TRUE(r.wrecked);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.muzzle_emitters[i], kNoEmitter);
    for (const BreakSlot& b : r.breaks)
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(b.arcs_a[i], kNoEmitter);
            EXPECT_EQ(b.arcs_b[i], kNoEmitter);
            EXPECT_EQ(b.delays_a[i], -1);
            EXPECT_EQ(b.delays_b[i], -1);
        }
    EXPECT_EQ(r.wreck_emitters[2], (std::int64_t(2) << 32) | 2);
}

TEST_F(FxCombatEvents, AWreckWhoseSetsCannotAllStartStillWrecks)
{
    // Sets 52 and 53 start and 54 fails, which ends the sequence: sprites 15 is not asked for, yet
    // the fighter counts as wrecked.
    recorder.fail_from = 2;
    const FxEventCalls calls = run({fx_event(3, 1, 0, -1, {}, {})});
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "start 54 at 4,2,-2");
    EXPECT_TRUE(fx->fighters[1].wrecked);
    EXPECT_EQ(fx->fighters[1].wreck_emitters[2], kNoEmitter);
    // Fighters out of range add no line, so the piled-up list equals the earlier one.
    EXPECT_TRUE(run({fx_event(3, 6, 0, -1, {}, {}), fx_event(3, -1, 0, -1, {}, {})}) == calls);
}

TEST_F(FxCombatEvents, BreaksAreHandedOnAndOtherKindsShowNothing)
{
    // Fighter 9 and part -1 are passed on unchanged, with no range check before break_start.
    FxEventCalls expected{"break 4 2", "break 9 -1"};
    std::vector<CombatEvent> events{fx_event(4, 4, 2, -1, {}, {}), fx_event(4, 9, -1, -1, {}, {})};
    // Look 3 and 0x2000 would light a lamp and lay a decal if one of these kinds were taken for an
    // impact.
    for (const std::uint8_t kind : {2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 255})
        events.push_back(fx_event(kind, 0, 0, 0, kFxEventAt, kFxEventUp, 3, 0x2000));
    EXPECT_EQ(run(events), expected);
    EXPECT_EQ(fx->mark_count, 0);
    EXPECT_FALSE(fx->lamps[0].on);
}

} // namespace

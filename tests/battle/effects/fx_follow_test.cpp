/*
 * Drives fx_follow_update over a small scripted world and checks what it does to trails, emitters,
 * lamps and flags. One call handles shot records, emitters tied to fighters, casing flags, wrecks
 * and muzzles, reading the World and writing the FxState. State carried between calls, such as the
 * link from a shot record to its trail, shapes the next result, so the number of updates matters.
 * World positions are fixed point with 65536 to one effects unit, and z changes sign on the way
 * across.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/effects/fx_follow.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_start_recorder.h"
#include "battle/effects/fx_state.h"
#include "world/data/battle_weapon_row.h"

namespace {

// Arms fighters 0 and 1 with weapon rows in slots 0 and 1. The slots point into this object's own
// rows array, so a moved script would leave them pointing at the old one. Both fighters share the
// rows, so changing a row changes it for both.
struct FollowScript {
    std::unique_ptr<FxState> fx = effects_state_create();
    std::unique_ptr<World> world = fx_recorder_world();
    FxStartRecorder recorder;
    BattleWeaponRow rows[2];

    FollowScript()
    {
        fx_reset(*fx, 0, 0);
        rows[0].shot_model = 10;
        rows[1].shot_model = 15;
        for (int k = 0; k < 2; ++k) {
            world->fighters[k].in_use = 1;
            world->fighters[k].combat.slots[0].row = &rows[0];
            world->fighters[k].combat.slots[1].row = &rows[1];
        }
    }

    // An owner packs fighter and slot as fighter * 5 + slot: owner 6 is fighter 1, slot 1, and
    // owner 2 is fighter 0, slot 2, which gets no row here.
    void shot(int i, std::int32_t owner, std::int32_t state = 1)
    {
        ShotRecord& s = world->combat.shots[i];
        s.state = state;
        s.owner = owner;
        s.position[0] = i * 65536;
    }

    const ShotTrailLink& link(int i) const { return fx->shot_trails[i]; }
    // Valid only while the record is linked to a trail: without one the index is -1.
    const FxTrail& trail(int i) const { return fx->trails[fx->shot_trails[i].trail]; }
};

TEST(FxFollow, OnlyShotModelsTenToFifteenInFlightGetATrail)
{
    struct Case {
        std::int32_t model;
        std::int32_t state;
        bool trail;
    };
    for (const Case c : {Case{9, 1, false}, Case{10, 1, true}, Case{15, 1, true}, Case{16, 1, false},
                         Case{255, 1, false}, Case{12, 3, false}, Case{12, 0, false}}) {
        FollowScript s;
        s.rows[0].shot_model = c.model;
        s.shot(4, 5, c.state); // fighter 1, slot 0
        fx_follow_update(*s.fx, *s.world);
        EXPECT_EQ(s.link(4).trail >= 0, c.trail) << c.model << " state " << c.state;
    }
    FollowScript s;
    s.shot(0, 2); // an empty slot
    s.shot(1, -1);
    fx_follow_update(*s.fx, *s.world);
    EXPECT_EQ(s.link(0), (ShotTrailLink{-1, -1, false, true}));
    EXPECT_EQ(s.link(1), (ShotTrailLink{-1, -1, false, true}));
}

TEST(FxFollow, ANewTrailGetsItsSecondPointAtOnceThenOneEverySecondUpdate)
{
    FollowScript s;
    s.shot(3, 1);
    // The count grows on the third and fifth updates; the second and fourth leave it as it was.
    const int counts[] = {1, 1, 2, 2, 3};
    for (int n = 0; n < 5; ++n) {
        fx_follow_update(*s.fx, *s.world);
        EXPECT_EQ(s.trail(3).count, counts[n]) << n;
        EXPECT_EQ(s.trail(3).owner, 3);
    }
    // The record empties: the trail is finished and the link dropped.
    const std::int32_t t = s.link(3).trail;
    s.shot(3, 1, 0);
    fx_follow_update(*s.fx, *s.world);
    EXPECT_TRUE(s.fx->trails[t].finished);
    EXPECT_EQ(s.link(3), (ShotTrailLink{-1, -1, false, true}));
}

TEST(FxFollow, ARecordReusedByAnotherWeaponRestartsItsTrail)
{
    FollowScript s;
    s.shot(7, 0);
    fx_follow_update(*s.fx, *s.world);
    const std::int32_t first = s.link(7).trail;
    // The record stays in flight and both rows carry a model from 10 to 15, so the changed owner
    // alone has to end the old trail.
    s.shot(7, 6); // fighter 1, slot 1
    fx_follow_update(*s.fx, *s.world);
    EXPECT_TRUE(s.fx->trails[first].finished);
    EXPECT_NE(s.link(7).trail, first);
    EXPECT_EQ(s.link(7).shot, 6);
    EXPECT_TRUE(s.link(7).started);
    EXPECT_EQ(s.trail(7).count, 1);
}

TEST(FxFollow, AShotFindingNoFreeTrailNeverTriesAgain)
{
    FollowScript s;
    for (FxTrail& t : s.fx->trails)
        t.active = true;
    s.shot(9, 0);
    fx_follow_update(*s.fx, *s.world);
    // The link remembers owner 0 as started, with trail -1; that memory keeps the trail freed
    // below from being taken.
    EXPECT_EQ(s.link(9), (ShotTrailLink{-1, 0, true, false}));
    s.fx->trails[4].active = false;
    fx_follow_update(*s.fx, *s.world);
    fx_follow_update(*s.fx, *s.world);
    EXPECT_EQ(s.link(9).trail, -1);
    EXPECT_FALSE(s.fx->trails[4].active);
}

TEST(FxFollow, FollowersStopAfterTheirFirstUpdateAndFollowTheirFighter)
{
    FollowScript s;
    s.world->fighters[1].position[0] = 4 * 65536;
    const EmitterHandle h = FxStartRecorder::record(&s.recorder, s.fx->emitter_system, 12, {}, {});
    const EmitterHandle lost = FxStartRecorder::record(&s.recorder, s.fx->emitter_system, 12, {}, {});
    s.fx->craft.followers[0] = FxFollower{h, 1, 0};
    s.fx->craft.followers[1] = FxFollower{lost, 7, 0};
    fx_follow_update(*s.fx, *s.world);
    const Emitter* e = emitter_get(s.fx->emitter_system, h);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->offset, (Vec3f{4.0f, 0.0f, 0.0f}));
    EXPECT_EQ(e->state, 3u); // age 0: still emitting
    EXPECT_EQ(s.fx->craft.followers[1], FxFollower{});
    // No emitter update runs in this test, so the age is set in the pool directly; the next follow
    // update then stops the emitter.
    s.fx->emitter_system.pool[emitter_handle_slot(h)].age = 1;
    fx_follow_update(*s.fx, *s.world);
    EXPECT_EQ(e->state, 6u); // stopping
    fx_recorder_retire(*s.fx, h);
    fx_follow_update(*s.fx, *s.world);
    EXPECT_EQ(s.fx->craft.followers[0], FxFollower{});
}

TEST(FxFollow, CasingFlagsAreConsumed)
{
    FollowScript s;
    // Flags are indexed by fighter * 4 + mount, so 1 * 4 + 2 = 6.
    s.fx->casing_flags[6] = true; // fighter 1, mount 2
    s.fx->casing_flags[23] = true;
    fx_follow_update(*s.fx, *s.world);
    for (const bool flag : s.fx->casing_flags)
        EXPECT_FALSE(flag);
}

TEST(FxFollow, AWreckFlickersOnlyWhileAllThreeEmittersLive)
{
    FollowScript s;
    FighterFx& r = s.fx->fighters[1];
    s.world->fighters[1].position[2] = 65536;
    for (EmitterHandle& h : r.wreck_emitters)
        h = FxStartRecorder::record(&s.recorder, s.fx->emitter_system, 52, {}, {});
    r.wrecked = true;
    fx_follow_update(*s.fx, *s.world);
    EXPECT_EQ(s.fx->lamp_next, 1);
    // The fighter's z of 65536 becomes -1, and the lamp sits 2 above the fighter.
    EXPECT_EQ(s.fx->lamps[0].position, (Vec3f{0.0f, 2.0f, -1.0f}));
    EXPECT_EQ(s.fx->lamps[0].colour, 0xFFFF8000u);
    // The first draw from state 0 is 38: 9 + 38 / 32768 * 2.
    EXPECT_EQ(s.fx->lamps[0].radius, 9.0f + 38.0f / 32768.0f * 2.0f);

    // With one of the three emitters gone no lamp is added, yet the two survivors still move with
    // the wreck.
    fx_recorder_retire(*s.fx, r.wreck_emitters[1]);
    s.world->fighters[1].position[2] = 2 * 65536;
    fx_follow_update(*s.fx, *s.world);
    EXPECT_EQ(s.fx->lamp_next, 1);
    EXPECT_EQ(emitter_get(s.fx->emitter_system, r.wreck_emitters[0])->position, (Vec3f{0.0f, 2.0f, -2.0f}));
    EXPECT_EQ(emitter_get(s.fx->emitter_system, r.wreck_emitters[2])->position, (Vec3f{0.0f, 2.0f, -2.0f}));
}

TEST(FxFollow, AMuzzleThatCannotBePosedStaysWhereItIs)
{
    FollowScript s;
    FighterFx& r = s.fx->fighters[0];
    const Vec3f at{1.0f, 2.0f, 3.0f};
    r.muzzle_emitters[0] = FxStartRecorder::record(&s.recorder, s.fx->emitter_system, 36, at, at);
    r.muzzle_emitters[2] =
        FxStartRecorder::record(&s.recorder, s.fx->emitter_system, 36, at, at); // empty mount
    // Two ways to have no pose: a muzzle index of 99 on mount 0, and mount 2 without a weapon row.
    s.world->fighters[0].combat.slots[0].muzzle_index = 99;
    fx_follow_update(*s.fx, *s.world);
    EXPECT_EQ(emitter_get(s.fx->emitter_system, r.muzzle_emitters[0])->position, at);
    EXPECT_EQ(emitter_get(s.fx->emitter_system, r.muzzle_emitters[2])->position, at);
    EXPECT_EQ(emitter_get(s.fx->emitter_system, r.muzzle_emitters[0])->matrix, kMat4Identity);
}

} // namespace

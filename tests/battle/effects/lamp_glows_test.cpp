/*
 * Runs the update that lights the fighters' lamps, then the draw pass that turns lit glows into
 * items. GlowScript resets an effects state for a stage selector and gives fighters 0 and 1 a
 * usable lamp at attach point 1, so results appear in glows[1] and in the trail it links to. Tests
 * alter the world or the state, call lamp_glows_update and read the slots back. The draw test
 * fills its glow slots by hand and needs no world.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_start_recorder.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/lamp_glows.h"
#include "model/loaded_model_set.h"

namespace {

struct GlowScript {
    std::unique_ptr<FxState> fx = effects_state_create();
    std::unique_ptr<World> world = fx_recorder_world();

    explicit GlowScript(std::int32_t selector)
    {
        fx_reset(*fx, selector, 0);
        fx->view_mode = 1;
        // Positions are 16.16 fixed point, so 65536 is one unit. The attach point refers to
        // node_frames[1][2], whose origin lies one unit along z.
        for (int k = 0; k < 2; ++k) {
            FighterSlot& f = world->fighters[k];
            f.in_use = 1;
            f.position[1] = -10 * 65536; // zone 3 of stage 2
            FighterPose::AttachPoint& p = f.pose.attach_points[1];
            p.kind = 0;
            p.part = 1;
            p.slot = 2;
            p.position[0] = 3 * 65536;
            f.pose.node_frames[1][2].origin[2] = 65536;
        }
    }

    int trails() const
    {
        int n = 0;
        for (const FxTrail& t : fx->trails)
            n += t.active && !t.finished ? 1 : 0;
        return n;
    }
};

TEST(LampGlows, StageSelectorFourShowsNone)
{
    GlowScript s(4);
    lamp_glows_update(*s.fx, *s.world);
    EXPECT_EQ(s.trails(), 0);
    for (const FighterFx& f : s.fx->fighters)
        for (const GlowSlot& g : f.glows)
            EXPECT_FALSE(g.active);
}

TEST(LampGlows, StageTwoShowsThemInItsDarkZonesOnly)
{
    GlowScript s(2);
    lamp_glows_update(*s.fx, *s.world); // zone 3
    EXPECT_TRUE(s.fx->fighters[0].glows[1].active);
    EXPECT_FALSE(s.fx->fighters[0].glows[0].active);
    EXPECT_EQ(s.trails(), 2);
    // Kept now because the update that darkens the lamp resets the slot's link to -1, and the
    // trail could not be found through it afterwards.
    const std::int32_t trail = s.fx->fighters[0].glows[1].trail;
    ASSERT_GE(trail, 0);
    // Here k is the fighter and j the lamp: 0 - 1 - 2 = -3, and for fighter 1 -4 - 1 - 2 = -7.
    EXPECT_EQ(s.fx->trails[trail].owner, -3); // -4k - j - 2
    EXPECT_EQ(s.fx->trails[trail].hold, 4);
    EXPECT_EQ(s.fx->trails[s.fx->fighters[1].glows[1].trail].owner, -7);

    s.world->fighters[0].position[1] = 10 * 65536; // zone 1
    lamp_glows_update(*s.fx, *s.world);
    EXPECT_FALSE(s.fx->fighters[0].glows[1].active);
    EXPECT_EQ(s.fx->fighters[0].glows[1].trail, -1);
    EXPECT_TRUE(s.fx->trails[trail].finished);
    EXPECT_TRUE(s.fx->fighters[1].glows[1].active);
}

TEST(LampGlows, TheBlinkFollowsTheTick)
{
    // Tick 45 folds to 60 - 45 = 15, and 63.75 truncates to 63. The remainder keeps the tick's
    // sign and a negative one is not folded: -45 gives -191, whose low byte is 0x41, and INT_MIN
    // leaves -8, which gives -34 and 0xde.
    struct Case {
        std::int32_t tick;
        std::uint32_t alpha;
    };
    // trunc(x / 60 * 255) with x = tick mod 60, folded above 30.
    for (const Case c : {Case{45, 63}, Case{30, 127}, Case{60, 0}, Case{15, 63}, Case{0, 0}, Case{29, 123},
                         Case{-45, 0x41u}, Case{INT_MIN, 0xdeu}}) {
        GlowScript s(3);
        s.world->fighters[0].tick_count = c.tick;
        lamp_glows_update(*s.fx, *s.world);
        EXPECT_EQ(s.fx->fighters[0].glows[1].colour, (c.alpha << 24) | 0xFFFFFFu) << c.tick;
    }
}

TEST(LampGlows, TheModelComesFromTheBodyClassRowAndTheLampColumn)
{
    struct Case {
        std::int32_t body;
        std::int32_t model;
    };
    for (const Case c : {Case{9, 10}, Case{-1, 10}, Case{0, 10}, Case{3, 13}, Case{6, 16}, Case{7, 10}}) {
        GlowScript s(1);
        // The columns hold ranges far apart, so 10 to 16 can only come from column 1. Body class 3
        // reads row 3, model 13; -1, 7 and 9 lie outside the seven rows and use row 0, model 10.
        for (int b = 0; b < 7; ++b) {
            s.fx->tables.lamp_glow_models[b][0] = 100 + b;
            s.fx->tables.lamp_glow_models[b][1] = 10 + b;
        }
        s.fx->tables.lamp_glow_columns[1] = 3; // odd: column 1
        s.world->fighters[0].body_class = c.body;
        lamp_glows_update(*s.fx, *s.world);
        EXPECT_EQ(s.fx->fighters[0].glows[1].model, c.model) << c.body;
    }
}

TEST(LampGlows, TheMatrixBlendsFromWhereItWasLastPlaced)
{
    GlowScript s(1);
    lamp_glows_update(*s.fx, *s.world);
    const GlowSlot& g = s.fx->fighters[0].glows[1];
    EXPECT_EQ(g.matrix[14], -1.0f); // mirrored in z
    // A first placement has no earlier one to blend from, so both matrices are equal. The next
    // update moves the old placement into prev_matrix.
    EXPECT_EQ(g.prev_matrix, g.matrix);
    s.world->fighters[0].pose.node_frames[1][2].origin[2] = 2 * 65536;
    lamp_glows_update(*s.fx, *s.world);
    EXPECT_EQ(g.prev_matrix[14], -1.0f);
    EXPECT_EQ(g.matrix[14], -2.0f);
}

TEST(LampGlows, OffForTheDestroyedAndForSeatsInViewModeZero)
{
    GlowScript s(1);
    s.world->fighters[0].move_state = 10;
    // Seat 0 ties fighter 1 to the view, so its own camera now decides whether the lamp shows.
    // Fighter 0 is dark for another reason, its move state.
    s.world->fighters[1].seat = 0;
    s.fx->view_mode = 0;
    lamp_glows_update(*s.fx, *s.world);
    EXPECT_FALSE(s.fx->fighters[0].glows[1].active);
    EXPECT_FALSE(s.fx->fighters[1].glows[1].active);
    s.fx->view_mode = 1;
    lamp_glows_update(*s.fx, *s.world); // camera mode 0: its own cockpit view
    EXPECT_FALSE(s.fx->fighters[1].glows[1].active);
    s.world->fighters[1].camera.mode = 1;
    s.world->fighters[1].camera.target_mode = 1;
    lamp_glows_update(*s.fx, *s.world);
    EXPECT_TRUE(s.fx->fighters[1].glows[1].active);
}

TEST(LampGlows, HostileNodeIndexesLeaveTheLampAlone)
{
    // Group 2 with node 19 is the last valid pair: groups run from 0 to 2, nodes from 0 to 19. The
    // extreme values would overflow a combined index, so each number needs its own range check
    // first.
    struct Case {
        std::int32_t group, node;
        bool shown;
    };
    for (const Case c : {Case{2, 19, true}, Case{3, 0, false}, Case{0, 20, false}, Case{-1, 0, false},
                         Case{0, -1, false}, Case{INT_MAX, INT_MAX, false}, Case{INT_MIN, 5, false}}) {
        GlowScript s(1);
        s.world->fighters[0].pose.attach_points[1].part = c.group;
        s.world->fighters[0].pose.attach_points[1].slot = c.node;
        lamp_glows_update(*s.fx, *s.world);
        EXPECT_EQ(s.fx->fighters[0].glows[1].active, c.shown) << c.group << "," << c.node;
        EXPECT_EQ(s.fx->fighters[0].glows[1].trail >= 0, c.shown) << c.group << "," << c.node;
    }
}

TEST(LampGlows, WithoutBattleDataEveryGlowGoesDark)
{
    GlowScript s(1);
    lamp_glows_update(*s.fx, *s.world);
    // Unlike a lamp that goes dark by zone, these keep their trail link: only the glows are
    // switched off.
    s.world->battle_data.reset();
    lamp_glows_update(*s.fx, *s.world);
    EXPECT_FALSE(s.fx->fighters[0].glows[1].active);
    EXPECT_FALSE(s.fx->fighters[1].glows[1].active);
    EXPECT_GE(s.fx->fighters[1].glows[1].trail, 0); // trails untouched
}

} // namespace

namespace {

TEST(LampGlowsDraw, ActiveGlowsDrawBlendedTowardsTheirPlacement)
{
    const std::unique_ptr<FxState> fx = effects_state_create();
    fx_reset(*fx, 1, 0);
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    LoadedModelSet set;
    set.set.objects.resize(1);
    set.set.objects[0].nodes.push_back(node);
    set.set.objects[0].sections.resize(1);
    set.meshes.mesh_ids = {5};
    set.texture_base = 7;
    // push_back copies the set, so it must be complete by now.
    fx->assets.model_sets.push_back(set);
    fx->assets.objects.push_back(FxObjectRef{900, 0, 0});

    GlowSlot& g = fx->fighters[3].glows[2];
    g.active = true;
    g.model = 900;
    g.colour = 0x3fffffffu;
    g.prev_matrix = kMat4Identity;
    g.matrix = kMat4Identity;
    g.matrix[14] = -2.0f;
    GlowSlot& unknown = fx->fighters[4].glows[0];
    // Both copies are taken once g is filled, so each differs from a drawable glow in a single
    // field, and that field explains why it is skipped.
    unknown = g;
    unknown.model = 901; // no such object: nothing drawn
    GlowSlot& dark = fx->fighters[5].glows[0];
    dark = g;
    dark.active = false;

    std::vector<DrawItem> items;
    lamp_glows_draw(*fx, kMat4Identity, items, 0.5f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].bucket, 8);
    EXPECT_EQ(items[0].draw_flags, 0x2000020u);
    EXPECT_EQ(items[0].mesh, 5);
    EXPECT_EQ(items[0].texture_base, 7);
    EXPECT_EQ(items[0].tint, 0x3fffffff);
    // Blending z from 0 to -2 at 0.5 gives -1, which the mirror turns into 1.
    EXPECT_EQ(items[0].world[14], 1.0f); // halfway to -2, mirrored in z
}

} // namespace

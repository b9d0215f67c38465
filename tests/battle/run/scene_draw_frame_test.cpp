/*
 * Draws small hand-built scenes and checks them at two levels: the draw items left in the
 * scenery's buckets, and the commands and frame parameters kept by a recording renderer. The
 * fixtures fill a scenery with tiny models and a snapshot with poses; a test changes one input,
 * draws, and reads both back. Buckets are rebuilt for each view, so they show the last view drawn
 * and must be read before the next draw. Further tests call single steps directly: the sprite
 * hand-over, the conversion of frame settings, the asset slot lookup and the pose trace.
 */
#include "battle/run/scene_draw_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/fx_state.h"
#include "battle/hud/hud_cockpit_block.h"
#include "battle/scene/dance_motion.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fighter_asset_slot.h"
#include "battle/scene/frame_params_from_settings.h"
#include "battle/scene/pose_dump.h"
#include "battle/scene/scene_fighters_draw.h"
#include "battle/scene/scene_sprites_hand_over.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "model/fighter_part.h"
#include "packs/fighter_table.h"
#include "render/perf_state.h"
#include "render/renderer_sprites.h"
#include "render/sprite_batcher.h"

namespace {

constexpr std::int32_t kSceneFrameBodyMesh = 10; // + slot
constexpr std::int32_t kSceneFrameStickerMesh = 100;
constexpr std::uint32_t kSceneFrameBackMountFlag = 1u << 2;

// The scale is set to 1 because a zero scale would collapse the part to a point. With opaque_count
// equal to the section count, all sections of the part fall in the opaque group.
ModelNode scene_frame_node(std::int32_t parent, std::int32_t first, std::int32_t count)
{
    ModelNode n{};
    n.parent = parent;
    n.scale[0] = n.scale[1] = n.scale[2] = 1.0f;
    n.first_section = first;
    n.section_count = count;
    n.opaque_count = count;
    return n;
}

// Fighters 0 to 2 with a body of one part and two primitives, and a sticker on the back
// mount; one skeleton node (pose slot 0, the back mount) whose idle clip is empty.
struct SceneFrameFixture : ::testing::Test {
    qt_test::RecordingRenderer rec;
    std::unique_ptr<Scenery> scenery = std::make_unique<Scenery>();
    // The fighters keep a pointer to this table, so it has to live as long as the fixture and not
    // just as long as its constructor.
    FighterTable table;
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();

    SceneFrameFixture()
    {
        scenery_init(*scenery);
        GraphNode root;
        root.matrix = 0;
        root.flags = kSceneFrameBackMountFlag;
        table.graph_nodes = {root};
        for (int k = 0; k < 3; ++k) {
            SceneFighter& f = scenery->fighters[k];
            f.table = &table;
            f.leg_graph = 0;
            // All 29 slots name clip 0, the single empty clip, so a lookup in this list ends at a
            // clip that exists.
            f.motions[kMotionLeg].slot_clips.assign(29, 0);
            f.motions[kMotionLeg].clips.resize(1);
            CookedModelSet& body = f.part_sets[kPartBody];
            body.objects.resize(1);
            body.objects[0].nodes = {scene_frame_node(-1, 0, 2)};
            body.objects[0].sections.resize(2);
            f.part_meshes[kPartBody].mesh_ids = {kSceneFrameBodyMesh + k};
            f.part_present[kPartBody] = 1;
            f.sticker_set.objects.resize(1);
            f.sticker_set.objects[0].nodes = {scene_frame_node(-1, 0, 1)};
            f.sticker_set.objects[0].sections.resize(1);
            f.sticker_meshes.mesh_ids = {kSceneFrameStickerMesh + k};
        }
        // No record in these tests has a yaw of 0.5, so an item's heading tells whether it came
        // from the scenery or from a snapshot record.
        scenery->fighter_heading = 0.5f;
    }

    // Marks the record as present, with matrix 0 of part 0 and mount 4 set in its pose. The
    // reference lets a test add warp or hidden fields. Those fields stay in the snapshot, so a
    // loop over cases must write again each one it varies.
    FighterDrawRecord& present(int k, float yaw)
    {
        FighterDrawRecord& r = snapshot->fighters[k];
        r.present = 1;
        r.yaw = yaw;
        r.pose.node_flags[0][0] = 1;
        r.pose.mount_flags[4] = 1;
        return r;
    }

    // The local array holds four views, which is also the most that a frame draws. The dance test
    // depends on the fixed time of 12.5 passed here.
    bool draw(const DrawSnapshot* with, int views = 1)
    {
        SceneView v[4];
        return scene_draw_frame(*scenery, rec.renderer, v, views, with, "", 12.5f, 0.5f);
    }

    // Gives pointers to the scene's own items, not copies, so they should be read before another
    // draw rebuilds the bucket.
    std::vector<const DrawItem*> bucket(int k) const
    {
        const DrawBucket& b = scenery->draw_buckets[std::size_t(k)];
        return {b.begin(), b.end()};
    }
};

TEST_F(SceneFrameFixture, ViewCountsAreClampedAndTheSettingsHoldTheViews)
{
    struct Case {
        int asked;
        std::int32_t view_count; // in the renderer's frame record
        int views_drawn;
    };
    // Counts below 1 are raised to 1 and counts above 4 are cut to 4. The renderer's record writes
    // a single view as 0, so asking for 1, 0 or -2 gives view_count 0 with one view drawn.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {7, 4, 4}, {-2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        SceneView views[4];
        for (int i = 0; i < 4; ++i)
            views[i].rect = {10.0f * float(i + 1), 5.0f, 300.0f, 200.0f + float(i)};
        // When 7 views are asked for, the array still has four, so the count has to be clamped
        // before the views are read.
        ASSERT_TRUE(scene_draw_frame(*scenery, rec.renderer, views, c.asked, nullptr, "", 0.0f, 0.0f));
        const FrameParams& params = rec.record.frames.back().params;
        EXPECT_EQ(params.view_count, c.view_count);
        if (c.view_count == 0) {
            EXPECT_EQ(params.scene_rect[0], 10.0f); // the single view's own rect
            EXPECT_EQ(params.scene_rect[3], 200.0f);
        } else {
            EXPECT_EQ(params.scene_rect[0], 0.0f);
        }
        for (int i = 0; i < 4; ++i) {
            // Views that were not drawn must read 0. The last case draws one view straight after a
            // frame of four, so rects left over in views 1 to 3 would show up here.
            const float x = i < c.views_drawn ? 10.0f * float(i + 1) : 0.0f;
            EXPECT_EQ(params.views[i].rect[0], x) << i;
        }
    }
}

TEST_F(SceneFrameFixture, WithoutASnapshotOnlySlotZeroIdles)
{
    // Fighters 1 and 2 have models too, so the two items found below show that a frame without
    // records draws slot 0 alone.
    ASSERT_TRUE(draw(nullptr));
    const std::vector<const DrawItem*> skinned = bucket(4);
    ASSERT_EQ(skinned.size(), 2u); // fighter 0's two body primitives
    for (const DrawItem* item : skinned) {
        EXPECT_EQ(item->mesh, kSceneFrameBodyMesh);
        EXPECT_EQ(item->heading, 0.5f);
    }
    const std::vector<const DrawItem*> overlay = bucket(2);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0]->mesh, kSceneFrameStickerMesh);
    EXPECT_EQ(overlay[0]->draw_flags, 0x420u); // 0x400 and the sticker's tint bit
    EXPECT_EQ(overlay[0]->tint, -1);
    // Buckets 5 and 8 take the body and the overlay of a warping fighter, so an idle one must
    // leave both empty.
    EXPECT_TRUE(bucket(5).empty() && bucket(8).empty());
}

TEST_F(SceneFrameFixture, TheSnapshotsPresentRecordsAreDrawnHiddenOnesWithoutBodies)
{
    present(0, 1.0f);
    present(2, 2.0f).hidden = 1;
    present(4, 3.0f); // no model in slot 4
    ASSERT_TRUE(draw(snapshot.get()));
    const std::vector<const DrawItem*> skinned = bucket(4);
    ASSERT_EQ(skinned.size(), 2u); // the hidden fighter 2 draws no body, fighter 1 is absent
    for (const DrawItem* item : skinned) {
        EXPECT_EQ(item->mesh, kSceneFrameBodyMesh);
        EXPECT_EQ(item->heading, 1.0f);
    }
    ASSERT_EQ(bucket(2).size(), 1u); // only the visible fighter shows its sticker
    EXPECT_EQ(bucket(2)[0]->mesh, kSceneFrameStickerMesh);
}

TEST_F(SceneFrameFixture, WarpsMoveTheBodyAndFadeTheOverlay)
{
    struct Case {
        std::int32_t state;
        float timer;
        bool warping;
        std::uint32_t alpha;
    };
    // The alphas fit a fade of length 60, cut down to a whole number. State 1 rises: 30 / 60 * 255
    // = 127.5 gives 127. State 5 falls: (1 - 15 / 60) * 255 = 191.25 gives 191. State 11 is no
    // warp, so its body and sticker stay in their usual buckets.
    const Case cases[] = {
        {1, 30.0f, true, 127}, {2, 90.0f, true, 255}, {5, 15.0f, true, 191}, {6, 75.0f, true, 0},
        {3, 30.0f, true, 0},   {8, 10.0f, true, 0},   {11, 30.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        FighterDrawRecord& r = present(0, 0.0f);
        r.warp_state = c.state;
        r.warp_timer = c.timer;
        r.warp_centre[1] = 4.0f;
        r.warp_radius = 5.0f;
        ASSERT_TRUE(draw(snapshot.get()));
        // A warp moves the body from bucket 4 to bucket 5 instead of adding a second copy. The
        // sticker moves in the same way from bucket 2 to bucket 8.
        EXPECT_EQ(bucket(4).size(), c.warping ? 0u : 2u);
        ASSERT_EQ(bucket(5).size(), c.warping ? 2u : 0u);
        if (c.warping) {
            EXPECT_EQ(bucket(5)[0]->warp_sphere, (std::array<float, 4>{0.0f, 4.0f, 0.0f, 5.0f}));
            ASSERT_EQ(bucket(8).size(), 1u);
            // Of the sticker's usual 0x420 only the tint bit 0x20 is left. Without 0x400 it leaves
            // the opaque branch and can be blended, which the fade needs; the alpha sits in the
            // top byte of the tint above plain white.
            EXPECT_EQ(bucket(8)[0]->draw_flags, 0x20u);
            EXPECT_EQ(std::uint32_t(bucket(8)[0]->tint), (c.alpha << 24) | 0xFFFFFFu);
            EXPECT_TRUE(bucket(2).empty());
        } else {
            EXPECT_TRUE(bucket(8).empty());
            EXPECT_EQ(bucket(2).size(), 1u);
        }
    }
}

TEST_F(SceneFrameFixture, ADanceTakesSlotZeroWhenItsRecordIsAbsent)
{
    // The dance lasts two ticks, so time 12.5 is six whole rounds plus 0.5. That lies half-way
    // between the first two values, 0 and 2, which gives a move of 1.
    DanceMotion dance;
    dance.ticks = 2;
    dance.channels = {{3, 0, 3}}; // root translation x
    dance.values = {0.0f, 2.0f, 4.0f};
    dance.white = true;
    scenery->dance = &dance;
    present(1, 0.0f);
    ASSERT_TRUE(draw(snapshot.get()));
    const std::vector<const DrawItem*> skinned = bucket(4);
    ASSERT_EQ(skinned.size(), 4u); // the dancer and fighter 1
    // Time 12.5 is frame 0.5 of the dance: the root moved by 1 along x, turned by the
    // scenery's heading.
    EXPECT_EQ(skinned[0]->mesh, kSceneFrameBodyMesh);
    // Elements 12 to 14 of the world matrix hold the translation. A move of 1 along x, turned by
    // the heading 0.5, leaves cos(0.5), about 0.878, on x.
    EXPECT_NEAR(skinned[0]->world[12], std::cos(0.5f), 1e-5f);
    EXPECT_EQ(skinned[2]->mesh, kSceneFrameBodyMesh + 1);
    const FrameParams& params = rec.record.frames.back().params;
    EXPECT_EQ(params.clear_colour[0], 1.0f); // the white backdrop
    EXPECT_EQ(params.clear_colour[2], 1.0f);
}

// The part gets a shift of its own, so a test can see whether it is applied before or after the
// shadow matrix.
ModelNode scene_frame_shadow_part(std::int32_t first, std::int32_t count, float x)
{
    ModelNode n = scene_frame_node(-1, first, count);
    n.translation[0] = x;
    return n;
}

// Fighter 0's shadow volumes: node 0 (pose 0 into shadow 0) with children 1 (pose 1 into
// shadow 2, pointing back at 0) and 2 (pose 3, unused, into shadow 1). Model A: a part of one
// primitive (count 0), an empty part, a part of two (count 1, no shadow matrix). Model B: a
// part of two primitives of which only the first lies in its array (count 2).
struct SceneFrameShadowFixture : SceneFrameFixture {
    static constexpr std::int32_t kMeshA = 200;
    static constexpr std::int32_t kMeshB = 201;

    SceneFrameShadowFixture()
    {
        // Each entry holds a pose index, a shadow matrix index and the children. Node 1 lists node
        // 0 as its child, so a walk that followed the links without a guard would never end.
        scenery->shadow_nodes = {{0, 0, {1, 2}}, {1, 2, {0}}, {3, 1, {}}};
        SceneFighter& f = scenery->fighters[0];
        f.shadow_root = 0;
        FighterShadowModel& a = f.shadows[0];
        a.on = true;
        a.mesh = kMeshA;
        a.model.sections.resize(3);
        // The part count picks the shadow matrix and runs on from model A into model B. Empty
        // parts do not raise it, but the last part here does, even though it is not drawn itself:
        // shadow 1 has no matrix. B's part therefore comes at count 2.
        a.model.nodes = {scene_frame_shadow_part(0, 1, 1.0f), scene_frame_shadow_part(0, 0, 0.0f),
                         scene_frame_shadow_part(1, 2, 0.0f)};
        FighterShadowModel& b = f.shadows[1];
        b.on = true;
        b.mesh = kMeshB;
        b.model.sections.resize(2);
        // The part asks for sections 1 and 2 of an array that ends at 1, so a single primitive is
        // left to draw.
        b.model.nodes = {scene_frame_shadow_part(1, 2, 3.0f)};
    }

    // Pose 0: scaled by 2, then moved to (10, 20, 30); pose 1 moved to (0, 5, 0).
    FighterDrawRecord& posed()
    {
        FighterDrawRecord& r = present(0, 0.0f);
        Mat4 scale;
        Mat4 move;
        mat4_scale(scale, 2.0f, 2.0f, 2.0f);
        mat4_translation(move, 10.0f, 20.0f, 30.0f);
        // The left matrix applies first: points are doubled, then moved. The other order would
        // double the move as well, to (20, 40, 60).
        mat4_multiply(r.pose.nodes[0][0], scale, move);
        mat4_translation(r.pose.nodes[0][1], 0.0f, 5.0f, 0.0f);
        // Pose 1 needs its flag to reach shadow 2. Pose 3 is left without one, which is why shadow
        // 1 stays unset.
        r.pose.node_flags[0][1] = 1;
        return r;
    }
};

TEST_F(SceneFrameShadowFixture, ShadowVolumesHangFromTheShadowMatricesOfTheirPartCount)
{
    struct Want {
        std::int32_t mesh;
        const ModelSection* section;
        float x, y, z; // the world translation
    };
    const ModelObject& a = scenery->fighters[0].shadows[0].model;
    const ModelObject& b = scenery->fighters[0].shadows[1].model;
    struct Case {
        const char* name;
        bool a_on;
        std::vector<Want> items;
    };
    // Local first, then the shadow matrix: A's part moved by 1 then scaled and moved gives
    // x = 2 + 10; B's part moved by 3 hangs from shadow 2 (pose 1), or with A off from shadow 0.
    const Case cases[] = {
        {"both on",
         true,
         {{kMeshA, &a.sections[0], 12.0f, 20.0f, 30.0f}, {kMeshB, &b.sections[1], 3.0f, 5.0f, 0.0f}}},
        {"A off", false, {{kMeshB, &b.sections[1], 16.0f, 20.0f, 30.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With A off, B's part is the first one counted and takes shadow 0 instead of shadow 2, so
        // its x becomes 3 * 2 + 10 = 16.
        scenery->fighters[0].shadows[0].on = c.a_on;
        posed();
        ASSERT_TRUE(draw(snapshot.get()));
        const std::vector<const DrawItem*> shadows = bucket(3);
        ASSERT_EQ(shadows.size(), c.items.size());
        for (std::size_t i = 0; i < shadows.size(); ++i) {
            const DrawItem& item = *shadows[i];
            EXPECT_EQ(item.mesh, c.items[i].mesh) << i;
            // Comparing addresses shows that the item points into the model's own section array,
            // at the expected entry.
            EXPECT_EQ(item.primitives, c.items[i].section) << i;
            EXPECT_EQ(item.primitive_count, 1) << i;
            EXPECT_FLOAT_EQ(item.world[12], c.items[i].x) << i;
            EXPECT_FLOAT_EQ(item.world[13], c.items[i].y) << i;
            EXPECT_FLOAT_EQ(item.world[14], c.items[i].z) << i;
            EXPECT_EQ(item.texture_override, -1);
            EXPECT_EQ(item.draw_flags, 0u);
            EXPECT_EQ(item.tint, -1);
            EXPECT_EQ(item.depth, 0.0f);
            EXPECT_EQ(item.sort_key, 0u);
            EXPECT_EQ(item.bounds_half, Vec3f{});
        }
        // Every volume is drawn twice: depth-fail counting with program 10.
        const SceneDrawList& list = rec.record.frames.back().list;
        std::vector<const SceneDraw*> volumes;
        for (const SceneDraw& draw : list.records)
            if (draw.program == 10)
                volumes.push_back(&draw);
        ASSERT_EQ(volumes.size(), 2 * c.items.size());
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            // Commands come in pairs, so i / 2 leads commands 0 and 1 to item 0, and 2 and 3 to
            // item 1. The first of a pair tests depth and uses stencil 2; the second skips the
            // depth test and uses stencil 3.
            EXPECT_EQ(volumes[i]->mesh, c.items[i / 2].mesh);
            EXPECT_EQ(volumes[i]->depth_test, i % 2 == 0 ? 1 : 0);
            EXPECT_EQ(volumes[i]->stencil, i % 2 == 0 ? 2 : 3);
        }
    }
}

TEST_F(SceneFrameShadowFixture, NightStagesDancesAndHiddenFightersCastNoShadowVolume)
{
    struct Case {
        const char* name;
        std::int32_t stage;
        bool hidden;
        bool dance;
        std::size_t volumes;
    };
    // Odd stage numbers are the night ones. The 2 expected by day is one volume from model A and
    // one from model B.
    const Case cases[] = {
        {"day 0", 0, false, false, 2},   {"day 6", 6, false, false, 2}, {"night 1", 1, false, false, 0},
        {"night 7", 7, false, false, 0}, {"hidden", 0, true, false, 0}, {"dance", 0, false, true, 0},
    };
    DanceMotion dance;
    dance.ticks = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenery->stage = c.stage;
        // Record 0 stays present in the dance case too, so the dance alone is enough to drop the
        // volumes. Stage, dance and hidden are all written in each round, so no case inherits from
        // the one before.
        scenery->dance = c.dance ? &dance : nullptr;
        posed().hidden = c.hidden ? 1 : 0;
        ASSERT_TRUE(draw(snapshot.get()));
        EXPECT_EQ(bucket(3).size(), c.volumes);
    }
}

TEST_F(SceneFrameShadowFixture, ABadShadowNodeTableCastsNothingAndStops)
{
    // A root outside the table, then a table whose indexes lie outside the 32 matrices.
    scenery->fighters[0].shadow_root = 7;
    posed();
    ASSERT_TRUE(draw(snapshot.get()));
    EXPECT_TRUE(bucket(3).empty());
    scenery->fighters[0].shadow_root = 0;
    // Pose 32 is one past the last matrix, so shadow 0 is never set and no part can hang from it.
    // The children are the node itself, -4 and 99: the walk must neither loop nor read outside the
    // table.
    scenery->shadow_nodes = {{32, 0, {0, -4, 99}}, {0, -1, {}}};
    ASSERT_TRUE(draw(snapshot.get()));
    EXPECT_TRUE(bucket(3).empty());
}

TEST_F(SceneFrameFixture, ThePoseTraceIsPrintedOnceAndOnlyForFighterZero)
{
    present(1, 0.0f);
    SceneCamera camera;
    PoseDumpOnce once;
    // Setting asked by hand makes the trace wanted whatever the environment says. The untouched
    // PoseDumpOnce at the end of the test takes its answer from GRAVELSTORM_POSE.
    once.asked = 1;
    std::vector<DrawItem> items;
    testing::internal::CaptureStdout();
    scene_fighters_draw(*scenery, snapshot.get(), 0.0f, camera, once, items); // fighter 0 absent
    const std::string before = testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, "");
    // A frame without fighter 0 must not use up the single print, or the trace would be lost
    // before there was a pose to show.
    EXPECT_FALSE(once.printed);
    FighterDrawRecord& r = present(0, 0.0f);
    mat4_translation(r.pose.nodes[0][0], 1.0f, 2.0f, 3.0f);
    mat4_translation(r.pose.mounts[4], 4.0f, 5.0f, 6.0f);
    r.pose.ik_tip_count = 1;
    testing::internal::CaptureStdout();
    // Three frames must give the text just once: the first one prints and the other two stay
    // silent.
    for (int frame = 0; frame < 3; ++frame)
        scene_fighters_draw(*scenery, snapshot.get(), 0.0f, camera, once, items);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "pose: 2 fighter items, 1 IK tips with rotation\n"
                       "  part 0 matrix 0 at 1.000 2.000 3.000\n"
                       "  mount 0 unset at 0.000 0.000 0.000\n"
                       "  mount 1 unset at 0.000 0.000 0.000\n"
                       "  mount 2 unset at 0.000 0.000 0.000\n"
                       "  mount 3 unset at 0.000 0.000 0.000\n"
                       "  mount 4 set at 4.000 5.000 6.000\n");

    PoseDumpOnce unset;
    testing::internal::CaptureStdout();
    scene_fighters_draw(*scenery, snapshot.get(), 0.0f, camera, unset, items);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The variable counts as asked when it exists at all, whatever its text, since the test is for
    // a null result from getenv.
    EXPECT_EQ(unset.asked, std::getenv("GRAVELSTORM_POSE") != nullptr ? 1 : 0);
}

TEST_F(SceneFrameFixture, EveryFrameIsTimedIntoSpanFive)
{
    present(0, 0.0f);
    for (int frame = 0; frame < 2; ++frame) {
        // The span adds up time and is reached without the fixture, so earlier frames may have
        // filled it already. Reading it before each frame isolates that frame's share, and only
        // growth is checked because the duration varies.
        const std::uint64_t before = perf_state().spans[kPerfSpanScene];
        ASSERT_TRUE(draw(snapshot.get()));
        EXPECT_GT(perf_state().spans[kPerfSpanScene], before) << frame;
    }
}

TEST(SceneSprites, MenuAndEffectSpritesAppearOnceEveryFrame)
{
    qt_test::RecordingRenderer rec;
    rec.renderer.frame_offset[0] = 3;
    rec.renderer.frame_offset[1] = -2;
    std::vector<SpriteQuad> menu(2);
    menu[0].x = 1.0f;
    menu[1].x = 2.0f;
    // Repeating the frame shows that nothing piles up: the menu's hand-over starts the list again
    // and the effects are added behind it, so the count stays at 2 + 3 = 5.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // The menu layer hands its list over first, every frame.
        renderer_set_sprites(rec.renderer, menu, {});
        std::vector<SpriteQuad> effects(3);
        effects[0].x = 10.0f;
        effects[1].x = 20.0f;
        effects[1].blend = kSpriteTopLayer; // outside the screen adjust
        effects[2].x = 30.0f;
        effects[2].flags = 0x10; // keeps its place
        scene_sprites_hand_over(rec.renderer, effects, {});
        const std::vector<SpriteRecord>& records = rec.renderer.sprites->records;
        ASSERT_EQ(records.size(), 5u);
        // Only the plain effect sprite takes the frame offset (3, -2), going from (10, 0) to (13,
        // -2). The menu sprites, the top-layer sprite at 20 and the one flagged 0x10 at 30 keep
        // their places.
        const float xs[] = {1.0f, 2.0f, 13.0f, 20.0f, 30.0f};
        const float ys[] = {0.0f, 0.0f, -2.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(records[i].quad.x, xs[i]) << i;
            EXPECT_EQ(records[i].quad.y, ys[i]) << i;
        }
    }
}

TEST_F(SceneFrameFixture, TheSceneFrameLeavesTheMenuSpritesAsTheyWere)
{
    FxState effects;
    scenery->effects = &effects;
    std::vector<SpriteQuad> menu(2);
    // The effects state has no sprites of its own here, so a count of 2 shows that the scene frame
    // neither clears the menu's list nor adds it a second time.
    for (int frame = 0; frame < 2; ++frame) {
        renderer_set_sprites(rec.renderer, menu, {});
        ASSERT_TRUE(draw(nullptr));
        EXPECT_EQ(rec.renderer.sprites->records.size(), 2u);
    }
}

TEST(SceneFrameParams, FogBackdropViewsAndRampsReachTheRenderersRecord)
{
    FrameSettings settings;
    const float fog[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    std::copy(std::begin(fog), std::end(fog), settings.fog_colour);
    settings.fog_start = 5.0f;
    settings.fog_end = 70.0f;
    settings.fog_density = 0.5f;
    settings.fog_mode = 3.0f;
    settings.backdrop[1] = 1.0f;
    settings.view_count = 2;
    settings.views[1].rect[0] = 320.0f;
    settings.views[1].first_command = 7;
    settings.views[1].command_count = 4;
    settings.gamma_ramps[2][16] = 99;
    FrameParams params;
    frame_params_from_settings(settings, params);
    // The expected order is the four fog colour values, then start, end, density and mode.
    const float vectors[8] = {0.1f, 0.2f, 0.3f, 1.0f, 5.0f, 70.0f, 0.5f, 3.0f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(params.frame_vectors[i], vectors[i]) << i;
    EXPECT_EQ(params.clear_colour[0], 0.0f);
    EXPECT_EQ(params.clear_colour[1], 1.0f);
    EXPECT_EQ(params.clear_colour[3], 1.0f);
    EXPECT_EQ(params.view_count, 2);
    EXPECT_EQ(params.views[1].rect[0], 320.0f);
    EXPECT_EQ(params.views[1].first, 7u);
    EXPECT_EQ(params.views[1].count, 4u);
    // The ramps are laid end to end with 256 entries each, so entry 16 of ramp 2 lands at 2 * 256
    // + 16 = 528.
    EXPECT_EQ(params.colour_ramps[512 + 16], 99);
    EXPECT_EQ(params.colour_ramps[0], 0); // the settings' ramps, not the identity
}

TEST(SceneFrameSlots, AssetSlotsOneToFiveAndSlotZeroForAnyOther)
{
    auto scenery = std::make_unique<Scenery>();
    // Each pair is the number asked for and the fighter expected. Numbers outside 1 to 5 fall back
    // to slot 0, so -1 and 100 still give a valid reference.
    const int cases[][2] = {{0, 0}, {1, 1}, {5, 5}, {6, 0}, {-1, 0}, {100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(&fighter_asset_slot(*scenery, c[0]), &scenery->fighters[c[1]]) << c[0];
}

TEST_F(SceneFrameFixture, ARecordDrawsAsFighterZeroAlone)
{
    FighterDrawRecord record;
    record.present = 1;
    record.pose.node_flags[0][0] = 1;
    record.yaw = 2.0f;
    CameraPose camera;
    ASSERT_TRUE(scene_draw_record(*scenery, rec.renderer, camera, &record, "", 0.0f, 0.0f));
    // Fighters 1 and 2 have models as well, so two items mean that the record was drawn for slot 0
    // and nobody else.
    ASSERT_EQ(bucket(4).size(), 2u);
    EXPECT_EQ(bucket(4)[0]->heading, 2.0f);
    // Without a record: no snapshot, so slot 0 idles at the scenery's heading.
    ASSERT_TRUE(scene_draw_record(*scenery, rec.renderer, camera, nullptr, "", 0.0f, 0.0f));
    ASSERT_EQ(bucket(4).size(), 2u);
    EXPECT_EQ(bucket(4)[0]->heading, 0.5f);
    EXPECT_EQ(rec.record.frames.size(), 2u);
}

TEST_F(SceneFrameFixture, TheEffectsAddTheirItemsToEveryView)
{
    std::unique_ptr<FxState> effects = effects_state_create();
    FxAssets& assets = effects->assets;
    assets.loaded = true;
    assets.quad[0].nodes = {scene_frame_node(-1, 0, 1)};
    assets.quad[0].sections.resize(1);
    assets.quad_mesh = 77;
    effects->mark_count = 1;
    effects->lamps[0] = FxLamp{{1, 2, 3}, 0xFFFFFFFFu, 4.0f, true};
    scenery->effects = effects.get();
    // The flashes setting acts as a percentage, so 40 becomes a lamp fade of 0.4.
    rec.renderer.settings.flashes = 40;
    for (const int views : {1, 2}) {
        SCOPED_TRACE(views);
        ASSERT_TRUE(draw(nullptr, views));
        EXPECT_FLOAT_EQ(effects->lamp_fade, 0.4f);
        const std::vector<const DrawItem*> marks = bucket(8);
        // The buckets start afresh for each view, so two views still leave one mark and not two.
        ASSERT_EQ(marks.size(), 1u); // the last view's
        EXPECT_EQ(marks[0]->mesh, 77);
        EXPECT_EQ(marks[0]->texture_base, 219);
    }
    // The mark itself is still in the state, so the empty bucket below comes from the assets being
    // marked as not loaded.
    effects->assets.loaded = false;
    ASSERT_TRUE(draw(nullptr));
    EXPECT_TRUE(bucket(8).empty());
}

// One row of the cockpit test. The block must be handed over, its cockpit view switched on and the
// frame limited to one view; if one of these fails, no cockpit item is drawn.
struct SceneFrameCockpitCase {
    const char* name;
    bool handed_over;
    bool cockpit_view;
    int views;
    std::size_t cockpit_items;
};

TEST_F(SceneFrameFixture, TheCockpitInstrumentsAreDrawnInTheCockpitViewOfAOneViewFight)
{
    std::unique_ptr<FxState> effects = effects_state_create();
    FxAssets& assets = effects->assets;
    assets.quad[0].nodes = {scene_frame_node(-1, 0, 1)};
    assets.quad[0].sections.resize(1);
    assets.quad_mesh = 77;
    LoadedModelSet set;
    set.set.objects.resize(1);
    set.set.objects[0].nodes = {scene_frame_node(-1, 0, 1), scene_frame_node(0, 0, 1)};
    set.set.objects[0].sections.resize(1);
    set.meshes.mesh_ids = {31};
    set.texture_base = 40;
    // The set is moved from here, so later checks must reach the model through assets.model_sets.
    assets.model_sets.push_back(std::move(set));
    assets.objects = {{1245, 0, 0}};
    scenery->effects = effects.get();
    // A 16:9 target: the view's aspect widens instrument 1245.
    rec.renderer.target_width = 1280;
    rec.renderer.target_height = 720;
    rec.renderer.settings.fit_43 = 0;

    hud::HudCockpitBlock block;
    block.cockpit_instruments = {{1245, kMat4Identity, 0x11223344u, 0.5f}};
    block.cockpit_quads = {{kMat4Identity, 55, 0x55667788u}};
    const SceneFrameCockpitCase cases[] = {
        {"cockpit view, one view", true, true, 1, 3},
        {"outside the cockpit view", true, false, 1, 0},
        {"two views", true, true, 2, 0},
        {"no block handed over", false, true, 1, 0},
    };
    for (const SceneFrameCockpitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This switch governs the instruments as well as the quads: the case outside the cockpit
        // view expects no items at all.
        block.cockpit_quads_on = c.cockpit_view;
        scenery->cockpit = c.handed_over ? &block : nullptr;
        ASSERT_TRUE(draw(nullptr, c.views));
        const std::vector<const DrawItem*> cockpit = bucket(11);
        ASSERT_EQ(cockpit.size(), c.cockpit_items);
        if (c.cockpit_items == 0)
            continue;
        // The instrument's two parts, then the textured panel quad.
        EXPECT_EQ(cockpit[0]->mesh, 31);
        EXPECT_EQ(cockpit[0]->tint, std::int32_t(0x11223344u));
        // The instrument's own matrix is the identity, so this element is the widening alone: 16:9
        // over 4:3, about 1.333.
        EXPECT_NEAR(cockpit[0]->world[0], 1.7777778f / 1.3333334f, 1e-4f);
        EXPECT_EQ(cockpit[1]->mesh, 31);
        EXPECT_EQ(cockpit[2]->mesh, 77);
        EXPECT_EQ(cockpit[2]->texture_override, 55);
        EXPECT_EQ(cockpit[2]->tint, std::int32_t(0x55667788u));
        // The instrument's value of 0.5 is written into the loaded model itself, as the x scale of
        // its second part, so it is still there after the frame.
        EXPECT_FLOAT_EQ(effects->assets.model_sets[0].set.objects[0].nodes[1].scale[0], 0.5f);
    }
}

} // namespace

/*
 * Checks how a versus run's view layout turns into scene views, the renderer's frame record, and
 * the HUD's descriptors and sprites. The fixture builds a run in memory and sets its seats'
 * cameras apart along x, so an eye coordinate tells which seat a view follows. The tests choose
 * views through layout(), then read back the built views, the recorded frames or the sprites in
 * ui.draw_list. A lone view is recorded differently from several: it has index -1 and a frame view
 * count of 0, while several views are numbered from 0.
 */
#include "battle/run/scene_draw_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "battle/camera/battle_camera.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/run/battle_run.h"
#include "battle/run/battle_views_hud_draw.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "render/renderer_views.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

// Must stay above the highest sprite offset the tests search for, 3712, so that the sheet has an
// entry for it.
constexpr int kViewsTextures = 3730;
constexpr int kViewsWideFov = 100; // a field-of-view setting that widens

// A versus run whose seats' cameras stand 10, 20, 30 and 40 along x in both snapshots,
// seat s's camera mode the simulation's; fighters 0..3 seated at seats 0..3 with their
// HUDs shown in cockpit view.
struct SplitViewsFixture : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::unique_ptr<FightView> view = std::make_unique<FightView>();
    std::unique_ptr<BattleRun> run = std::make_unique<BattleRun>();
    qt_test::RecordingRenderer rec;
    Ui ui;

    SplitViewsFixture()
    {
        run->vs = true;
        // The services hold plain pointers; the fixture keeps ownership of the renderer, the ui
        // and the view. battle_frame_draw gets no renderer or view as arguments and depends on
        // this line.
        run->services = {&rec.renderer, nullptr, nullptr, &ui, nullptr, view.get()};
        run->scenery = std::make_unique<Scenery>();
        scenery_init(*run->scenery);
        for (int s = 0; s < CameraRig::kSeats; ++s) {
            // The same place goes into both snapshots, so the blend factor a test passes does not
            // move the eye: halfway between 30 and 30 is still 30.
            for (DrawSnapshot* snap : {&view->previous, &view->current})
                snap->views[s].eye[0] = 10.0f * float(s + 1);
            run->camera_rig.seats[s].mode = kCameraModeSimulation;
        }
        rec.renderer.settings.fov = kViewsWideFov;
        rec.renderer.target_width = 640;
        rec.renderer.target_height = 480;
        // No sheets are loaded from disk. The images must exist before the loop below can give
        // them their common 64 by 32 rect.
        ui.sheets.images.resize(kViewsTextures);
        for (SheetImage& image : ui.sheets.images)
            image.rect = {0.0f, 0.0f, 64.0f, 32.0f};
        world->battle_data = std::make_shared<BattleData>();
        // Slot and seat are the same number here. No fighter has seat 5, which the tests use for a
        // view without a HUD.
        for (int slot = 0; slot < 4; ++slot) {
            world->fighters[slot].in_use = 1;
            world->fighters[slot].seat = slot;
            world->fighters[slot].combat.alive = 1;
            run->hud.fighters[std::size_t(slot)].visible = true;
        }
        run->hud.tables_loaded = true;
    }

    // Views of these seats, view i at x = 100 i, its frame inset by 8.
    void layout(std::vector<std::int32_t> seats)
    {
        // Only the first views entries are rewritten, so after a shorter layout the later entries
        // keep their old values and this count alone marks them as out of use. An empty list gives
        // 0 views.
        run->view_layout.views = std::int32_t(seats.size());
        for (std::size_t i = 0; i < seats.size(); ++i) {
            ViewLayout::View& v = run->view_layout.view[i];
            v.seat = seats[i];
            // Rects are x, y, width, height. Neighbouring fills overlap, being 320 wide but 100
            // apart: the x value only serves to identify a view. The frame loses 8 on each side,
            // so 320 by 240 becomes 304 by 224.
            v.fill = {100.0f * float(i), 0.0f, 320.0f, 240.0f};
            v.frame = {100.0f * float(i) + 8.0f, 8.0f, 304.0f, 224.0f};
        }
    }

    // The views the ring centre of each drawn fighter view was tagged with.
    std::multiset<std::int32_t> ring_views() const
    {
        // A multiset keeps duplicates, so a HUD drawn twice in view 0 gives {0, 0} and fails
        // against {0}.
        std::multiset<std::int32_t> found;
        for (const SpriteQuad& q : ui.draw_list) {
            if (q.key == kSpriteKeyBase + 1392)
                found.insert(q.view);
        }
        return found;
    }
};

TEST_F(SplitViewsFixture, EachViewTakesItsSeatsCameraWideningAndPlaces)
{
    // The seats are out of order on purpose of the check: view 0 shows seat 2, so code that used
    // the view index as the seat would read eye 10 instead of 30.
    layout({2, 5, 0});
    SceneView views[kSplitViews];
    ASSERT_EQ(scene_views_build(*run, *view, rec.renderer, 0.5f, views), 3);
    const float eyes[3] = {30.0f, 10.0f, 10.0f}; // seat 5 follows seat 0's camera
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(views[i].camera.eye[0], eyes[i]) << i;
        EXPECT_EQ(views[i].seat, run->view_layout.view[i].seat);
        EXPECT_EQ(views[i].rect[0], 100.0f * float(i));
        EXPECT_EQ(views[i].rect[2], 320.0f);
        EXPECT_EQ(views[i].safe_rect[0], 100.0f * float(i) + 8.0f);
        EXPECT_EQ(views[i].safe_rect[3], 224.0f);
    }
    // The wide setting alone does not widen a view; the seat's camera mode must ask for it. Seat 5
    // borrows seat 0's eye position but not its mode, so its delta stays 0.
    EXPECT_NE(views[0].camera.fov_delta, 0.0f) << "seat 2's mode widens";
    EXPECT_EQ(views[1].camera.fov_delta, 0.0f) << "seat 5 has no camera mode";
    EXPECT_EQ(views[1].camera.fov, kDefaultFov);
    // The slot past the count keeps the full-screen defaults.
    EXPECT_EQ(views[3].seat, -1);
    EXPECT_EQ(views[3].rect, (std::array<float, 4>{0.0f, 0.0f, 640.0f, 480.0f}));
    EXPECT_EQ(views[3].safe_rect, (std::array<float, 4>{32.0f, 16.0f, 576.0f, 448.0f}));
    EXPECT_EQ(views[3].camera.fov, kDefaultFov);

    // A count beyond the array is cut to kSplitViews, which keeps the build from writing past the
    // end of views.
    run->view_layout.views = 9;
    EXPECT_EQ(scene_views_build(*run, *view, rec.renderer, 0.5f, views), kSplitViews);
}

TEST_F(SplitViewsFixture, TheSceneFrameHasOneViewPerEntryOrOneFullScreenView)
{
    struct Case {
        std::vector<std::int32_t> seats;
        std::int32_t view_count; // in the renderer's frame record: 0 one view
        float scene_x;
    };
    // One view and no view both record a count of 0; the scene rect tells them apart. With no
    // entry it spans the full 640, with one entry it takes that entry's fill width of 320.
    const Case cases[] = {{{}, 0, 0.0f}, {{1}, 0, 0.0f}, {{0, 1, 2}, 3, 0.0f}, {{5}, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats.size());
        layout(c.seats);
        world->step_count = 40;
        ASSERT_TRUE(scene_draw_views(*run, *world, *view, rec.renderer, "", 0.25f));
        // The recorder keeps the frames of earlier cases, so the newest one is at the back.
        const FrameParams& params = rec.record.frames.back().params;
        EXPECT_EQ(params.view_count, c.view_count);
        for (int i = 0; i < c.view_count; ++i)
            EXPECT_EQ(params.views[i].rect[0], 100.0f * float(i)) << i;
        if (c.view_count == 0) {
            EXPECT_EQ(params.scene_rect[0], c.scene_x);
            EXPECT_EQ(params.scene_rect[2], c.seats.empty() ? 640.0f : 320.0f);
        }
    }
    // Four cases, four frames: the three-view case also goes out as one frame rather than one per
    // view.
    EXPECT_EQ(rec.record.frames.size(), 4u);

    // Without scenery there is nothing to draw, and the call must report that by returning false.
    run->scenery.reset();
    EXPECT_FALSE(scene_draw_views(*run, *world, *view, rec.renderer, "", 0.0f));
}

TEST_F(SplitViewsFixture, TheVersusFrameDrawsThroughTheSplitViews)
{
    layout({0, 1, 2});
    ASSERT_TRUE(battle_frame_draw(*run, *world, "", 0.5f));
    ASSERT_EQ(rec.record.frames.size(), 1u);
    EXPECT_EQ(rec.record.frames[0].params.view_count, 3);
    EXPECT_EQ(rec.record.frames[0].params.views[2].rect[0], 200.0f);
}

TEST_F(SplitViewsFixture, OneHudDescriptorPerViewWithIndexMinusOneForOneView)
{
    // A single view on a seat other than 0 shows that the camera comes from the seat, 10 * (3 + 1)
    // = 40, while the index is still -1.
    layout({3});
    hud::HudView one = battle_view_hud(*run, *view, rec.renderer, 0, 0.5f);
    EXPECT_EQ(one.view_index, -1);
    EXPECT_EQ(one.camera.eye[0], 40.0f);
    EXPECT_EQ(one.shift, renderer_view_params(rec.renderer, -1).centre_shift);

    layout({0, 1, 5});
    for (int i = 0; i < 3; ++i) {
        const hud::HudView d = battle_view_hud(*run, *view, rec.renderer, i, 0.5f);
        EXPECT_EQ(d.view_index, i);
        // Width and height are those of the whole target, not of the view, whose own 320 by 240 is
        // in rect.
        EXPECT_EQ(d.width, 640);
        EXPECT_EQ(d.height, 480);
        EXPECT_EQ(d.sway, 1.0f);
        EXPECT_EQ(d.rect, (std::array<float, 4>{100.0f * float(i), 0.0f, 320.0f, 240.0f}));
        EXPECT_EQ(d.safe_rect[0], 100.0f * float(i) + 8.0f);
        EXPECT_EQ(d.shift, renderer_view_params(rec.renderer, i).centre_shift);
        // View 2 shows seat 5, which follows seat 0 and so stands at 10; views 0 and 1 stand at 10
        // and 20.
        EXPECT_EQ(d.camera.eye[0], i == 2 ? 10.0f : 10.0f * float(i + 1));
        // Compares two truth values, so it demands a zero delta for view 2 and a non-zero one for
        // views 0 and 1.
        EXPECT_EQ(d.camera.fov_delta == 0.0f, i == 2) << "seat 5: no camera mode";
    }
}

TEST_F(SplitViewsFixture, EveryViewDrawsItsSeatsHudThenTheSharedPanelOnce)
{
    struct Case {
        std::vector<std::int32_t> seats;
        std::multiset<std::int32_t> rings;
    };
    // Seat 5 has no fighter: its view draws no HUD.
    const Case cases[] = {{{}, {}}, {{2}, {-1}}, {{0, 1, 3}, {0, 1, 2}}, {{0, 5}, {0}}};
    run->hud.countdown = 50; // the start signal belongs to the shared panel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats.size());
        // Drawing adds to this list, so it is emptied to make the counts below cover one case.
        ui.draw_list.clear();
        layout(c.seats);
        battle_views_hud_draw(*run, *world, *view, ui, rec.renderer, 0.5f);
        EXPECT_EQ(ring_views(), c.rings);
        std::size_t signals = 0;
        for (const SpriteQuad& q : ui.draw_list)
            signals += q.key == kSpriteKeyBase + 3712 ? 1 : 0;
        // Holds for the case without views too: the shared panel does not depend on there being a
        // seat's HUD to draw.
        EXPECT_EQ(signals, 1u);
    }
}

TEST_F(SplitViewsFixture, TheRunHandsTheSeatsLookAnglesToTheHud)
{
    layout({0, 1});
    // Each seat has two consecutive angles, so seat 1's pair starts at index 2 * 1 = 2.
    run->seat_aims[2] = 0.25f;
    run->seat_aims[3] = -0.5f;
    battle_hud_draw(*run, *world, *view, ui, rec.renderer, 0.0f);
    EXPECT_EQ(run->hud.look_angles[1], (std::array<float, 2>{0.25f, -0.5f}));
    EXPECT_EQ(run->draw_log.hud_views, 2);
    EXPECT_EQ(ring_views(), (std::multiset<std::int32_t>{0, 1}));
}

} // namespace

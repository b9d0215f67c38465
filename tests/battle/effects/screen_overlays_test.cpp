/*
 * Drives screen_overlays_update over a hand-built effects state and checks the sprites, the flare
 * values and the request queues it leaves behind. The fixture fills the tables, the view and the
 * queues; a script step then sets sun, view and screen scale and runs one update on the same
 * state, so queues and flare carry over from step to step. The sprite list holds the overlay rows
 * first, screen_sprites_wide of them, and the glare sprites after them. Expected rows come from
 * the included tables and are read in step with the updates.
 */
#include "battle/effects/screen_overlays.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "battle/scene/scene_services.h"

namespace {

// Input of one update; overlays_script_step copies it into the state before the update runs.
struct OverlayScriptRow {
    float sun[3];
    float view_scale;
    float screen_scale;
};

// One expected sprite. Rows must be sorted by update and, within an update, follow the order of
// the sprite list, because the scripted test reads them with one running index.
struct OverlayExpectedRow {
    int update;
    std::int32_t key;
    float values[10]; // source rectangle, sheet size, x, y, w, h
    std::uint32_t colour;
    float alpha;
    std::int32_t blend;
    float centre_x;
    float centre_y;
    float angle;
    std::uint32_t flags;
};

// Flare values expected after one update. The table is indexed by the update number, so it needs a
// row for each script row.
struct OverlayFlareRow {
    std::int32_t wide;
    std::int32_t state;
    std::int32_t previous;
    std::uint32_t level;
    std::uint32_t target;
    float distance;
    bool seen;
};

#include "screen_overlays_expected.inc"

// The run the model scripts: its cells, pieces, view and queue requests.
std::unique_ptr<FxState> overlays_fixture(std::int32_t selector)
{
    std::unique_ptr<FxState> fx = effects_state_create();
    fx_reset(*fx, selector, 0);
    // Cells differ in place and size, so a sprite cut from the wrong one shows up. Cell 2 runs
    // from (16.5, 8.25) to (34.25, 18.75), which makes it 17.75 by 10.5.
    for (int i = 0; i < EffectsTables::kFlareCells; ++i) {
        const float l = 8.0f * float(i) + 0.5f;
        const float t = 4.0f * float(i) + 0.25f;
        fx->tables.flare_cells[i] = FlareCell{{l, t, l + 15.75f + float(i), t + 9.5f + 0.5f * float(i)}};
    }
    fx->tables.flare_pieces = {{0, 0.0f, 1.0f, 0x102030u},  {3, 0.5f, 0.75f, 0xFF0000u},
                               {11, 1.0f, 2.0f, 0x00FF00u}, {12, 0.3f, 1.0f, 0x0000FFu},
                               {-1, 0.3f, 1.0f, 0x0000FFu}, {5, 0.25f, 0.5f, 0xABCDEFu}};
    // The two pairs differ, so code that took one for the other would move the glare.
    fx->view_extent[0] = 320.0f;
    fx->view_extent[1] = 240.0f;
    fx->view_extent[2] = 288.0f;
    fx->view_extent[3] = 224.0f;
    // The arguments are the count, the queue, the position and the entry's third value. Queue 0
    // gets three requests and queue 1 two.
    overlay_queue_add(*fx, 5, 0, 100.0f, 2.0f);
    overlay_queue_add(*fx, 3, 0, 50.5f, 1.25f);
    overlay_queue_add(*fx, 2, 0, 440.0f, 5.0f);
    overlay_queue_add(*fx, 2, 1, 30.0f, 0.0f);
    overlay_queue_add(*fx, 4, 1, 60.0f, 0.0f);
    overlay_queue_add(*fx, 7, 2, 10.0f, 1.0f);
    return fx;
}

void overlays_script_step(FxState& fx, const OverlayScriptRow& row)
{
    fx.sun_direction = Vec3f{row.sun[0], row.sun[1], row.sun[2]};
    mat4_scale(fx.view_matrix, row.view_scale, row.view_scale, row.view_scale);
    fx.screen_scale = row.screen_scale;
    // Runs last, because the update works from the three inputs set above.
    screen_overlays_update(fx);
}

void overlays_expect_near(float got, float want, const char* what, int update, std::size_t at)
{
    // The tolerance grows with the expected value: 0.002 near zero, but 0.0084 for a want of 640.
    EXPECT_NEAR(got, want, 2e-3f + 1e-5f * std::abs(want))
        << what << " update " << update << " sprite " << at;
}

TEST(ScreenOverlays, AScriptedRunMatchesTheModel)
{
    std::unique_ptr<FxState> fx = overlays_fixture(2);
    // Index of the next expected row. It runs on across updates and is not reset in the loop.
    std::size_t next = 0;
    constexpr int kUpdates = int(std::size(kOverlayScript));
    for (int update = 0; update < kUpdates; ++update) {
        overlays_script_step(*fx, kOverlayScript[update]);
        const OverlayFlareRow& flare = kOverlayFlare[update];
        EXPECT_EQ(fx->screen_sprites_wide, flare.wide) << update;
        EXPECT_EQ(fx->flare.state, flare.state) << update;
        EXPECT_EQ(fx->flare.previous_state, flare.previous) << update;
        EXPECT_EQ(fx->flare.level, flare.level) << update;
        EXPECT_EQ(fx->flare.target, flare.target) << update;
        EXPECT_NEAR(fx->flare.distance, flare.distance, 1e-5f) << update;
        EXPECT_EQ(fx->flare.seen, flare.seen) << update;
        std::size_t count = 0;
        for (const SpriteQuad& q : fx->screen_sprites) {
            // Stops the test before a read past the table when the run yields more sprites than
            // the model.
            ASSERT_LT(next, std::size(kOverlayExpected)) << update;
            const OverlayExpectedRow& want = kOverlayExpected[next++];
            // A surplus sprite would take a row of a later update. Stopping here keeps the rows
            // after it from being compared with the wrong sprites.
            ASSERT_EQ(want.update, update);
            EXPECT_EQ(q.key, want.key) << update << " " << count;
            // The order must match OverlayExpectedRow::values, since the two are compared by
            // index.
            const float got[10] = {q.src_x0,  q.src_y0, q.src_x1, q.src_y1, q.sheet_w,
                                   q.sheet_h, q.x,      q.y,      q.w,      q.h};
            for (int k = 0; k < 10; ++k)
                overlays_expect_near(got[k], want.values[k], "place", update, count);
            EXPECT_EQ(q.color, want.colour) << update << " " << count;
            EXPECT_FLOAT_EQ(q.alpha, want.alpha);
            EXPECT_EQ(q.blend, want.blend);
            overlays_expect_near(q.centre_x, want.centre_x, "centre x", update, count);
            overlays_expect_near(q.centre_y, want.centre_y, "centre y", update, count);
            overlays_expect_near(q.angle, want.angle, "angle", update, count);
            EXPECT_EQ(q.flags, want.flags) << update << " " << count;
            EXPECT_EQ(q.anchor_mode, 4);
            ++count;
        }
        // The opposite case: if the next unread row still belongs to this update, the list was too
        // short.
        if (next < std::size(kOverlayExpected)) {
            EXPECT_NE(kOverlayExpected[next].update, update) << "missing sprites in update " << update;
        }
    }
    EXPECT_EQ(next, std::size(kOverlayExpected));
}

TEST(ScreenOverlays, AnEleventhRequestIsDroppedWhileTheOthersRun)
{
    std::unique_ptr<FxState> fx = effects_state_create();
    fx_reset(*fx, 1, 0);
    for (int k = 0; k < 11; ++k)
        overlay_queue_add(*fx, 3, 1, float(k), 0.0f);
    // A request at position k is stored at k + 10, so the kept ones can be told apart. A late
    // request that overwrote an entry would break this sequence.
    for (int k = 0; k < FxState::kOverlayEntries; ++k)
        EXPECT_EQ(fx->overlay_queues[1][k].position, float(k) + 10.0f) << k;
    // A spent entry takes the next request.
    fx->overlay_queues[1][4].count = 0;
    // Goes into entry 4, whose count of 0 marks it as free; the stored position is 200 + 10.
    overlay_queue_add(*fx, 2, 1, 200.0f, 0.0f);
    EXPECT_EQ(fx->overlay_queues[1][4], (OverlayEntry{210.0f, 2, 0.0f}));
    // A queue number of 7 is ignored. The check below makes sure that it does not fall back to
    // queue 0.
    overlay_queue_add(*fx, 2, 7, 200.0f, 0.0f);
    EXPECT_EQ(fx->overlay_queues[0][0], OverlayEntry{});
}

// A stage event can hand in any count: one of 0 or less is spent, not drawn or counted on.
TEST(ScreenOverlays, ACountOfZeroOrLessDrawsNothingAndStaysPut)
{
    std::unique_ptr<FxState> fx = effects_state_create();
    fx_reset(*fx, 1, 0); // a night stage: no glare sprites either
    overlay_queue_add(*fx, -5, 0, 100.0f, 2.0f);
    overlay_queue_add(*fx, -3, 1, 30.0f, 0.0f);
    // Copies taken before the updates, so that a change to position or count would show.
    const OverlayEntry scan = fx->overlay_queues[0][0];
    const OverlayEntry noise = fx->overlay_queues[1][0];
    for (int update = 0; update < 3; ++update) {
        fx->screen_sprites.clear();
        screen_overlays_update(*fx);
        EXPECT_TRUE(fx->screen_sprites.empty()) << update;
    }
    // The counts must not run further below zero, and the positions must not move.
    EXPECT_EQ(fx->overlay_queues[0][0], scan);
    EXPECT_EQ(fx->overlay_queues[1][0], noise);
}

TEST(ScreenOverlays, NightStagesAndSelectorFourHaveNoGlare)
{
    for (const std::int32_t selector : {1, 3, 4, 5, 7}) {
        std::unique_ptr<FxState> fx = overlays_fixture(selector);
        for (const OverlayScriptRow& row : kOverlayScript) {
            overlays_script_step(*fx, row);
            // Glare sprites are not counted as wide, so equal numbers mean that the list holds
            // overlay rows alone.
            EXPECT_EQ(fx->screen_sprites_wide, std::int32_t(fx->screen_sprites.size())) << selector;
            EXPECT_EQ(fx->flare.state, 0) << selector;
            EXPECT_EQ(fx->flare.screen_point[0], -1.0f) << selector;
        }
    }
}

TEST(ScreenOverlays, TheSunAtTheCentreDrawsCellZeroTenTimesItsSize)
{
    std::unique_ptr<FxState> fx = overlays_fixture(0);
    fx->tables.flare_cells[0] = FlareCell{{0.0f, 0.0f, 16.0f, 8.0f}};
    // With the five queued requests spent no overlay rows are drawn, which puts the glare at index
    // 0.
    fx->overlay_queues[0][0].count = 0;
    fx->overlay_queues[0][1].count = 0;
    fx->overlay_queues[0][2].count = 0;
    fx->overlay_queues[1][0].count = 0;
    fx->overlay_queues[1][1].count = 0;
    fx->flare.state = 1;
    fx->flare.previous_state = 1;
    fx->flare.seen = true;
    overlays_script_step(*fx, OverlayScriptRow{{0.0f, 0.0f, 1.0f}, 1.0f, 1.0f});
    EXPECT_EQ(fx->flare.distance, 0.0f);
    EXPECT_EQ(fx->flare.target, 255u);
    ASSERT_GE(fx->screen_sprites.size(), 3u);
    const SpriteQuad& glare = fx->screen_sprites[0];
    // Ten times the 16 by 8 cell set above.
    EXPECT_EQ(glare.w, 160.0f);
    EXPECT_EQ(glare.h, 80.0f);
    // The sprite is centred on (288, 224), so its corner is half its size up and left: (208, 184).
    EXPECT_EQ(glare.x, 288.0f - 80.0f);
    EXPECT_EQ(glare.y, 224.0f - 40.0f);
    // The top byte is the alpha, full here to match the target of 255; the next test expects 0
    // there.
    EXPECT_EQ(glare.color, 0xFFFFFFFFu);
    // The point is 32 and 16 left of and above the view centre, and the renderer's point
    // scales that offset: (-32 / 288 x 320 + 320, -16 / 224 x 240 + 240).
    EXPECT_FLOAT_EQ(fx->flare.screen_point[0], 320.0f - 32.0f / 288.0f * 320.0f);
    // In numbers the point is about (284.4, 222.9).
    EXPECT_FLOAT_EQ(fx->flare.screen_point[1], 240.0f - 16.0f / 224.0f * 240.0f);
}

TEST(ScreenOverlays, AViewWithoutASizeGivesTheGlareNoAlpha)
{
    std::unique_ptr<FxState> fx = overlays_fixture(0);
    // With sizes of zero a division by the view would have no usable result; the test wants a
    // target of 0 instead.
    for (float& e : fx->view_extent)
        e = 0.0f;
    fx->flare.state = 1;
    fx->flare.previous_state = 1;
    fx->flare.seen = true;
    overlays_script_step(*fx, OverlayScriptRow{{0.0f, 0.0f, 1.0f}, 1.0f, 1.0f});
    EXPECT_EQ(fx->flare.target, 0u);
    ASSERT_GE(fx->screen_sprites.size(), std::size_t(fx->screen_sprites_wide) + 3);
    // The queues still run in this test, so the first glare sprite comes right after the wide rows
    // rather than at index 0.
    EXPECT_EQ(fx->screen_sprites[std::size_t(fx->screen_sprites_wide)].color, 0x00FFFFFFu);
}

} // namespace

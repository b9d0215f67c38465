/*
 * Drives the HUD's reticle, lock box, look marker and threat ring drawing without a renderer, by
 * reading back the sprite quads that the draw functions append to ui.draw_list. The fixture sets
 * up two fighters and a HUD for view 0; each test changes a few fields, calls one draw function,
 * and picks out the quads of one texture to check count, centre, angle and colour. The list only
 * grows between calls, so a test that draws twice clears it first. Two plain tests cover the pure
 * maths for the look offset and the heading, which need no world.
 */
#include "battle/hud/hud_reticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_draw.h"
#include "battle/hud/hud_view.h"
#include "battle/hud/hud_view_frame.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

// Must stay above the highest texture index the tests look for, 1395, so that each of those has a
// sheet image with a size.
constexpr int kReticleTextures = 1400;
constexpr float kReticlePi = std::numbers::pi_v<float>;

// Converts to 16.16 fixed point and truncates toward zero, so 74.9 becomes 4908646 and not an
// exact 74.9. The input must stay below 32768 in size or the cast overflows.
std::int32_t reticle_fixed_of(float v)
{
    return std::int32_t(v * 65536.0f);
}

// Textures of 64 x 32 texels; fighter 0 seated and drawn, fighter 1 a computer pilot in the
// fight; the HUD's frame is the one full view at 640 x 480.
struct ReticleFixture : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    Ui ui;
    hud::HudState hud;
    hud::HudViewFrame frame;

    ReticleFixture()
    {
        ui.sheets.images.resize(kReticleTextures);
        for (SheetImage& image : ui.sheets.images)
            image.rect = {0.0f, 0.0f, 64.0f, 32.0f};
        world->battle_data = std::make_shared<BattleData>();
        for (int slot = 0; slot < 2; ++slot) {
            FighterSlot& f = world->fighters[slot];
            f.in_use = 1;
            f.combat.alive = 1;
            f.combat.max_durability = 100;
            f.combat.durability = 100;
            f.seat = slot == 0 ? 0 : kComputerSeat;
        }
        hud.tables_loaded = true;
        hud.draw_view = 0;
    }

    // Fighter 1 as a contact of fighter 0 at distance d, on the screen or not.
    void contact(float d, bool on_screen)
    {
        ::HudState& seen = world->huds[0];
        // The enemy list holds fighter slots, while views is indexed by the slot itself, so entry
        // 0 naming fighter 1 goes with views[1].
        seen.enemies[0] = 1;
        seen.enemy_count = 1;
        seen.views[1].distance = reticle_fixed_of(d);
        seen.views[1].on_screen = on_screen ? 1 : 0;
    }

    // Returns copies in draw order, so the result stays usable after draw_list is cleared and
    // index i means the i-th piece drawn.
    std::vector<SpriteQuad> of(std::int32_t texture) const
    {
        std::vector<SpriteQuad> found;
        for (const SpriteQuad& q : ui.draw_list) {
            if (q.key == kSpriteKeyBase + texture)
                found.push_back(q);
        }
        return found;
    }
};

// The point a centred quad was drawn around.
float reticle_centre_x(const SpriteQuad& q)
{
    // Also holds for a mirrored quad, whose width is negative: x 437.5 with w -64 gives 405.5.
    return q.x + q.w * 0.5f;
}

float reticle_centre_y(const SpriteQuad& q)
{
    return q.y + q.h * 0.5f;
}

TEST_F(ReticleFixture, CornersAtFovScaleOneFrameTheRectangleInsideTheMargin)
{
    // The y axis points up in HUD units and down on screen. The centre (0.1, -0.2) maps to 0.1 *
    // 288 + 320 = 348.8 and 240 + 0.2 * 224 = 284.8. The half width 0.25 - 34 / 640 = 0.196875 is
    // 56.7 pixels, giving 292.1 and 405.5; the half height 0.125 - 18 / 480 = 0.0875 is 19.6
    // pixels, giving 265.2 and 304.4.
    hud::hud_draw_corners(ui, frame, 1377, {0.1f, -0.2f}, 0.25f, 0.125f, 2.0f);
    const std::vector<SpriteQuad> pieces = of(1377);
    ASSERT_EQ(pieces.size(), 4u);
    // Half a 64 x 32 sprite plus 2 pulls in by 34 / 640 and 18 / 480.
    const float xs[4] = {292.1f, 405.5f, 405.5f, 292.1f};
    const float ys[4] = {265.2f, 265.2f, 304.4f, 304.4f};
    // One sprite serves all four corners, in the order top left, top right, bottom right, bottom
    // left. Mirroring turns the top left piece into the top right one, and a half turn of those
    // two gives the bottom pair.
    const float mirrors[4] = {1.0f, -1.0f, 1.0f, -1.0f};
    const float rotations[4] = {0.0f, 0.0f, kReticlePi, kReticlePi};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(reticle_centre_x(pieces[i]), xs[i], 1e-3f) << i;
        EXPECT_NEAR(reticle_centre_y(pieces[i]), ys[i], 1e-3f) << i;
        EXPECT_FLOAT_EQ(pieces[i].w, 64.0f * mirrors[i]) << i;
        EXPECT_FLOAT_EQ(pieces[i].h, 32.0f) << i;
        EXPECT_FLOAT_EQ(pieces[i].angle, rotations[i]) << i;
        EXPECT_EQ(pieces[i].color, 0x7FFFFFFFu);
        EXPECT_EQ(pieces[i].blend, 257);
        EXPECT_EQ(pieces[i].flags, 28u);
    }
}

TEST_F(ReticleFixture, LockBoxesSitOnTheirCornersAtScaleOneAndSpreadAroundTheirOffsetsElse)
{
    hud::HudLockBox box;
    hud::hud_draw_lock_box(ui, frame, box, 1390);
    EXPECT_TRUE(ui.draw_list.empty()) << "target -1 draws nothing";

    box.target = 1;
    box.corners = {{{0.1f, 0.2f}, {0.3f, 0.2f}, {0.3f, -0.1f}, {0.1f, -0.1f}}};
    // With equal previous and current corners, the expected centres do not depend on how the two
    // are mixed.
    box.corners_prev = box.corners;
    hud::hud_draw_lock_box(ui, frame, box, 1390);
    std::vector<SpriteQuad> corners = of(1390);
    ASSERT_EQ(corners.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(reticle_centre_x(corners[i]), box.corners[i][0] * 288.0f + 320.0f, 1e-3f) << i;
        EXPECT_NEAR(reticle_centre_y(corners[i]), 240.0f - box.corners[i][1] * 224.0f, 1e-3f) << i;
        // Unlike the reticle's corners, the box's corners are not mirrored here but turned a
        // quarter further each time.
        EXPECT_FLOAT_EQ(corners[i].angle, float(i) * kReticlePi / 2.0f);
        EXPECT_EQ(corners[i].color, 0xCC00B496u);
        EXPECT_EQ(corners[i].flags, 29u);
    }

    ui.draw_list.clear();
    // Doubling the scale doubles each corner's distance from its own offset: for corner 0 in x,
    // -0.028125 + 2 * 0.128125 = 0.228125, which is 385.7 on screen.
    frame.fov_scale = 2.0f;
    hud::hud_draw_lock_box(ui, frame, box, 1390);
    corners = of(1390);
    ASSERT_EQ(corners.size(), 4u);
    // Corner 0, offset (-0.028125, 0.0375): 0.1 + (0.1 + 0.028125) and 0.2 + (0.2 - 0.0375).
    EXPECT_NEAR(reticle_centre_x(corners[0]), 385.7f, 1e-3f);
    EXPECT_NEAR(reticle_centre_y(corners[0]), 158.8f, 1e-3f);
}

// The angle is limited to 1.4 rad either way before the tangent is taken. Past a quarter turn the
// tangent changes sign, so an unlimited -3.0 would put the marker on the wrong side; the second
// case covers this on both axes.
TEST(ReticleLook, TheMarkerIsHeldAtTheTangentOf14)
{
    struct Case {
        float ax, ay;
        float x, y;
    };
    // tan(a) / 0.6270848 and tan(a) / 0.48773262; beyond 1.4 rad the limits.
    const Case cases[] = {{1.5f, -1.5f, 9.245772f, -11.887421f},
                          {-3.0f, 2.0f, -9.245772f, 11.887421f},
                          {1.0f, -0.5f, 2.483568f, -1.120086f},
                          {1.4f, 0.0f, 9.245773f, 0.0f}};
    for (const Case& c : cases) {
        const std::array<float, 2> o = hud::hud_look_offset(c.ax, c.ay);
        EXPECT_NEAR(o[0], c.x, 2e-5f) << c.ax;
        EXPECT_NEAR(o[1], c.y, 2e-5f) << c.ay;
    }
}

TEST_F(ReticleFixture, TheLookMarkerNeedsASeatAndAnAngle)
{
    struct Case {
        std::int32_t seat;
        float ax, ay;
        bool drawn;
    };
    const Case cases[] = {{0, 1.5f, 0.0f, true},
                          {3, 0.0f, -0.2f, true},
                          {0, 0.0f, 0.0f, false},
                          {kComputerSeat, 1.5f, 0.0f, false},
                          {4, 1.5f, 0.0f, false}};
    for (const Case& c : cases) {
        ui.draw_list.clear();
        world->fighters[0].seat = c.seat;
        hud.look_angles = {};
        // look_angles is indexed by seat, and only seats 0 to 3 may be used as an index.
        if (c.seat >= 0 && c.seat < 4)
            hud.look_angles[std::size_t(c.seat)] = {c.ax, c.ay};
        hud::hud_draw_reticle(hud, ui, *world, frame);
        std::size_t marks = 0;
        for (const SpriteQuad& q : of(1387)) {
            // The look marker and the sight share texture 1387, so only the colour tells them
            // apart.
            if (q.color != 0x50FFFFFFu)
                continue;
            ++marks;
            // The aim is at (0, 0): a 1.5 rad look lands on the limit, not at tan(1.5).
            if (c.ax == 1.5f) {
                // About 2982.8, far right of a 640 wide frame: the marker is still queued when it
                // lies off the screen. Floats are coarser at this size, hence the wider tolerance.
                EXPECT_NEAR(reticle_centre_x(q), 9.245772f * 288.0f + 320.0f, 1e-2f);
            }
        }
        EXPECT_EQ(marks, c.drawn ? 1u : 0u) << c.seat;
        EXPECT_EQ(of(1387).size(), marks + 1) << "and the sight";
    }
}

TEST_F(ReticleFixture, ReticleAndLockAreaKindsOutsideTheirRangeUseTheFirstSprites)
{
    // The kind is added to a first sprite, 1377 for lock_kind_a and 1380 for lock_kind_b; 7 and -1
    // fall back to that first sprite, while 2 and 1 below give 1379 and 1381.
    world->fighters[0].combat.lock_kind_a = 7;
    world->fighters[0].combat.lock_kind_b = -1;
    hud::hud_draw_reticle(hud, ui, *world, frame);
    EXPECT_EQ(of(1377).size(), 4u);
    EXPECT_EQ(of(1380).size(), 4u);

    ui.draw_list.clear();
    world->fighters[0].combat.lock_kind_a = 2;
    world->fighters[0].combat.lock_kind_b = 1;
    // A box draws only once it has a target. Box n takes its sprite from the side of lock slot n,
    // so only slot 5 is changed and box 3 keeps the sprite for 0.
    hud.fighters[0].lock_boxes[3].target = 1;
    hud.fighters[0].lock_boxes[5].target = 1;
    world->fighters[0].combat.lock_slots[5].side = 2;
    hud.fighters[0].main_lock_box.target = 1;
    hud::hud_draw_reticle(hud, ui, *world, frame);
    EXPECT_EQ(of(1379).size(), 4u);
    EXPECT_EQ(of(1381).size(), 4u);
    EXPECT_EQ(of(1390).size(), 4u) << "box 3, third value 0";
    EXPECT_EQ(of(1389).size(), 4u) << "box 5, third value 2";
    EXPECT_EQ(of(1391).size(), 4u) << "the main box";
}

TEST(ReticleHeading, TheHeadingSumIsRoundedTo1616Radians)
{
    // s x 105414357 / 2^40, half away from zero, checked against Python's integers.
    EXPECT_EQ(hud::hud_heading_radians(0x40000000u, 0u), 102944);
    EXPECT_EQ(hud::hud_heading_radians(0x20000000u, 0x20000000u), 102944);
    EXPECT_EQ(hud::hud_heading_radians(0xC0000000u, 0u), -102944);
    EXPECT_EQ(hud::hud_heading_radians(0x80000000u, 0u), -205887) << "half a turn wraps negative";
    EXPECT_EQ(hud::hud_heading_radians(0x7FFFFFFFu, 0u), 205887);
    EXPECT_EQ(hud::hud_heading_radians(0xFFFFFFFFu, 2u), 0);
}

TEST_F(ReticleFixture, AnOffScreenFighterGetsAnArrowNearerThan75)
{
    struct Case {
        float d;
        std::size_t arrows;
    };
    // The limit is strict: 75.0 itself gets no arrow.
    const Case cases[] = {{74.9f, 1}, {75.0f, 0}, {10.0f, 1}};
    // Fighter 1 stands along -x; with heading 0 the arrow points at angle 0 of the ring. Its
    // target point sits higher than its position (legs of another height): the arrow follows
    // the positions.
    world->fighters[1].position[0] = reticle_fixed_of(-10.0f);
    world->fighters[1].combat.lock_point[0] = reticle_fixed_of(-10.0f);
    world->fighters[1].combat.lock_point[1] = reticle_fixed_of(5.0f);
    for (const Case& c : cases) {
        ui.draw_list.clear();
        contact(c.d, false);
        hud::hud_draw_threat_ring(hud, ui, *world, frame);
        const std::vector<SpriteQuad> arrows = of(1393);
        ASSERT_EQ(arrows.size(), c.arrows) << c.d;
        if (c.arrows == 0)
            continue;
        // Repeats the trip through fixed point so that truncation falls the same way as in the
        // drawing. The shade grows with distance, 30 at 10.0 and 229 at 74.9, and stays below 230,
        // so it fits the one byte it is shifted into.
        const std::uint32_t kk =
            std::uint32_t(std::trunc(float(reticle_fixed_of(c.d)) / 65536.0f * 230.0f / 75.0f));
        EXPECT_EQ(arrows[0].color, 0x80C80000u | (kk << 8)) << c.d;
        // The ring's radius of 96 is scaled by 0.9 across, the same factor that makes 288 out of
        // 320.
        EXPECT_NEAR(reticle_centre_x(arrows[0]), 96.0f * 0.9f + 320.0f, 1e-3f);
        EXPECT_NEAR(reticle_centre_y(arrows[0]), 240.0f, 1e-3f);
        EXPECT_FLOAT_EQ(arrows[0].angle, -kReticlePi / 2.0f);
        // The arrow's outline beside the four plain ring marks.
        EXPECT_EQ(of(1395).size(), 5u);
    }
    EXPECT_EQ(0x80C80000u | (229u << 8), 0x80C8E500u) << "74.9 gives shade 229";
}

TEST_F(ReticleFixture, ArrowsSkipOnScreenWideAndInactiveContacts)
{
    contact(20.0f, false);
    world->huds[0].views[1].bearing = reticle_fixed_of(kReticlePi / 2.0f + 0.01f);
    hud::hud_draw_threat_ring(hud, ui, *world, frame);
    EXPECT_TRUE(of(1393).empty()) << "off-axis by a quarter turn or more";

    ui.draw_list.clear();
    // -1.5 is inside a quarter turn, so the bearing no longer rules the arrow out and only the
    // alive flag can.
    world->huds[0].views[1].bearing = reticle_fixed_of(-1.5f);
    world->fighters[1].combat.alive = 0;
    hud::hud_draw_threat_ring(hud, ui, *world, frame);
    EXPECT_TRUE(of(1393).empty()) << "not in the fight";
}

TEST_F(ReticleFixture, AContactCountOf200IsHeldToTheListOfSix)
{
    // As a fight record can bring it: a count past the list and slots past the fight.
    ::HudState& seen = world->huds[0];
    // Repeated slots are not merged: each valid entry draws its own arrow, which is why slot 1
    // appears three times.
    const std::int32_t slots[6] = {1, 99, -3, 1, 6, 1};
    for (int k = 0; k < 6; ++k)
        seen.enemies[k] = slots[k];
    seen.enemy_count = 200;
    seen.views[1].distance = reticle_fixed_of(30.0f);
    hud::hud_draw_threat_ring(hud, ui, *world, frame);
    EXPECT_EQ(of(1393).size(), 3u) << "slot 1 three times; 99, -3 and 6 are no fighters";

    // A negative count acts as an empty list, and the ring's centre is drawn regardless of
    // contacts.
    seen.enemy_count = -5;
    ui.draw_list.clear();
    hud::hud_draw_threat_ring(hud, ui, *world, frame);
    EXPECT_TRUE(of(1393).empty());
    EXPECT_EQ(of(1392).size(), 1u) << "the centre still";
}

TEST_F(ReticleFixture, NearOnScreenFightersGetPlatesOrLightTheRingWhenInAction)
{
    hud.layout.cloak_arrows = {
        {{10.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 1.0f}, {-10.0f, 0.0f, 2.0f}, {0.0f, -10.0f, 3.0f}}};
    hud.fighters[0].target_points[1] = {0.5f, 0.25f};
    hud.fighters[0].target_points_prev[1] = {0.5f, 0.25f};
    contact(40.0f, true);
    hud::hud_draw_threat_ring(hud, ui, *world, frame);
    const std::vector<SpriteQuad> plates = of(1376);
    ASSERT_EQ(plates.size(), 1u);
    // The plate is placed at (x - 72, y - 18) of the target's screen point (464, 184).
    EXPECT_FLOAT_EQ(plates[0].x, 464.0f - 72.0f);
    EXPECT_FLOAT_EQ(plates[0].y, 184.0f - 18.0f);
    EXPECT_TRUE(of(1393).empty()) << "no one in action: the marks stay plain";
    ASSERT_EQ(of(1395).size(), 4u);
    EXPECT_EQ(of(1395)[0].color, 0xCCFFFFFFu);
    ASSERT_EQ(of(1392).size(), 1u);
    EXPECT_EQ(of(1392)[0].color, 0x4CFFFFFFu);

    ui.draw_list.clear();
    // The same contact now loses its plate, and the four ring marks change to texture 1393,
    // coloured by its distance: 40 * 230 / 75 = 122.7 gives shade 122.
    world->fighters[1].camo.camo_state = 3; // in action
    hud::hud_draw_threat_ring(hud, ui, *world, frame);
    EXPECT_TRUE(of(1376).empty());
    const std::vector<SpriteQuad> lit = of(1393);
    ASSERT_EQ(lit.size(), 4u);
    const std::uint32_t kk = std::uint32_t(std::trunc(40.0f * 230.0f / 75.0f));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lit[i].color, 0xCCC80000u | (kk << 8));
        EXPECT_FLOAT_EQ(lit[i].angle, float(i));
    }
    EXPECT_NEAR(reticle_centre_x(lit[0]), 10.0f * 0.9f + 320.0f, 1e-3f);
    // Layout offsets count downward on screen, unlike target points, so +10 lands below the centre
    // at about 249.3.
    EXPECT_NEAR(reticle_centre_y(lit[1]), 10.0f * 0.93333334f + 240.0f, 1e-3f);
}

TEST_F(ReticleFixture, TheFighterViewDrawsTheReticleInViewModesZeroAndOne)
{
    hud.fighters[0].visible = true;
    for (std::int32_t mode : {0, 1, 2}) {
        ui.draw_list.clear();
        world->fighters[0].camera.mode = mode;
        hud::hud_draw_fighter_view(hud, ui, *world, hud::HudView{}, 0, 0.0f);
        // Texture 1392 is the ring's centre, drawn once even without contacts, so its count shows
        // whether the view drew the ring at all.
        EXPECT_EQ(of(1392).size(), mode <= 1 ? 1u : 0u) << mode;
    }
}

} // namespace

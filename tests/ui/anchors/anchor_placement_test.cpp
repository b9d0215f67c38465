/*
 * Checks how 640 x 480 interface quads are placed in windows of other shapes: which screen's rules
 * apply to a frame, which rule a quad matches, and where the quad then lands. The small builders
 * make rules, quads and split-screen layouts, and the expected edge shift is worked out here from
 * the window size, apart from the renderer. The placement tests run a draw list through
 * anchors_place_frame and compare positions, modes and sequence numbers. The last tests hold
 * ticker ends and pointer rectangles to the same rules, so that a button is hit where it is drawn.
 */
#include "ui/anchors/anchor_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/renderer_views.h"
#include "ui/pointer/pointer_state.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"

namespace {

// Only the area and the kind are set; the rule's other conditions keep their defaults. The area is
// tested against a quad's centre, with the left edge in and the right edge out.
AnchorRule placement_region(float x0, float y0, float x1, float y1, std::uint8_t kind)
{
    AnchorRule rule;
    rule.has_area = true;
    rule.area_x0 = x0;
    rule.area_y0 = y0;
    rule.area_x1 = x1;
    rule.area_y1 = y1;
    rule.kind = kind;
    return rule;
}

// View -1 places the quad against the whole window, and key -1 refers to no image.
SpriteQuad placement_quad(float x, float y, float w, float h, std::int32_t view = -1, std::int32_t key = -1)
{
    SpriteQuad quad;
    quad.key = key;
    quad.x = x;
    quad.y = y;
    quad.w = w;
    quad.h = h;
    quad.view = view;
    // 300 is none of the blend values that the HUD growth test expects to scale (0x101, 0x102,
    // 0x103 and 0x108).
    quad.blend = 300;
    return quad;
}

// The split-screen layouts the tests use: n full-width rows (n <= 2) or a 2 x 2 grid, each
// with a HUD rectangle of its share of the one-view frame.
void placement_views(Renderer& renderer, int n)
{
    // Room for four views, so n must not exceed 4. With n = 0 the loop is skipped and the arrays
    // go out zeroed.
    float hud[4][4] = {};
    float widen[4][4] = {};
    for (int v = 0; v < n; ++v) {
        const bool grid = n > 2;
        const float w = grid ? 320.0f : 640.0f;
        const float h = n == 1 ? 480.0f : 240.0f;
        // Each view's place in the 640 x 480 frame. For n = 4, v = 3 sits at (320, 240) with size
        // 320 x 240; for n = 2, v = 1 sits at (0, 240) with size 640 x 240.
        widen[v][0] = grid ? float(v % 2) * 320.0f : 0.0f;
        widen[v][1] = grid ? float(v / 2) * 240.0f : float(v) * 240.0f;
        widen[v][2] = w;
        widen[v][3] = h;
        // The HUD rectangle is relative to its own view, so the offset (32, 16) is the same for
        // each view and only the size shrinks.
        hud[v][0] = 32.0f;
        hud[v][1] = 16.0f;
        hud[v][2] = grid ? 288.0f : 576.0f;
        hud[v][3] = n == 1 ? 448.0f : 224.0f;
    }
    renderer_set_views(renderer, hud, widen, n);
    // Views are counted only by a started renderer; an empty core stands in for the start.
    if (!renderer.core)
        renderer.core = std::make_unique<RendererCore>();
}

// Part of the window beside a view's middle, from the letterbox fit alone.
float placement_expected_shift(float window_w, float window_h, float view_w, int hud_width)
{
    // At 1280 x 720 s is min(2, 1.5) = 1.5, so a 640-wide view has (2 * 640 / 1.5 - 640) / 2 =
    // 106.67 units on each side, and a 320-wide one 53.33. At 4:3 or narrower s equals window_w /
    // 640 and the result is 0. hud_width is the percentage of that room to use.
    const float s = std::min(window_w / 640.0f, window_h / 480.0f);
    const float beside = std::max(0.0f, (window_w / 640.0f * view_w / s - view_w) / 2.0f);
    return beside * float(hud_width) / 100.0f;
}

TEST(AnchorScreenFind, AShowListWinsOnlyInFramesDrawingItsImages)
{
    // Both orders are tried because a screen whose listed image is drawn must win whether it
    // stands before or after the plain one.
    for (const bool shows_first : {false, true}) {
        std::vector<AnchorScreen> anchors(3);
        AnchorScreen& plain = anchors[shows_first ? 1 : 0];
        AnchorScreen& shows = anchors[shows_first ? 0 : 1];
        plain.name = "plain";
        plain.states = {4, 9};
        shows.name = "shows";
        shows.states = {9};
        shows.shows = {3, 7};
        // Also lists state 9 without a show list, but stands last, so the plain screen is found
        // before it in both orders.
        anchors[2].name = "other";
        anchors[2].states = {9};
        // An image is recognised by kSpriteKeyBase plus its number. Image 7 alone satisfies the
        // list {3, 7}, so one listed image is enough.
        const std::vector<SpriteQuad> with7 = {placement_quad(0, 0, 1, 1, -1, 5),
                                               placement_quad(0, 0, 1, 1, -1, kSpriteKeyBase + 7)};
        // The bare key 7 must not be taken for image 7, and image 8 is not on the list.
        const std::vector<SpriteQuad> without = {placement_quad(0, 0, 1, 1, -1, 7),
                                                 placement_quad(0, 0, 1, 1, -1, kSpriteKeyBase + 8)};
        EXPECT_EQ(anchor_screen_find(anchors, 9, &with7), &shows) << shows_first;
        EXPECT_EQ(anchor_screen_find(anchors, 9, &without), &plain) << shows_first;
        // With no draw list no image counts as drawn, so the screen with a show list is passed
        // over.
        EXPECT_EQ(anchor_screen_find(anchors, 9, nullptr), &plain) << shows_first;
        // Only the plain screen lists state 4: a drawn image does not bring in a screen that lacks
        // the state.
        EXPECT_EQ(anchor_screen_find(anchors, 4, &with7), &plain) << shows_first;
        EXPECT_EQ(anchor_screen_find(anchors, 5, &with7), nullptr) << shows_first;
    }
}

// A show list is a condition, not a preference: with no plain screen to fall back on, the result
// is null rather than the only screen of that state.
TEST(AnchorScreenFind, AShowListOnlyScreenGivesNoScreenWithoutItsImages)
{
    std::vector<AnchorScreen> anchors(1);
    anchors[0].states = {2};
    anchors[0].shows = {1};
    const std::vector<SpriteQuad> none = {placement_quad(0, 0, 1, 1, -1, kSpriteKeyBase + 2)};
    const std::vector<SpriteQuad> one = {placement_quad(0, 0, 1, 1, -1, kSpriteKeyBase + 1)};
    EXPECT_EQ(anchor_screen_find(anchors, 2, &none), nullptr);
    EXPECT_EQ(anchor_screen_find(anchors, 2, nullptr), nullptr);
    EXPECT_EQ(anchor_screen_find(anchors, 2, &one), &anchors[0]);
}

TEST(AnchorRuleMatch, TheFirstRulePassingEveryTestWins)
{
    // The order of the rules matters, since the case table names the expected rule by its index in
    // this list.
    AnchorScreen screen;
    AnchorRule ticker = placement_region(0, 0, 100, 480, kAnchorLeft);
    ticker.ticker_end = true;
    AnchorRule size;
    // The size is compared without sign and with a small tolerance: -99.6 x 20.3 matches 100 x 20,
    // while a width of 100.5 or a height of 19.4 does not.
    size.size_w = 100.0f;
    size.size_h = 20.0f;
    size.kind = kAnchorFree;
    AnchorRule keys;
    keys.slot_lo = 10;
    keys.slot_hi = 12;
    keys.kind = kAnchorRight;
    AnchorRule ids;
    // Id rules look at the image argument and not at the key, so key 0x10009 matches only when
    // image 9 is passed with it.
    ids.ids = {4, 9};
    ids.kind = kAnchorBlur;
    screen.rules = {ticker,
                    size,
                    keys,
                    ids,
                    placement_region(0, 0, 160, 240, kAnchorLeft),
                    placement_region(0, 240, 160, 480, kAnchorExtend)};
    // HUD rectangles as x, y, width, height. A centre is mapped from the view's rectangle to the
    // one-view rectangle: for half_view, y 200 becomes (200 - 16) * 448 / 224 + 16 = 384, which
    // moves it from rule 4 to rule 5. For full_view the mapping changes nothing.
    const float full_view[4] = {32, 16, 576, 448};
    const float half_view[4] = {32, 16, 576, 224};
    const float zero_view[4] = {32, 16, 0, 224};
    struct Case {
        std::int32_t image;
        std::int32_t key;
        std::array<float, 4> rect;
        const float* view;
        std::uint8_t kind;
        int rule; // index of the matched rule, -1 none
    };
    const Case cases[] = {
        {-1, -2, {50, 50, 0, 0}, nullptr, kAnchorLeft, 0},     // only a ticker end matches key -2
        {-1, -2, {150, 50, 0, 0}, nullptr, kAnchorCentre, -1}, // ... and nothing else does
        {-1, -1, {50, 50, 0, 0}, nullptr, kAnchorLeft, 4},     // other keys never match ticker ends
        {-1, 5, {300, 300, -99.6f, 20.3f}, nullptr, kAnchorFree, 1},
        {-1, 5, {300, 300, 100.5f, 20.0f}, nullptr, kAnchorCentre, -1},
        {-1, 5, {300, 300, 100.0f, 19.4f}, nullptr, kAnchorCentre, -1},
        {-1, 11, {300, 300, 8, 8}, nullptr, kAnchorRight, 2},
        {-1, 13, {300, 300, 8, 8}, nullptr, kAnchorCentre, -1},
        {9, 0x10009, {300, 300, 8, 8}, nullptr, kAnchorBlur, 3},
        {-1, 0x10009, {300, 300, 8, 8}, nullptr, kAnchorCentre, -1}, // no image: id rules can't match
        {5, 0x10005, {300, 300, 8, 8}, nullptr, kAnchorCentre, -1},
        {-1, -1, {156, 100, 8, 8}, nullptr, kAnchorCentre, -1}, // centre 160: the right edge is out
        {-1, -1, {-4, 100, 8, 8}, nullptr, kAnchorLeft, 4},     // centre 0: the left edge is in
        {-1, -1, {100, 196, 8, 8}, nullptr, kAnchorLeft, 4},
        // In a half-height view, y 200 is y 384 of the one-view frame.
        {-1, -1, {100, 196, 8, 8}, half_view, kAnchorExtend, 5},
        {-1, -1, {100, 196, 8, 8}, full_view, kAnchorLeft, 4},
        {-1, -1, {100, 196, 8, 8}, zero_view, kAnchorLeft, 4}, // an empty rectangle maps nothing
    };
    for (const Case& c : cases) {
        // Reset for each case so that a rule matched by an earlier case can't pass for this one's.
        const AnchorRule* matched = nullptr;
        EXPECT_EQ(anchor_rule_match(&screen, c.image, c.key, c.rect, c.view, &matched), c.kind)
            << c.key << " " << c.rect[0] << " " << c.rect[1];
        // Compared by address: the match points into screen.rules, so that vector must not change
        // while the pointer is in use.
        EXPECT_EQ(matched, c.rule < 0 ? nullptr : &screen.rules[std::size_t(c.rule)])
            << c.key << " " << c.rect[1];
    }
    // Without a screen everything is centred, even a point that the rules above would put on the
    // left.
    EXPECT_EQ(anchor_rule_match(nullptr, -1, -1, {50, 50, 0, 0}, nullptr), kAnchorCentre);
}

TEST(AnchorsPlaceFrame, LeftAndRightQuadsMoveByTheirViewsEdgeShift)
{
    struct Window {
        std::int32_t w;
        std::int32_t h;
    };
    // The first window is 4:3 and gives no shift. The others give 106.67, 248.89 and 533.33 units
    // for a full-width view at hud_width 100.
    const Window windows[] = {{640, 480}, {1280, 720}, {2560, 1080}, {3840, 1080}};
    AnchorScreen screen;
    screen.rules = {placement_region(0, 0, 160, 480, kAnchorLeft),
                    placement_region(480, 0, 640, 480, kAnchorRight)};
    for (const Window& window : windows) {
        for (const int views : {1, 2, 4}) {
            for (const int hud_width : {100, 40}) {
                Renderer renderer;
                renderer.target_width = window.w;
                renderer.target_height = window.h;
                renderer.settings.hud_width = hud_width;
                placement_views(renderer, views);
                const float view_w = views > 2 ? 320.0f : 640.0f;
                // Quads of view -1 move by the whole window's shift, quads of a numbered view by
                // that view's own. In the 2 x 2 grid the second is half the first, so mixing them
                // up shows.
                const float whole =
                    placement_expected_shift(float(window.w), float(window.h), 640.0f, hud_width);
                const float own =
                    placement_expected_shift(float(window.w), float(window.h), view_w, hud_width);
                struct Case {
                    SpriteQuad quad;
                    float x;
                    std::uint8_t mode;
                };
                // In a quarter view x 150 is x 268 of the one-view frame: no longer on the left.
                const bool grid = views > 2;
                // Modes seen here are 1 for centre, 2 for left and 3 for right. In a quarter view
                // a centre x is mapped by (x - 32) * 2 + 32: the quad at 270 has its centre at
                // 274, which becomes 516 and falls in the right area, while the one at 96 has its
                // centre at 100, which becomes 168, just past the left area.
                const Case cases[] = {
                    {placement_quad(40, 100, 8, 8), 40 - whole, 2},
                    {placement_quad(560, 100, 8, 8), 560 + whole, 3},
                    {placement_quad(40, 100, 8, 8, 0), 40 - own, 2},
                    {placement_quad(grid ? 270.0f : 560.0f, 100, 8, 8, views - 1),
                     (grid ? 270.0f : 560.0f) + own, 3},
                    {placement_quad(146, 100, 8, 8, 0), grid ? 146.0f : 146 - own,
                     std::uint8_t(grid ? 1 : 2)},
                    {placement_quad(grid ? 96.0f : 300.0f, 100, 8, 8, 0), grid ? 96.0f : 300.0f, 1},
                };
                std::vector<SpriteQuad> draw;
                for (const Case& c : cases)
                    draw.push_back(c.quad);
                std::vector<SpriteQuad> placed;
                anchors_place_frame(&screen, renderer, draw, placed, nullptr);
                // Stops the test here on a wrong count, because the loop below indexes placed by
                // case number.
                ASSERT_EQ(placed.size(), std::size(cases));
                for (std::size_t i = 0; i < std::size(cases); ++i) {
                    const std::string what = std::to_string(window.w) + "x" + std::to_string(window.h) +
                                             " views " + std::to_string(views) + " width " +
                                             std::to_string(hud_width) + " case " + std::to_string(i);
                    EXPECT_NEAR(placed[i].x, cases[i].x, 1e-3f) << what;
                    EXPECT_EQ(placed[i].anchor_mode, cases[i].mode) << what;
                    EXPECT_EQ(placed[i].sequence, std::int32_t(i)) << what;
                    // Exact equality, not a tolerance: a zero shift must leave x untouched.
                    if (window.w == 640) {
                        EXPECT_EQ(placed[i].x, cases[i].quad.x) << what << ": nothing moves at 4:3";
                    }
                }
            }
        }
    }
}

TEST(AnchorsPlaceFrame, CentreQuadsWhollyInTheMarginsOfAWideWindowAreDropped)
{
    struct Case {
        std::int32_t window_w;
        SpriteQuad quad;
        bool kept;
    };
    // The same rectangle that is dropped when upright. An angle or a view number each exempt it,
    // so both variants must survive.
    SpriteQuad rotated = placement_quad(610, 100, 20, 20);
    rotated.angle = 0.5f;
    SpriteQuad in_view = placement_quad(610, 100, 20, 20, 0);
    // The margins lie outside the one-view HUD rectangle, x 32 to 608 and y 16 to 464. Touching an
    // edge still counts as outside: a quad starting at 608 or ending at 32 goes, while one
    // starting at 607.5 or ending at 32.5 stays.
    const Case cases[] = {
        {1280, placement_quad(610, 100, 20, 20), false},
        {640, placement_quad(610, 100, 20, 20), true},
        {1280, rotated, true},
        {1280, in_view, true},
        {1280, placement_quad(608, 100, 20, 20), false},
        {1280, placement_quad(607.5f, 100, 20, 20), true},
        {1280, placement_quad(0, 100, 32, 20), false},
        {1280, placement_quad(0, 100, 32.5f, 20), true},
        {1280, placement_quad(100, 0, 20, 16), false},
        {1280, placement_quad(100, 464, 20, 16), false},
        {1280, placement_quad(100, 463, 20, 16), true},
    };
    for (const Case& c : cases) {
        Renderer renderer;
        renderer.target_width = c.window_w;
        // The height stays 720 for both widths, so the 640 window is taller than 4:3 and has no
        // room at its sides; there the margin quad is kept.
        renderer.target_height = 720;
        placement_views(renderer, 1);
        std::vector<SpriteQuad> placed;
        // With no screen each quad is a centre quad, the only kind this test is about.
        anchors_place_frame(nullptr, renderer, {c.quad}, placed, nullptr);
        EXPECT_EQ(placed.size(), c.kept ? 1u : 0u) << c.window_w << " " << c.quad.x << " " << c.quad.y;
    }
}

TEST(AnchorsPlaceFrame, TheHudGrowsAboutItsCorners)
{
    struct Case {
        SpriteQuad quad;
        float x, y, w, h; // before the edge shift
        float shift;      // -1 left, 1 right, 0 none
    };
    auto hud_quad = [](float x, float y, float w, float h, std::int32_t blend) {
        SpriteQuad q = placement_quad(x, y, w, h);
        q.blend = blend;
        // The rotation centre is set to half the size so that the test can check that it grows
        // with the quad.
        q.centre_x = w / 2;
        q.centre_y = h / 2;
        return q;
    };
    // Blend 0x101 would scale, so only the overlay flag keeps this quad at its size.
    SpriteQuad overlay = hud_quad(300, 360, 40, 20, 0x101);
    overlay.flags = kSpriteOverlay;
    // Factor 1.5: pivots (320, 240), (320, 464), (32, 16), (608, 464), (32, 240).
    const Case cases[] = {
        {hud_quad(300, 320, 40, 100, 0x101), 290, 360, 60, 150, 0}, // centre y 370
        {hud_quad(300, 390, 40, 20, 0x102), 290, 353, 60, 30, 0},   // centre y 400
        {hud_quad(300, 290, 40, 20, 0x103), 300, 290, 40, 20, 0},   // centre y 300
        {hud_quad(300, 340, 40, 40, 0x108), 290, 390, 60, 60, 0},   // centre y 360 scales
        {hud_quad(300, 360, 40, 20, 0x104), 300, 360, 40, 20, 0},   // not a HUD layer
        {overlay, 300, 360, 40, 20, 0},                             // overlay quads never
        {hud_quad(40, 40, 20, 20, 0x101), 44, 52, 30, 30, -1},      // left, top corner
        {hud_quad(40, 230, 20, 20, 0x101), 44, 225, 30, 30, -1},    // left, middle
        {hud_quad(580, 420, 20, 20, 0x101), 566, 398, 30, 30, 1},   // right, bottom corner
    };
    struct Setting {
        std::int32_t hud_size;
        int views;
        bool uses_hud;
        float factor;
    };
    // The size is a percentage held between 50 and 200, so 300 gives 2.0 and 20 gives 0.5. A view
    // count of 0 behaves like one view, while two views or a screen without uses_hud switch the
    // growth off.
    const Setting settings[] = {
        {150, 1, true, 1.5f},  {150, 0, true, 1.5f}, {300, 1, true, 2.0f}, {150, 2, true, 1.0f},
        {150, 1, false, 1.0f}, {20, 1, true, 0.5f},  {100, 1, true, 1.0f},
    };
    for (const Setting& setting : settings) {
        Renderer renderer;
        renderer.target_width = 1280;
        renderer.target_height = 720;
        renderer.settings.hud_size = setting.hud_size;
        placement_views(renderer, setting.views);
        AnchorScreen screen;
        screen.uses_hud = setting.uses_hud;
        screen.rules = {placement_region(0, 0, 160, 480, kAnchorLeft),
                        placement_region(480, 0, 640, 480, kAnchorRight)};
        std::vector<SpriteQuad> draw;
        for (const Case& c : cases)
            draw.push_back(c.quad);
        std::vector<SpriteQuad> placed;
        anchors_place_frame(&screen, renderer, draw, placed, nullptr);
        ASSERT_EQ(placed.size(), std::size(cases));
        // Taken from the renderer, since this test is about the growth; the shift itself is
        // checked against separate arithmetic in the edge shift test.
        const float shift = renderer_view_params(renderer, -1).hud_shift;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // Scaling about a fixed pivot is linear in the factor, so the table's change can be
            // stretched: k is 2 for factor 2.0, 0 for 1.0 and -1 for 0.5. The x that goes from 40
            // to 44 at 1.5 becomes 48 at 2.0 and 36 at 0.5. The edge shift is added afterwards and
            // is not scaled.
            const Case& c = cases[i];
            // From the factor-1.5 table to this setting's factor, about the same pivot.
            const float k = (setting.factor - 1.0f) / 0.5f;
            const float x = c.quad.x + (c.x - c.quad.x) * k + c.shift * shift;
            const float y = c.quad.y + (c.y - c.quad.y) * k;
            const std::string what = std::to_string(setting.hud_size) + " views " +
                                     std::to_string(setting.views) + " case " + std::to_string(i);
            EXPECT_NEAR(placed[i].x, x, 1e-3f) << what;
            EXPECT_NEAR(placed[i].y, y, 1e-3f) << what;
            EXPECT_NEAR(placed[i].w, c.quad.w + (c.w - c.quad.w) * k, 1e-4f) << what;
            EXPECT_NEAR(placed[i].h, c.quad.h + (c.h - c.quad.h) * k, 1e-4f) << what;
            EXPECT_NEAR(placed[i].centre_x, placed[i].w / 2, 1e-4f) << what;
        }
    }
}

TEST(AnchorsPlaceFrame, AViewOutsideTheCountIsPlacedAsTheWholeWindow)
{
    Renderer renderer;
    renderer.target_width = 2560;
    renderer.target_height = 1080;
    // Two views make 0 and 1 the valid numbers, so the quad with view 2 is the one outside the
    // count.
    placement_views(renderer, 2);
    AnchorScreen screen;
    screen.rules = {placement_region(0, 0, 160, 240, kAnchorLeft)};
    // y 200 of a half-height view is y 384 of the one-view frame: outside the rule.
    const std::vector<SpriteQuad> draw = {placement_quad(40, 196, 8, 8, 0), placement_quad(40, 196, 8, 8, 2)};
    std::vector<SpriteQuad> placed;
    anchors_place_frame(&screen, renderer, draw, placed, nullptr);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].x, 40.0f);
    EXPECT_EQ(placed[0].anchor_mode, 1);
    // Its centre y of 200 is not mapped, so it stays inside the rule's 0 to 240, and it moves by
    // the whole window's 248.89 units.
    EXPECT_NEAR(placed[1].x, 40.0f - placement_expected_shift(2560, 1080, 640, 100), 1e-3f);
    EXPECT_EQ(placed[1].anchor_mode, 2);
}

TEST(AnchorsPlaceFrame, TheBackdropComesFirstAndSequencesAreRenumbered)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    AnchorScreen screen;
    screen.backdrop = 0xFF112233u;
    screen.rules = {placement_region(0, 0, 160, 480, kAnchorFree)};
    // Lies beyond x 640 and would be lost as a centre quad, but the whole-screen flag passes it
    // through with only its sequence changed.
    SpriteQuad whole = placement_quad(700, 0, 8, 8);
    whole.flags = kSpriteWholeScreen;
    whole.sequence = 40;
    // A quad that already has an anchor mode is not placed again: it keeps mode 3 and its x,
    // although it lies outside the frame.
    SpriteQuad placed_before = placement_quad(-50, 0, 8, 8);
    placed_before.anchor_mode = 3;
    SpriteQuad free = placement_quad(10, 100, 8, 8);
    free.sequence = 7;
    const std::vector<SpriteQuad> draw = {whole, placed_before, free};
    std::vector<SpriteQuad> placed = {placement_quad(1, 1, 1, 1)}; // emptied first
    anchors_place_frame(&screen, renderer, draw, placed, nullptr);
    ASSERT_EQ(placed.size(), 4u);
    // The backdrop covers the 640 x 480 frame in the screen's colour, with the fields not set here
    // at their defaults. Whole quads are compared, so an extra change to one of them fails the
    // test.
    SpriteQuad backdrop;
    backdrop.w = 640.0f;
    backdrop.h = 480.0f;
    backdrop.color = 0xFF112233u;
    backdrop.flags = 0x10000000u;
    EXPECT_EQ(placed[0], backdrop);
    whole.sequence = 1;
    EXPECT_EQ(placed[1], whole);
    placed_before.sequence = 2;
    EXPECT_EQ(placed[2], placed_before);
    // A free quad keeps its position and is marked with mode 4.
    free.sequence = 3;
    free.anchor_mode = 4;
    EXPECT_EQ(placed[3], free);
}

TEST(AnchorsPlaceFrame, OverlayQuadsArePlacedByTheOverlayScreen)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    AnchorScreen screen;
    screen.rules = {placement_region(0, 0, 160, 480, kAnchorLeft)};
    AnchorScreen overlay;
    overlay.rules = {placement_region(0, 0, 160, 480, kAnchorFree)};
    // Same rectangle as the ordinary quad beside it, so a difference in mode can only come from
    // which screen was consulted.
    SpriteQuad over = placement_quad(40, 100, 8, 8);
    over.flags = kSpriteOverlay;
    // The casts give both list elements one type, which the braced list needs for its type to be
    // deduced.
    for (const AnchorScreen* o :
         {static_cast<const AnchorScreen*>(&overlay), static_cast<const AnchorScreen*>(nullptr)}) {
        std::vector<SpriteQuad> placed;
        anchors_place_frame(&screen, renderer, {placement_quad(40, 100, 8, 8), over}, placed, o);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_EQ(placed[0].anchor_mode, 2);
        // Without an overlay screen the quad falls back to centre (1), not to the main screen's
        // left rule, which would give 2.
        EXPECT_EQ(placed[1].anchor_mode, o != nullptr ? 4 : 1);
        EXPECT_EQ(placed[1].x, 40.0f);
    }
}

TEST(AnchorsPlaceFrame, ExtendAndBlurQuadsGetTheirFills)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    AnchorScreen screen;
    AnchorRule extend;
    extend.size_w = 640.0f;
    extend.size_h = 480.0f;
    extend.kind = kAnchorExtend;
    AnchorRule blur;
    blur.size_w = 100.0f;
    blur.size_h = 100.0f;
    blur.kind = kAnchorBlur;
    screen.rules = {extend, blur};
    // Drawn second but listed first among the rules: the output must follow the draw order, not
    // the rule order.
    SpriteQuad back = placement_quad(0, 0, 640, 480, -1, 5);
    back.src_x1 = 640.0f;
    back.src_y1 = 480.0f;
    std::vector<SpriteQuad> placed;
    anchors_place_frame(&screen, renderer, {placement_quad(270, 190, 100, 100, -1, 6), back}, placed,
                        nullptr);
    // At least four quads are expected: the blurred copy, its quad, one or more fills, and the
    // picture.
    ASSERT_GT(placed.size(), 3u);
    EXPECT_EQ(placed[0].w, placed[0].h) << "the blurred copy, behind its quad";
    EXPECT_GT(placed[0].w, 640.0f);
    EXPECT_EQ(placed[1].w, 100.0f);
    for (const SpriteQuad& q : placed)
        EXPECT_EQ(q.anchor_mode, 4);
    EXPECT_NE(std::find(placed.begin(), placed.end(),
                        [&] {
                            // The expected picture differs from its input only in mode and
                            // sequence. Since quads are numbered by position, a sequence of size -
                            // 1 means that it was emitted last.
                            SpriteQuad b = back;
                            b.anchor_mode = 4;
                            b.sequence = std::int32_t(placed.size() - 1);
                            return b;
                        }()),
              placed.end())
        << "the picture itself is last, over its fills";
}

TEST(AnchorShift, TickerEndsMoveOnlyByTickerEndRules)
{
    AnchorScreen screen;
    AnchorRule left_end = placement_region(0, 0, 100, 480, kAnchorLeft);
    left_end.ticker_end = true;
    AnchorRule right_end = placement_region(540, 0, 640, 480, kAnchorRight);
    right_end.ticker_end = true;
    // Covers the non-negative keys and has no area, so it would catch a ticker end that was looked
    // up with an ordinary key.
    AnchorRule keys;
    keys.slot_lo = 0;
    keys.slot_hi = 0x7FFFFFFF;
    keys.kind = kAnchorRight;
    // The two ordinary rules come first on purpose: they must be skipped for the ticker end rules
    // behind them to be reached.
    screen.rules = {placement_region(100, 0, 540, 480, kAnchorLeft), keys, left_end, right_end};
    ViewParams view;
    view.hud_shift = 30.0f;
    EXPECT_EQ(anchor_ticker_shift(&screen, view, 50, 200), -30.0f);
    EXPECT_EQ(anchor_ticker_shift(&screen, view, 600, 200), 30.0f);
    // x 300 lies in the ordinary left area, yet the end stays put because neither ticker end area
    // holds it.
    EXPECT_EQ(anchor_ticker_shift(&screen, view, 300, 200), 0.0f);
    EXPECT_EQ(anchor_ticker_shift(nullptr, view, 50, 200), 0.0f);
}

TEST(AnchorShift, PointerRectanglesFollowTheirImagesRule)
{
    AnchorScreen screen;
    AnchorRule keys;
    keys.slot_lo = 0;
    keys.slot_hi = 5;
    keys.kind = kAnchorFree;
    AnchorRule image4;
    image4.ids = {4};
    image4.kind = kAnchorRight;
    // Covers the whole frame and stands before the other two rules that can match, so a rectangle
    // wrongly tested as a ticker end would move right.
    AnchorRule ticker = placement_region(0, 0, 640, 480, kAnchorRight);
    ticker.ticker_end = true;
    screen.rules = {keys, ticker, image4, placement_region(0, 0, 160, 480, kAnchorLeft)};
    ViewParams view;
    view.hud_shift = 20.0f;
    struct Case {
        SpriteRect rect;
        float x0;
    };
    // With a shift of 20, image 4 goes right to 60 although its centre x of 60 is also in the left
    // area, because its rule comes first. The last rectangle has its centre at 320, where no rule
    // applies, and stays.
    const Case cases[] = {
        {{40, 10, 80, 30, 4}, 60},  // its image's rule, though a key range of -1 exists first
        {{40, 10, 80, 30, 7}, 20},  // the area rule
        {{40, 10, 80, 30, -1}, 20}, // no image: only rules without ids
        {{300, 10, 340, 30, 7}, 300},
    };
    for (const Case& c : cases) {
        SpriteRect out;
        const SpriteRect r = anchor_shift_rect(out, &screen, view, c.rect);
        // The result is both written to out and returned, and the two must agree.
        EXPECT_EQ(out, r);
        EXPECT_EQ(r.x0, c.x0) << c.rect.texture;
        // The rectangle is moved sideways as a whole; its width, height and image stay as given.
        EXPECT_EQ(r.x1 - r.x0, c.rect.x1 - c.rect.x0);
        EXPECT_EQ(r.y0, c.rect.y0);
        EXPECT_EQ(r.y1, c.rect.y1);
        EXPECT_EQ(r.texture, c.rect.texture);
    }
}

TEST(AnchorShift, ThePointerHitsALeftAnchoredButtonWhereItIsDrawn)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    AnchorScreen screen;
    screen.rules = {placement_region(0, 0, 160, 480, kAnchorLeft)};
    PointerState pointer;
    pointer.present = true;
    pointer.anchor_screen = &screen;
    pointer.view = renderer_view_params(renderer, -1);
    const float shift = placement_expected_shift(1280, 720, 640, 100); // 106.67 at 16:9
    // Given where the layout has it, before any shift: ui_pointer_in applies the anchor itself, so
    // a caller that shifted the button first would move it twice.
    const SpriteRect button{40, 100, 120, 130, 3};
    struct Case {
        float x;
        bool in;
    };
    // The button is drawn from x -66.67 to 13.33. Its left edge counts as in and its right edge as
    // out, and x 50, inside the unshifted button, misses.
    const Case cases[] = {{50, false}, {40 - shift, true}, {120 - shift - 0.01f, true}, {120 - shift, false}};
    for (const Case& c : cases) {
        pointer.x = c.x;
        pointer.y = 110;
        EXPECT_EQ(ui_pointer_in(pointer, button), c.in) << c.x;
    }
    pointer.anchor_screen = nullptr;
    pointer.x = 50;
    EXPECT_TRUE(ui_pointer_in(pointer, button)) << "no screen: tested where given";
}

} // namespace

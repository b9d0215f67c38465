/*
 * Checks the battle HUD by drawing into a Ui's draw list and reading the sprite quads back. The
 * fixture supplies the HUD state, the world and a list of equal-sized textures, and its helpers
 * pick quads out by key. Quads are added in draw order, so a later one goes over an earlier one,
 * and a test that draws a second frame clears the list first. The view frame, the sway offset and
 * the pulse colour are also called directly, as they return plain values.
 */
#include "battle/hud/hud_draw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_draw_primitives.h"
#include "battle/hud/hud_view.h"
#include "battle/hud/hud_view_frame.h"
#include "battle/run/battle_run.h"
#include "battle/scene/fight_view.h"
#include "render/renderer.h"
#include "ui/sprites/texture_keys.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_queries.h"
#include "world/world.h"

namespace {

// Has to stay above 3726, the highest texture index the tests ask for.
constexpr int kHudDrawTextures = 3730;

// A Ui whose global texture list holds kHudDrawTextures textures of 64 x 32 texels, and a
// fight World with fighter 0 seated; the HUD counts its tables as read.
struct HudDrawFixture {
    std::unique_ptr<World> world = std::make_unique<World>();
    Ui ui;
    hud::HudState hud;

    HudDrawFixture()
    {
        ui.sheets.images.resize(kHudDrawTextures);
        // One size for every texture keeps the expected numbers simple: a centred sprite sits 32
        // left of and 16 above its point.
        for (SheetImage& image : ui.sheets.images)
            image.rect = {0.0f, 0.0f, 64.0f, 32.0f};
        world->battle_data = std::make_shared<BattleData>();
        // Only this slot is seated, so in a four-view layout the other three views count as empty.
        world->fighters[0].in_use = 1;
        world->fighters[0].seat = 0;
        world->fighters[0].combat.max_durability = 100;
        // Half of the maximum, which the name plate's bar shows as half its width.
        world->fighters[0].combat.durability = 50;
        hud.tables_loaded = true;
    }

    // The blend of 0.5 matters to the expected values: anything kept as a previous and a current
    // value is drawn midway between the two.
    void draw() { hud::hud_draw(hud, ui, *world, hud::HudView{}, 0.5f); }

    // Returns copies in draw order, so index 0 is the first one drawn. Glyphs carry a key of their
    // own and are not found here; glyphs() collects them.
    std::vector<SpriteQuad> of(std::int32_t texture) const
    {
        std::vector<SpriteQuad> found;
        for (const SpriteQuad& q : ui.draw_list) {
            if (q.key == kSpriteKeyBase + texture)
                found.push_back(q);
        }
        return found;
    }

    // The game font's glyph sprites.
    std::vector<SpriteQuad> glyphs() const
    {
        std::vector<SpriteQuad> found;
        for (const SpriteQuad& q : ui.draw_list) {
            if (q.key == kGlyphFontKey)
                found.push_back(q);
        }
        return found;
    }
};

TEST(HudDraw, OneViewFrameAt1280By720)
{
    hud::HudState state;
    hud::HudView view;
    view.width = 1280;
    view.height = 720;
    const hud::HudViewFrame frame = hud::hud_view_frame(state, view, 0.25f);
    // Positions are in a 640 x 480 space whatever the window's size, so the centre stays at 320,
    // 240 at 1280 x 720.
    EXPECT_FLOAT_EQ(frame.origin[0], 320.0f);
    EXPECT_FLOAT_EQ(frame.origin[1], 240.0f);
    // This is the shared frame's 288 x 224 enlarged by 480 / 448: 288 gives 308.57 and 224 gives
    // 240.
    EXPECT_FLOAT_EQ(frame.unit[0], 308.57144f);
    EXPECT_FLOAT_EQ(frame.unit[1], 240.0f);
    EXPECT_FLOAT_EQ(frame.ring_scale[0], 480.0f / 448.0f * 0.9f);
    EXPECT_EQ(frame.mark_scale, 1.0f);
    EXPECT_EQ(frame.blend, 0.25f);
    EXPECT_EQ(frame.fov_scale, 1.0f) << "no widening: scale 1";

    // A split view at 640 x 480 moves by its safe rectangle and its shift.
    view.width = 640;
    view.height = 480;
    view.view_index = 1;
    view.rect = {320.0f, 0.0f, 320.0f, 240.0f};
    view.safe_rect = {40.0f, 20.0f, 260.0f, 200.0f};
    view.shift = 8.0f;
    const hud::HudViewFrame split = hud::hud_view_frame(state, view, 0.0f);
    // The rectangle's centre across is 320 + 320 / 2 = 480. A safe left edge of 40 against the
    // usual 32 moves it 8 to the left and the shift another 8, which gives 464.
    EXPECT_FLOAT_EQ(split.origin[0], 480.0f + 32.0f - 40.0f - 8.0f);
    // The same downwards without a shift: the centre is 120, and a safe top of 20 against 16 gives
    // 116.
    EXPECT_FLOAT_EQ(split.origin[1], 120.0f + 16.0f - 20.0f);
    EXPECT_FLOAT_EQ(split.unit[1], 120.0f);
}

TEST(HudDraw, ViewLayoutsZeroAndFive)
{
    struct Case {
        std::int32_t view_layout;
        std::int32_t layout_class;
        float mark_scale;
        float ring_x;
    };
    // Layout 0 is treated as layout 1 and layout 5 as layout 3, so both ends of the range still
    // find a class, a scale and a row table.
    const Case cases[] = {{0, 1, 1.0f, 0.9f * 480.0f / 448.0f},
                          {1, 1, 1.0f, 0.9f * 480.0f / 448.0f},
                          {2, 2, 0.5f, 0.45833334f * 480.0f / 220.0f},
                          {3, 3, 0.5f, 0.44375f * 480.0f / 220.0f},
                          {5, 3, 0.5f, 0.44375f * 480.0f / 220.0f}};
    for (const Case& c : cases) {
        hud::HudState state;
        state.view_layout = c.view_layout;
        const hud::HudViewFrame frame = hud::hud_view_frame(state, hud::HudView{}, 0.0f);
        EXPECT_EQ(frame.layout_class, c.layout_class) << c.view_layout;
        EXPECT_EQ(frame.mark_scale, c.mark_scale) << c.view_layout;
        EXPECT_FLOAT_EQ(frame.ring_scale[0], c.ring_x) << c.view_layout;
        // The result points into the state's own layout, hence the comparison by address. It is
        // valid only as long as that state lives.
        const hud::HudLayoutRow* rows = hud::hud_layout_table(state);
        const hud::HudLayoutRow* expected = c.layout_class == 1   ? state.layout.layout_1p.data()
                                            : c.layout_class == 2 ? state.layout.layout_2p.data()
                                                                  : state.layout.layout_4p.data();
        EXPECT_EQ(rows, expected) << c.view_layout;
    }
}

TEST(HudDraw, SharedFrameIsFixed)
{
    // Takes neither a state nor a view, so what is drawn in this frame does not move with the
    // split or the safe rectangle.
    const hud::HudViewFrame frame = hud::hud_shared_frame(0.75f);
    EXPECT_EQ(frame.origin, (std::array<float, 2>{320.0f, 240.0f}));
    EXPECT_EQ(frame.unit, (std::array<float, 2>{288.0f, 224.0f}));
    EXPECT_EQ(frame.ring_scale, (std::array<float, 2>{0.9f, 0.93333334f}));
    EXPECT_EQ(frame.mark_scale, 1.0f);
    EXPECT_EQ(frame.blend, 0.75f);
}

TEST(HudDraw, StartSignalByCountdown)
{
    struct Case {
        std::int32_t countdown;
        std::int32_t sprite; // -1 none
    };
    // Each case sits on an edge: 3712 shows from 90 down to 31, 3711 from 30 down to 1, and
    // nothing shows above 90 or at 0.
    const Case cases[] = {{92, -1}, {91, -1}, {90, 3712}, {31, 3712}, {30, 3711}, {1, 3711}, {0, -1}};
    for (const Case& c : cases) {
        HudDrawFixture t;
        t.hud.countdown = c.countdown;
        t.draw();
        const std::vector<SpriteQuad> ready = t.of(3712);
        const std::vector<SpriteQuad> go = t.of(3711);
        EXPECT_EQ(ready.size(), c.sprite == 3712 ? 1u : 0u) << c.countdown;
        EXPECT_EQ(go.size(), c.sprite == 3711 ? 1u : 0u) << c.countdown;
        for (const std::vector<SpriteQuad>* shown : {&ready, &go}) {
            for (const SpriteQuad& q : *shown) {
                EXPECT_EQ(q.x, 320.0f - 32.0f) << "centred";
                EXPECT_EQ(q.y, 240.0f - 16.0f);
                EXPECT_EQ(q.blend, 4096);
            }
        }
    }
}

TEST(HudDraw, FadeBarsSlideWithTheFade)
{
    struct Case {
        std::int32_t mode;
        float fade_prev;
        float fade;
        bool vs;
        std::int32_t phase;
        bool bars;
        float top;
        float bottom;
    };
    // The bars need a mode or a fade that is not 0, and the versus overlay or battle phase 2 hides
    // them. A fade of 0 puts the top bar at -96 and a fade of 30 at -32. The pair 10 and 20 is
    // blended to 15, halfway, which gives -64. The bottom bar moves the other way, from 496 to
    // 400.
    const Case cases[] = {
        {0, 0.0f, 0.0f, false, 0, false, 0.0f, 0.0f},      {1, 30.0f, 30.0f, false, 0, true, -32.0f, 400.0f},
        {3, 0.0f, 0.0f, false, 0, true, -96.0f, 496.0f},   {2, 10.0f, 20.0f, false, 0, true, -64.0f, 448.0f},
        {0, 30.0f, 30.0f, false, 0, true, -32.0f, 400.0f}, {1, 30.0f, 30.0f, true, 0, false, 0.0f, 0.0f},
        {1, 30.0f, 30.0f, false, 2, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        HudDrawFixture t;
        t.hud.fade_mode = c.mode;
        t.hud.fade_prev = c.fade_prev;
        t.hud.fade = c.fade;
        t.hud.vs_active = c.vs;
        t.world->battle_phase = c.phase;
        t.draw();
        const std::vector<SpriteQuad> bars = t.of(3708);
        // Has to be an ASSERT, since the indexing below would run past the end with fewer than two
        // bars.
        ASSERT_EQ(bars.size(), c.bars ? 2u : 0u) << c.mode << " " << c.fade;
        if (!c.bars)
            continue;
        EXPECT_FLOAT_EQ(bars[0].y, c.top);
        EXPECT_FLOAT_EQ(bars[1].y, c.bottom);
        for (const SpriteQuad& q : bars) {
            // Starting at -32 and 64 * 22 = 1408 wide, a bar reaches past both sides of the
            // 640-wide space.
            EXPECT_EQ(q.x, -32.0f);
            EXPECT_EQ(q.color, 0xFF000000u);
            EXPECT_EQ(q.blend, 0x7FFF);
            EXPECT_FLOAT_EQ(q.w, 64.0f * 22.0f);
            EXPECT_FLOAT_EQ(q.h, 32.0f * 3.5f);
            EXPECT_NE(q.flags & 0x10000000u, 0u);
        }
    }
}

TEST(HudDraw, BannerWithItsNamePlate)
{
    HudDrawFixture t;
    t.hud.banner_slot = 0;
    t.hud.banner_timer = 5;
    t.draw();
    ASSERT_EQ(t.of(3724).size(), 1u);
    EXPECT_EQ(t.of(3724)[0].x, 207.0f);
    const std::vector<SpriteQuad> plate = t.of(1376);
    const std::vector<SpriteQuad> bar = t.of(1386);
    ASSERT_EQ(plate.size(), 1u);
    ASSERT_EQ(bar.size(), 1u);
    // The plate hangs on the point 300, 280, and its own corner is 72 left of that and 18 above.
    EXPECT_EQ(plate[0].x, 300.0f - 72.0f);
    EXPECT_EQ(plate[0].y, 280.0f - 18.0f);
    EXPECT_FLOAT_EQ(bar[0].w, 64.0f * 0.5f) << "half the durability left";

    t.ui.draw_list.clear();
    // Only the timer is reset. The slot still names fighter 0, so the timer alone decides whether
    // the banner shows.
    t.hud.banner_timer = 0;
    t.draw();
    EXPECT_TRUE(t.of(3724).empty());
}

TEST(HudDraw, NamePlateDrawsNamesOfOneToFourteenGlyphs)
{
    struct Case {
        std::string name;
        bool drawn;
    };
    // The lengths sit on both edges: none and 15 draw no name, 2 and 14 do. The plate and the bar
    // are drawn in all four cases.
    const Case cases[] = {
        {"", false}, {"AB", true}, {std::string(14, 'N'), true}, {std::string(15, 'N'), false}};
    for (const Case& c : cases) {
        HudDrawFixture t;
        // The name sits at index 1 behind a filler, so a lookup that ignored the pilot's identity
        // would draw the wrong text.
        t.hud.identities.identity_names_en = {"zero", c.name};
        t.world->battle_state.rumble_group = 0;
        BattleSlotEntry* entry = battle_slot_entry(*t.world, 0);
        ASSERT_NE(entry, nullptr);
        entry->pilot_identity = 1;
        entry->ticket.kind = 2;
        entry->queue = 1;
        hud::hud_draw_name_plate(t.hud, t.ui, *t.world, 0, 100.0f, 200.0f);
        ASSERT_EQ(t.of(1376).size(), 1u) << c.name;
        ASSERT_EQ(t.of(1386).size(), 1u) << c.name;
        EXPECT_EQ(t.of(1376)[0].color, 0xFF8080FFu);
        const std::vector<SpriteQuad> glyphs = t.glyphs();
        ASSERT_EQ(glyphs.size(), c.drawn ? c.name.size() : 0u) << c.name;
        ASSERT_EQ(t.of(1383).size(), c.drawn ? 1u : 0u) << c.name;
        if (!c.drawn)
            continue;
        // The division is on integers, so an odd length rounds up to a whole cell. For "AB" h is
        // 12 and the glyphs start at 100 - 35 - 12 = 53; for 14 letters h is 84 and they start at
        // -19.
        const float h = float((c.name.size() + 1) / 2) * 12.0f;
        // 12 x 12 cells: each glyph's 18 advance steps trunc(18 x 12 / 18) = 12.
        EXPECT_EQ(glyphs[0].x, 100.0f - 35.0f - h);
        EXPECT_EQ(glyphs[0].y, 170.0f);
        EXPECT_EQ(glyphs[0].w, 12.0f);
        EXPECT_EQ(glyphs[0].blend, 258);
        EXPECT_EQ(glyphs[0].color, 0xFF8080FFu);
        EXPECT_EQ(glyphs.back().x, 100.0f - 35.0f - h + 12.0f * float(c.name.size() - 1));
        EXPECT_EQ(t.of(1383)[0].x, 100.0f - 62.0f - h);
    }
}

TEST(HudDraw, VersusOverlayNeedsSixRows)
{
    // Five rows are one short of what the overlay reads, so it must draw nothing at all and not
    // just part of itself.
    for (std::size_t rows : {std::size_t(5), std::size_t(6)}) {
        HudDrawFixture t;
        t.hud.vs_active = true;
        t.hud.view_layout = 4;
        t.hud.vs_phase = 2;
        // A mark takes 6 ticks to open and the next one starts after it: at 9 the first is done
        // and the second is at 3 / 6.
        t.hud.vs_marks_clock = 9.0f; // mark 0 whole, mark 1 half, the rest not yet
        t.hud.layout.battle_sprites.assign(rows, LayoutSprite{});
        for (std::size_t i = 0; i < rows; ++i) {
            t.hud.layout.battle_sprites[i].sprite = std::int32_t(100 + i);
            t.hud.layout.battle_sprites[i].x = 10.0f * float(i);
            t.hud.layout.battle_sprites[i].color = 0xFF112233u;
            t.hud.layout.battle_sprites[i].z = 1.0f;
        }
        t.hud.layout.vs_empty_view = {{{1.0f, 2.0f}, {3.0f, 4.0f}, {5.0f, 6.0f}, {7.0f, 8.0f}}};
        t.draw();
        if (rows < 6) {
            EXPECT_TRUE(t.ui.draw_list.empty());
            continue;
        }
        EXPECT_EQ(t.of(105).size(), 3u) << "fighter 0's entry holds seat 0; the other views are empty";
        ASSERT_EQ(t.of(100).size(), 1u);
        ASSERT_EQ(t.of(101).size(), 1u);
        EXPECT_TRUE(t.of(102).empty());
        EXPECT_EQ(t.of(100)[0].color, 0xFF112233u);
        // Half open means 16 of 32 texels high, and the top edge moves down by half of the missing
        // 16, to 8.
        EXPECT_FLOAT_EQ(t.of(101)[0].h, 16.0f);
        EXPECT_FLOAT_EQ(t.of(101)[0].y, 8.0f) << "squeezed from its centre";
        EXPECT_NE(t.of(101)[0].color, 0xFF808080u) << "mark index 0 pulses";
    }
}

// Four views in the versus menu: the empty views' rows, then the quit box with its choice
// buttons, then the marks; without the overlay's six rows the box shows alone.
TEST(HudDraw, VersusMenuQuitBoxGoesOverTheEmptyViews)
{
    for (std::size_t rows : {std::size_t(6), std::size_t(5)}) {
        HudDrawFixture t;
        t.hud.vs_active = true;
        t.hud.view_layout = 4;
        t.hud.vs_phase = 2;
        t.hud.vs_marks_clock = 6.0f; // mark 0 whole
        t.hud.layout.battle_sprites.assign(rows, LayoutSprite{});
        for (std::size_t i = 0; i < rows; ++i)
            t.hud.layout.battle_sprites[i].sprite = std::int32_t(100 + i);
        t.hud.quit_box_open = true;
        t.hud.quit_box_built = true;
        // The entries are glyph codes, so this line of the box holds three glyphs.
        t.hud.quit_box.lines[0] = {1, 2, 3};
        t.hud.quit_box.active = true;
        t.hud.quit_box.done = true;
        t.draw();
        // Gives the place of a texture's first quad in the draw list, or -1 if it was not drawn.
        // The -1 would pass a less-than check, which is why both rows are asserted to be present
        // before the order is compared.
        const auto first = [&t](std::int32_t texture) {
            for (std::size_t i = 0; i < t.ui.draw_list.size(); ++i)
                if (t.ui.draw_list[i].key == kSpriteKeyBase + texture)
                    return std::int64_t(i);
            return std::int64_t(-1);
        };
        ASSERT_EQ(t.of(3725).size(), 1u) << rows;
        if (rows < 6) {
            EXPECT_EQ(t.of(3717).size(), 0u) << "no overlay: the box alone";
            continue;
        }
        EXPECT_EQ(t.of(3717).size(), 1u) << "the choice buttons with the box";
        ASSERT_GE(first(105), 0);
        ASSERT_GE(first(100), 0);
        EXPECT_LT(first(105), first(3725)) << "the empty views' rows go under the box";
        EXPECT_LT(first(3725), first(100)) << "the marks go over it";
    }
}

TEST(HudDraw, NoFighterViewWithoutTables)
{
    HudDrawFixture t;
    t.hud.tables_loaded = false;
    // With the tables read this countdown would show the start signal, so the empty list proves
    // that the flag holds it back.
    t.hud.countdown = 50;
    t.hud.cockpit.cockpit_quads.resize(3);
    t.hud.cockpit.cockpit_quads_on = true;
    t.draw();
    EXPECT_TRUE(t.ui.draw_list.empty());
    EXPECT_TRUE(t.hud.cockpit.cockpit_quads.empty()) << "emptied every frame";
    EXPECT_FALSE(t.hud.cockpit.cockpit_quads_on);
}

TEST(HudDraw, BarksAreCopiedAsDrawn)
{
    HudDrawFixture t;
    // Key 77 is not built from the sprite key base, so the copies are counted by comparing whole
    // quads. That also proves that no field was changed on the way.
    SpriteQuad quad;
    quad.key = 77;
    quad.x = 3.0f;
    t.hud.bark.bark_draws = {quad, quad};
    t.draw();
    int copies = 0;
    for (const SpriteQuad& q : t.ui.draw_list)
        copies += q == quad ? 1 : 0;
    EXPECT_EQ(copies, 2);
}

TEST(HudDraw, NoSwayWithoutShakeOrTilt)
{
    HudDrawFixture t;
    FighterSlot& f = t.world->fighters[0];
    // The eye, the point in front and the target lie on one line along z, so the point falls in
    // the middle of the view and no offset arises.
    f.camera.eye[2] = 0;
    f.camera.target[2] = 10 * 65536;
    f.camera.shake_b = 65536;
    f.front_point[2] = 5 * 65536;
    EXPECT_EQ(hud::hud_sway_offset(*t.world, 0, 0.0f), (std::array<float, 2>{0.0f, 0.0f}));
    f.camera.shake[0] = 65536; // an offset: the view leans
    const std::array<float, 2> sway = hud::hud_sway_offset(*t.world, 0, 0.0f);
    EXPECT_NE(sway[0], 0.0f);
    // The last argument takes sway away: 0 leaves the whole offset, 0.5 half of it and 1 none.
    EXPECT_EQ(hud::hud_sway_offset(*t.world, 0, 1.0f), (std::array<float, 2>{0.0f, 0.0f}));
    const std::array<float, 2> half = hud::hud_sway_offset(*t.world, 0, 0.5f);
    EXPECT_FLOAT_EQ(half[0], sway[0] * 0.5f);
    // The camera still leans here, so the zero comes from the missing seat alone.
    f.seat = -1;
    EXPECT_EQ(hud::hud_sway_offset(*t.world, 0, 0.0f), (std::array<float, 2>{0.0f, 0.0f}));
}

// One row of input and expected output. The offset goes into the camera's shake, up is spread over
// three separate camera fields, and sway is the factor passed to the call. The included rows fill
// the members by position, so their order must not change.
struct HudSwayCase {
    std::int32_t eye[3];
    std::int32_t target[3];
    std::int32_t offset[3];
    std::int32_t up[3];
    std::int32_t point[3];
    float sway;
    float x;
    float y;
};

const HudSwayCase kHudSwayCases[] = {
#include "hud_sway_expected.inc"
};

TEST(HudDraw, SwayOffsetAsTheIntegerModelSays)
{
    for (const HudSwayCase& c : kHudSwayCases) {
        HudDrawFixture t;
        FighterSlot& f = t.world->fighters[0];
        for (int i = 0; i < 3; ++i) {
            // The camera fields are unsigned. The cast keeps the bit pattern of a negative
            // coordinate, while the front point is signed and needs none.
            f.camera.eye[i] = std::uint32_t(c.eye[i]);
            f.camera.target[i] = std::uint32_t(c.target[i]);
            f.camera.shake[i] = std::uint32_t(c.offset[i]);
            f.front_point[i] = c.point[i];
        }
        f.camera.shake_a = std::uint32_t(c.up[0]);
        f.camera.shake_b = std::uint32_t(c.up[1]);
        f.camera.reserved_116 = std::uint32_t(c.up[2]);
        const std::array<float, 2> s = hud::hud_sway_offset(*t.world, 0, c.sway);
        // Compared exactly and not within a tolerance, so a change in rounding or in the order of
        // the arithmetic shows up here.
        EXPECT_EQ(s[0], c.x) << c.eye[0] << " " << c.sway;
        EXPECT_EQ(s[1], c.y) << c.eye[0] << " " << c.sway;
    }
}

TEST(HudDraw, PrimitivesPlaceRowsAndPulse)
{
    HudDrawFixture t;
    hud::HudLayoutRow row;
    row.sprite = 5;
    row.x = 10.0f;
    row.y = 20.0f;
    row.scale_x = 2.0f;
    row.color = 0x80FF0000u;
    // The two halves scale width and alpha, and the last two numbers shift the row: the width is
    // 64 * 2 * 0.5 = 64, alpha 0x80 becomes 0x40, and the place moves from 10, 20 to 11, 22.
    hud::hud_draw_row(t.ui, row, 0, false, 0.5f, 0.5f, 1.0f, 2.0f);
    hud::hud_draw_row(t.ui, row, 0, false, 0.0f, 1.0f, 0.0f, 0.0f); // no width: nothing
    hud::hud_draw_row_grown(t.ui, row, 0.5f);
    hud::hud_draw_row_grown(t.ui, row, 0.0f);
    const std::vector<SpriteQuad> drawn = t.of(5);
    // Four calls but two quads: a row with no width or no growth adds nothing to the list.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 11.0f);
    EXPECT_EQ(drawn[0].y, 22.0f);
    EXPECT_EQ(drawn[0].w, 64.0f);
    EXPECT_EQ(drawn[0].color, 0x40FF0000u);
    // The shift comes from the texture's own 64 texels, 64 * 0.25 = 16, while the width below also
    // carries scale_x: 64 * 2 * 0.5 = 64.
    EXPECT_EQ(drawn[1].x, 10.0f + 64.0f * 0.25f);
    EXPECT_EQ(drawn[1].y, 20.0f + 32.0f * 0.25f);
    EXPECT_EQ(drawn[1].w, 64.0f);
    EXPECT_EQ(drawn[1].h, 16.0f);

    hud::HudState state;
    const std::uint32_t a = 0x00000000u;
    const std::uint32_t b = 0x00FF8040u;
    state.update_count = 0;
    // Both inputs have alpha 0, yet the result is opaque: the pulse mixes the colour channels and
    // sets alpha itself.
    EXPECT_EQ(hud::hud_pulse_colour(state, 60, a, b), 0xFF000000u);
    state.update_count = 30;
    EXPECT_EQ(hud::hud_pulse_colour(state, 60, a, b), 0xFFFF8040u);
    // 75 wraps to 15 in a period of 60, halfway up to the peak at 30. Each channel is halved and
    // cut down: 0xFF to 0x7F, 0x80 to 0x40, 0x40 to 0x20.
    state.update_count = 75;
    EXPECT_EQ(hud::hud_pulse_colour(state, 60, a, b), 0xFF7F4020u);
}

TEST(HudDraw, ViewSpritesAreTaggedForTheirView)
{
    HudDrawFixture t;
    t.hud.vs_active = true;
    t.hud.vs_phase = 1;
    t.hud.view_layout = 2;
    t.hud.fighters[0].visible = true;
    t.hud.fighters[0].vs_fade = 15.0f;
    t.hud.layout.vs_marks_2view[0].sprite = 40;
    t.hud.layout.vs_marks_2view[0].scale_x = 1.0f;
    t.hud.layout.vs_marks_2view[0].scale_y = 1.0f;
    // A different sprite in the one-view table, so that the quad found below can only have come
    // from the two-view one.
    t.hud.layout.vs_marks_1view[0].sprite = 41;
    hud::HudView view;
    view.view_index = 1;
    // -1 is the value the tag must return to, or sprites drawn after this view would be tied to
    // it.
    t.ui.view = -1;
    hud::hud_view_draw(t.hud, t.ui, *t.world, view, 0, 0.0f);
    const std::vector<SpriteQuad> row = t.of(40);
    ASSERT_EQ(row.size(), 1u) << "two views: the two-view marks";
    EXPECT_EQ(row[0].view, 1);
    EXPECT_FLOAT_EQ(row[0].w, 64.0f * 0.25f) << "grown by (15 / 30) squared";
    EXPECT_EQ(t.ui.view, -1) << "the tag is reset after the view";
    EXPECT_EQ(t.hud.draw_view, 0);

    t.ui.draw_list.clear();
    // A slot outside the fighters has to be turned away before it is used as an index.
    hud::hud_view_draw(t.hud, t.ui, *t.world, view, 6, 0.0f);
    EXPECT_TRUE(t.ui.draw_list.empty()) << "no slot 6";
}

// The versus quit box opened by a step shows in the frame's HUD, once a frame.
TEST(HudDraw, VersusQuitBoxShowsInTheFrame)
{
    HudDrawFixture t;
    auto run = std::make_unique<BattleRun>();
    auto view = std::make_unique<FightView>();
    Renderer renderer;
    // This test goes through the run's own HUD state. The fixture only lends its world and its Ui,
    // and its hud member plays no part.
    run->vs = true;
    run->hud.tables_loaded = true;
    run->hud.vs_active = true;
    run->hud.vs_phase = 2;
    run->hud.quit_box_open = true;
    run->hud.quit_box_built = true;
    run->hud.quit_box.lines[0] = {1, 2, 3};
    // Six rows are the least the overlay accepts, and without it the choice buttons would be
    // missing too.
    run->hud.layout.battle_sprites.assign(6, LayoutSprite{});
    run->hud.quit_box.active = true;
    run->hud.quit_box.done = true;
    run->hud.quit_box_choice = 0;
    battle_hud_draw(*run, *t.world, *view, t.ui, renderer, 0.0f);
    EXPECT_EQ(t.glyphs().size(), 3u);
    EXPECT_EQ(t.of(3726).size(), 0u) << "a style 0 box";
    EXPECT_EQ(t.of(3725).size(), 1u);
    EXPECT_EQ(t.of(3717).size(), 1u) << "the choice buttons with the box";
    EXPECT_EQ(t.of(3715).size(), 1u);
    EXPECT_EQ(t.of(3718).size(), 1u) << "choice 0 lights the left one";
    EXPECT_EQ(t.of(3716).size(), 0u);

    t.ui.draw_list.clear();
    // The box is still open in this phase. Only the overlay goes, and the choice buttons go with
    // it.
    run->hud.vs_phase = 3;
    battle_hud_draw(*run, *t.world, *view, t.ui, renderer, 0.0f);
    EXPECT_EQ(t.glyphs().size(), 3u) << "past the menu the box alone";
    EXPECT_EQ(t.of(3725).size(), 1u);
    EXPECT_EQ(t.of(3717).size(), 0u);

    t.ui.draw_list.clear();
    // Set while the box is still open, so the empty list shows that this flag outranks everything
    // else in the HUD.
    run->show_only = true;
    battle_hud_draw(*run, *t.world, *view, t.ui, renderer, 0.0f);
    EXPECT_TRUE(t.ui.draw_list.empty()) << "a show fight draws no HUD";
}

} // namespace

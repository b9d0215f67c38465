/*
 * Draws the HUD panel, gauges, numbers and cockpit without a renderer, then inspects what was
 * queued. Flat drawing ends up as sprites in ui.draw_list; the cockpit view writes quads,
 * instruments and cell parameters into hud.cockpit. PanelFixture gives each layout row its own
 * sprite number and position, so a test can tell from a texture or a height which row was drawn.
 * Tests change the world's fighter, the shown values in hud.fighters and the tick, then call one
 * drawing function and compare. Those inputs are separate on purpose: a shown value that differs
 * from the world's makes a gauge pulse.
 */
#include "battle/hud/hud_panel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_cockpit.h"
#include "battle/hud/hud_draw.h"
#include "battle/hud/hud_gauges.h"
#include "battle/hud/hud_number.h"
#include "battle/hud/hud_view.h"
#include "battle/hud/hud_view_frame.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/world.h"

namespace {

// Font entry 48 + d is image 3800 + d, 8 + d wide; entry 60 ',' image 3860, 4 wide; entry 63
// ':' image 3863, 5 wide. Other textures are 64 x 32.
constexpr std::int32_t kPanelFontImage = 3800;
// The image count has to exceed every index drawn here, the highest being the colon at 3800 + 63 -
// 48 = 3815.
constexpr std::int32_t kPanelTextures = 3900;

// Each digit has its own width, 8 for 0 up to 17 for 9, so spacing that assumed one fixed width
// would miss the expected edges.
std::int32_t panel_glyph_advance(std::int32_t entry)
{
    if (entry == 60)
        return 4;
    if (entry == 63)
        return 5;
    return 8 + (entry - 48);
}

// Turns an image back into its character, the reverse of the font set up in PanelFixture. An
// unexpected glyph becomes '?' and spoils the string comparison instead of vanishing.
char panel_glyph_char(std::int32_t image)
{
    const std::int32_t entry = image - kPanelFontImage + 48;
    if (entry >= 48 && entry <= 57)
        return char('0' + entry - 48);
    return entry == 60 ? ',' : entry == 63 ? ':' : '?';
}

// Sets up one living, visible fighter at full durability with no weapons and no locks, so a plain
// panel shows no warnings and each test adds only what it checks.
struct PanelFixture {
    std::unique_ptr<World> world = std::make_unique<World>();
    Ui ui;
    hud::HudState hud;
    BattleWeaponRow weapon_rows[4];

    PanelFixture()
    {
        ui.sheets.images.resize(kPanelTextures);
        for (SheetImage& image : ui.sheets.images)
            image.rect = {0.0f, 0.0f, 64.0f, 32.0f};
        LayoutTable font;
        font.name = "number_fonts";
        font.layout = "NumberFontEntry";
        // Entries 58, 59, 61 and 62 are left unset on purpose; the glyph test uses 61 and 62 as
        // characters the font lacks.
        font.font_rows.resize(64);
        for (std::int32_t e = 48; e < 64; ++e) {
            if ((e >= 48 && e <= 57) || e == 60 || e == 63)
                font.font_rows[std::size_t(e)] =
                    NumberFontEntry{kPanelFontImage + e - 48, panel_glyph_advance(e)};
        }
        ui.layouts["font"] = LayoutFile{font};
        world->battle_data = std::make_shared<BattleData>();
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = 0;
        f.combat.alive = 1;
        f.combat.max_durability = 100;
        f.combat.durability = 100;
        // Slot 0 is a real fighter, so a target of 0 would mean a lock on the fighter under test;
        // -1 means none.
        for (int k = 0; k < World::kFighters; ++k)
            world->fighters[k].combat.single_lock.target = -1;
        hud.tables_loaded = true;
        hud.draw_view = 0;
        hud.fighters[0].visible = true;
        hud.fighters[0].durability_shown = 100;
        // Each view-layout row its own sprite 100 + row at (10 row, 20 row).
        for (std::size_t r = 0; r < hud::kHudLayoutRows; ++r) {
            hud::HudLayoutRow row;
            row.sprite = std::int32_t(100 + r);
            row.x = 10.0f * float(r);
            row.y = 20.0f * float(r);
            row.color = 0xFF102030u;
            hud.layout.layout_1p[r] = row;
            hud.layout.layout_2p[r] = row;
            hud.layout.layout_4p[r] = row;
        }
        // Weapon group g row r is sprite 200 + 22 g + r.
        for (std::size_t g = 0; g < hud::kWeaponLayoutGroups; ++g) {
            // Group 1 therefore covers sprites 222 to 243 and group 4 starts at 288. A texture
            // number gives both group and row.
            for (std::size_t r = 0; r < hud::kWeaponLayoutRows; ++r) {
                hud::HudLayoutRow row;
                row.sprite = std::int32_t(200 + 22 * g + r);
                row.color = 0xFF405060u;
                hud.layout.weapon_layouts[g][r] = row;
            }
        }
    }

    // Weapon slot k of fighter 0 with its type, maximum and ammunition, shown as it is.
    void weapon(int k, std::int32_t type, std::int32_t most, float ammo)
    {
        // The slot points into weapon_rows, so the row lives only as long as this fixture.
        weapon_rows[k].behavior = type;
        WeaponSlot& w = world->fighters[0].combat.slots[k];
        w.row = &weapon_rows[k];
        w.present = 1;
        w.ready = 1;
        w.resource = most;
        w.ammo = std::int32_t(ammo * 65536.0f);
        // A timer of 0 with ammunition below the maximum makes the digits pulse, so the helper
        // sets another value and a test clears it when it wants the pulse.
        w.refire_timer = 5;
        // The shown amount equals the real one; a lower shown amount would count as refilling and
        // change the colours.
        hud.fighters[0].weapon_shown[std::size_t(k)] = ammo;
    }

    // Clears the sprites so that counts belong to this call alone. The cockpit quads are not
    // cleared here, and a test that draws twice has to clear them itself.
    void panel()
    {
        ui.draw_list.clear();
        hud::hud_draw_panel(hud, ui, *world, hud::hud_shared_frame(0.0f));
    }

    // Finds sprites by texture, in drawing order, by adding the key base to the image number.
    std::vector<SpriteQuad> of(std::int32_t texture) const
    {
        std::vector<SpriteQuad> found;
        for (const SpriteQuad& q : ui.draw_list) {
            if (q.key == kSpriteKeyBase + texture)
                found.push_back(q);
        }
        return found;
    }

    // The font glyphs drawn at height y, left to right.
    std::string glyphs_at(float y) const
    {
        std::vector<SpriteQuad> found;
        for (const SpriteQuad& q : ui.draw_list) {
            const std::int32_t image = q.key - kSpriteKeyBase;
            // The 16 images from 3800 cover font entries 48 to 63. Heights are compared exactly,
            // which works because the tests use whole numbers.
            if (image >= kPanelFontImage && image < kPanelFontImage + 16 && q.y == y)
                found.push_back(q);
        }
        // Sorting by x makes the result what a reader would see, whatever order the digits were
        // queued in.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        std::string s;
        for (const SpriteQuad& q : found)
            s += panel_glyph_char(q.key - kSpriteKeyBase);
        return s;
    }
};

TEST(HudPanel, NumbersByFlagsAndDigits)
{
    // The flags combine: 4 puts commas between groups of three, 8 makes x the right edge and 0x10
    // fills with zeros up to digits. So 0x18 with 7 and two digits gives 07 ending at x.
    struct Case {
        std::int32_t value;
        std::int32_t flags;
        std::int32_t digits;
        std::int32_t multiplier;
        const char* shown;
    };
    // Too many digits lose the high ones, 12345 in four places giving 2345, and the sign is
    // dropped. The multiplier is applied before grouping. INT32_MIN has no positive int32 and
    // times 10 needs more than 32 bits, so those rows check the wider arithmetic.
    const Case cases[] = {
        {1234567, 4, 9, 1, "1,234,567"},
        {5, 0x10, 4, 1, "0005"},
        {5, 0, 4, 1, "5"},
        {12345, 0, 4, 1, "2345"},
        {0, 0, 3, 1, "0"},
        {-42, 0, 4, 1, "42"},
        {123, 4, 9, 1, "123"},
        {1234, 0x0C, 9, 10, "12,340"},
        {7, 0x18, 2, 1, "07"},
        {INT32_MIN, 0, 10, 1, "2147483648"},
        {INT32_MIN, 4, 12, 10, "21,474,836,480"},
    };
    for (const Case& c : cases) {
        PanelFixture t;
        hud::hud_draw_number(t.ui, c.flags, c.value, 300.0f, 50.0f, 264, 0xFFF0F0F0u, c.digits, c.multiplier);
        EXPECT_EQ(t.glyphs_at(50.0f), c.shown) << c.value << " flags " << c.flags;
        ASSERT_FALSE(t.ui.draw_list.empty());
        float left = 1e9f;
        float right = -1e9f;
        for (const SpriteQuad& q : t.ui.draw_list) {
            left = std::min(left, q.x);
            // The right edge follows from the glyph's advance in the font, not from its 64-wide
            // image. For 07 the advances are 8 and 15, so the number runs from 277 to 300.
            right = std::max(right,
                             q.x + float(panel_glyph_advance(q.key - kSpriteKeyBase - kPanelFontImage + 48)));
            EXPECT_EQ(q.blend, 264);
            EXPECT_EQ(q.color, 0xFFF0F0F0u);
        }
        if ((c.flags & 8) != 0) {
            EXPECT_EQ(right, 300.0f) << c.value << ": x is the right edge";
        } else {
            EXPECT_EQ(left, 300.0f) << c.value << ": x is the left edge";
        }
    }
}

TEST(HudPanel, DigitWidthAndGlyph)
{
    PanelFixture t;
    EXPECT_EQ(hud::hud_digit_width(t.ui, 0), 8);
    EXPECT_EQ(hud::hud_digit_width(t.ui, 9), 17);
    // Glyph numbers count from font entry 48, so 14 is the unset entry 62 and 15 the colon at 63.
    EXPECT_EQ(hud::hud_digit_width(t.ui, 14), 0) << "no entry 62";
    float x = 10.0f;
    // x is passed by reference and moved on by the advance: 10 becomes 15 after the colon.
    hud::hud_draw_glyph(t.ui, 15, x, 5.0f, 264, 0xFFFFFFFFu);
    EXPECT_EQ(x, 15.0f);
    EXPECT_EQ(t.glyphs_at(5.0f), ":");
    hud::hud_draw_glyph(t.ui, 13, x, 5.0f, 264, 0xFFFFFFFFu);
    EXPECT_EQ(x, 15.0f) << "a missing entry draws nothing and does not move";
    EXPECT_EQ(t.ui.draw_list.size(), 1u);
}

TEST(HudPanel, ClockFromTheTick)
{
    struct Case {
        std::int64_t tick;
        const char* shown;
    };
    // There are 60 ticks in a second: 216000 is one hour, 7200 two minutes and 180 three seconds,
    // while the last 4 ticks are dropped. 59 ticks are still second 0.
    const Case cases[] = {{216000, "01:00:00"}, {216000 + 7200 + 180 + 4, "01:02:03"}, {59, "00:00:00"}};
    for (const Case& c : cases) {
        PanelFixture t;
        t.hud.tick = c.tick;
        t.panel();
        // Height 200 is that of row 10, which the fixture puts at 20 x 10.
        EXPECT_EQ(t.glyphs_at(200.0f), c.shown) << c.tick;
    }
    PanelFixture t;
    t.hud.tick = 216000;
    t.panel();
    // Row 10 at x 100, 64 wide: the hours start 10 before its end.
    float left = 1e9f;
    for (const SpriteQuad& q : t.ui.draw_list) {
        if (q.y == 200.0f && q.key - kSpriteKeyBase >= kPanelFontImage)
            left = std::min(left, q.x);
    }
    EXPECT_EQ(left, 64.0f + 100.0f - 10.0f);
}

TEST(HudPanel, CountersAndStoryValue)
{
    PanelFixture t;
    t.world->fighters[0].combat.ko_count = 7;
    t.hud.fighters[0].points_shown = 1234;
    t.world->story.day = 2;
    t.panel();
    // The heights name the rows: 260 is row 13, 240 row 12 and 220 row 11.
    EXPECT_EQ(t.glyphs_at(260.0f), "0007") << "the four-digit counter, zero-filled";
    EXPECT_EQ(t.glyphs_at(240.0f), "12,340") << "points times 10 with groups";
    EXPECT_EQ(t.glyphs_at(220.0f), "03") << "the story value plus one";
    ASSERT_EQ(t.of(3751).size(), 1u);
    // Image 3751 is drawn one image width to the right of row 11's x of 110, in place of the row's
    // own sprite 111.
    EXPECT_EQ(t.of(3751)[0].x, 64.0f + 110.0f);
    EXPECT_TRUE(t.of(111).empty()) << "row 11's own sprite is not drawn";

    t.hud.view_layout = 2;
    t.panel();
    EXPECT_TRUE(t.of(3751).empty()) << "two views: no counters";
    EXPECT_TRUE(t.of(110).empty());
}

TEST(HudPanel, DurabilityWarnings)
{
    struct Case {
        std::int32_t durability;
        std::int32_t most;
        std::int64_t tick;
        std::vector<std::int32_t> rows;
    };
    // The limits are strict: 50 of 100 gives no warning, 49 the half warning and 24 the quarter
    // warning. Row 5 comes with either, and a second row alternates with the tick, the first of
    // its pair at 0 and the other at 60 and 119. With a maximum of 0, durability 0 counts as low
    // and 1 does not.
    const Case cases[] = {
        {50, 100, 0, {}},
        {49, 100, 0, {105, 106}},
        {49, 100, 60, {105, 107}},
        {24, 100, 0, {105, 108}},
        {24, 100, 119, {105, 109}},
        {0, 0, 0, {105, 108}},
        {1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        PanelFixture t;
        t.world->fighters[0].combat.durability = c.durability;
        t.world->fighters[0].combat.max_durability = c.most;
        t.hud.tick = c.tick;
        t.panel();
        std::vector<std::int32_t> drawn;
        for (std::int32_t r = 105; r <= 109; ++r) {
            if (!t.of(r).empty())
                drawn.push_back(r);
        }
        EXPECT_EQ(drawn, c.rows) << c.durability << " of " << c.most << " at " << c.tick;
    }
}

TEST(HudPanel, LockWarningByLockFlagsOrMainLock)
{
    PanelFixture t;
    t.world->fighters[1].in_use = 1;
    // This lock reaches the fighter through the attacker's own target, one of two ways to raise
    // the warning. It counts only while the attacker is both in use and alive.
    t.world->fighters[1].combat.single_lock.target = 0;
    t.panel();
    EXPECT_TRUE(t.of(104).empty()) << "the locking fighter is out of the fight";
    t.world->fighters[1].combat.alive = 1;
    t.hud.tick = 15;
    t.panel();
    ASSERT_EQ(t.of(104).size(), 1u);
    // 0.75 x 255 is 191.25, cut to 191, which is 0xBF; the colour below the alpha is the row's
    // own.
    EXPECT_EQ(t.of(104)[0].color, 0xBF102030u) << "alpha 0.75 at tick 15";
    t.world->fighters[1].in_use = 0;
    t.panel();
    EXPECT_TRUE(t.of(104).empty()) << "the main lock of an absent fighter";
    t.world->fighters[2].in_use = 1;
    t.world->fighters[2].combat.alive = 1;
    // The second way: a flag in the target's own record. Fighter 1 is absent and fighter 2 has no
    // target, so only this flag can cause the warning.
    t.world->huds[0].locks_on_me[2] = 1;
    t.hud.tick = 45;
    t.panel();
    ASSERT_EQ(t.of(104).size(), 1u);
    EXPECT_EQ(t.of(104)[0].color, 0xBF102030u) << "alpha 0.75 at tick 45";
}

TEST(HudPanel, AmmunitionCountsAndBars)
{
    struct Case {
        std::int32_t most;
        float ammo;
        float bar_width; // 0: no bar
        std::uint32_t bar_colour;
        const char* digits;
    };
    // A full bar is 64 x 9 = 576 wide, so 20 of 100 gives 115.2, in the low colour. The counter
    // has four digits and its thousands stop at 9: 12345 has 12 thousands and shows as 9345.
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0, "0000"},
        {100, 20.0f, 64.0f * 9.0f * 0.2f, 0xFFC04040u, "0020"},
        {100, 50.0f, 64.0f * 9.0f * 0.5f, 0xFF32FF8Cu, "0050"},
        {20000, 12345.0f, 64.0f * 9.0f * 12345.0f / 20000.0f, 0xFF32FF8Cu, "9345"},
    };
    for (const Case& c : cases) {
        PanelFixture t;
        t.weapon(0, 0, c.most, c.ammo);
        t.panel();
        // Slot 0 with one view: group 1 (sprites 222..243); type 0 is row 16.
        EXPECT_EQ(t.of(222).size(), 1u) << "the arm icon";
        EXPECT_EQ(t.of(238).size(), 1u) << "the type row";
        const std::vector<SpriteQuad> bar = t.of(242);
        if (c.bar_width == 0.0f) {
            EXPECT_TRUE(bar.empty()) << c.most;
        } else {
            ASSERT_EQ(bar.size(), 1u);
            EXPECT_FLOAT_EQ(bar[0].w, c.bar_width);
            EXPECT_EQ(bar[0].color, c.bar_colour);
        }
        std::string digits;
        for (const SpriteQuad& q : t.ui.draw_list) {
            // Rows 2 to 11 of a weapon group are the digits 0 to 9, so sprite 224 is a 0. The
            // string is built in drawing order, which means the digits must be queued from the
            // left.
            const std::int32_t row = q.key - kSpriteKeyBase - 222;
            if (row >= 2 && row <= 11) {
                digits += char('0' + row - 2);
                EXPECT_EQ(q.color, 0xFF405060u) << "digits in the row's own colour";
            }
        }
        EXPECT_EQ(digits, c.digits) << c.most;
    }
}

TEST(HudPanel, PercentageAndWeaponRows)
{
    PanelFixture t;
    // Eight numbers make four x, y points. A percentage uses the first three: 50 of 200 is 025,
    // with 0 at (1, 2), 2 at x 3 and 5 at x 5.
    t.hud.layout.ammo_digits_1view_left = {1, 2, 3, 4, 5, 6, 7, 8};
    t.weapon(1, 5, 200, 50.0f);
    t.panel();
    // Slot 1: group 0 (sprites 200..221); percent type row 17, digits 0 2 5, row 12.
    EXPECT_EQ(t.of(201).size(), 0u) << "an arm slot has no back icon";
    EXPECT_EQ(t.of(200).size(), 1u);
    EXPECT_EQ(t.of(217).size(), 1u);
    EXPECT_EQ(t.of(212).size(), 1u);
    ASSERT_EQ(t.of(202).size(), 1u);
    EXPECT_EQ(t.of(202)[0].x, 1.0f);
    EXPECT_EQ(t.of(202)[0].y, 2.0f);
    ASSERT_EQ(t.of(204).size(), 1u);
    EXPECT_EQ(t.of(204)[0].x, 3.0f);
    ASSERT_EQ(t.of(207).size(), 1u);
    EXPECT_EQ(t.of(207)[0].x, 5.0f);
    EXPECT_EQ(t.of(207)[0].color, 0xFF32FF8Cu) << "a quarter is not below a quarter";
    ASSERT_EQ(t.of(220).size(), 1u);
    EXPECT_FLOAT_EQ(t.of(220)[0].w, 64.0f * 9.0f * 0.25f);
    // Reloading and not full: the digits pulse towards yellow.
    t.world->fighters[0].combat.slots[1].refire_timer = 0;
    // The pulse colour depends on update_count, so a fixed count gives a colour that can be
    // compared.
    t.hud.update_count = 5;
    t.panel();
    ASSERT_EQ(t.of(207).size(), 1u);
    EXPECT_EQ(t.of(207)[0].color, 0xFFFFC823u);
    t.weapon(1, 5, 0, 0.0f);
    // weapon() has set the timer again, so it is cleared once more. Here 0 of 0 counts as full:
    // the digits keep the low colour and do not pulse.
    t.world->fighters[0].combat.slots[1].refire_timer = 0;
    t.panel();
    EXPECT_EQ(t.of(202).size(), 3u) << "maximum 0: the digits show 0";
    EXPECT_EQ(t.of(202)[0].color, 0xFFC04040u);
    EXPECT_TRUE(t.of(220).empty()) << "no bar";

    // A slot without readout shows row 21 only; a melee weapon its type row only.
    PanelFixture u;
    // Slots 0 and 2 draw from group 1, slots 1 and 3 from group 0. Row 0 is the icon of an arm
    // slot and row 1 that of a back slot, hence 223 and 201 below.
    u.weapon(2, 6, 0, 0.0f);
    u.weapon(3, 0, 10, 10.0f);
    u.world->fighters[0].combat.slots[3].ready = 0;
    u.panel();
    EXPECT_EQ(u.of(223).size(), 1u) << "the back icon of slot 2";
    EXPECT_EQ(u.of(235).size(), 1u) << "melee: row 13";
    EXPECT_EQ(u.of(201).size(), 1u) << "the back icon of slot 3";
    EXPECT_EQ(u.of(221).size(), 1u) << "no readout: row 21";
    // Neither slot may draw a digit 0 of group 0 or a bar of either group.
    EXPECT_EQ(u.of(202).size() + u.of(220).size() + u.of(242).size(), 0u);
}

TEST(HudPanel, DurabilityBarAtHalfAndEnergyByState)
{
    PanelFixture t;
    t.world->fighters[0].combat.durability = 50;
    t.hud.fighters[0].durability_shown = 50;
    t.hud.fighters[0].view_switch_blend = 0.5f;
    // Only the bars are drawn, without the panel, so the sprites of rows 0, 2 and 3 can come from
    // nowhere else.
    hud::hud_draw_bars(t.hud, t.ui, *t.world);
    ASSERT_EQ(t.of(102).size(), 1u);
    EXPECT_FLOAT_EQ(t.of(102)[0].w, 64.0f * 16.0f * 0.5f);
    // Exactly half already has the middle colour, though the flashing warning starts only below
    // half.
    EXPECT_EQ(t.of(102)[0].color, 0xFFFFC823u);
    EXPECT_EQ(t.of(102)[0].y, 40.0f + 50.0f) << "moved down by 100 x the view switch";
    ASSERT_EQ(t.of(103).size(), 1u);
    EXPECT_EQ(t.of(103)[0].color, 0xFF102030u) << "the frame in its own colour";
    ASSERT_EQ(t.of(100).size(), 1u);
    EXPECT_FLOAT_EQ(t.of(100)[0].w, 64.0f * 9.0f) << "energy state 0: full";

    struct Case {
        std::int32_t state;
        std::int32_t energy;
        std::int32_t most;
        std::int32_t done;
        std::int32_t total;
        float ratio;
        std::uint32_t colour;
    };
    // States 2 and 5 show energy over its maximum, state 10 shows what remains of the wait, 1 -
    // 1/4 = 0.75. State 9 is full and state 11 empty whatever the numbers say. The low colour
    // starts strictly below a quarter: 16384 of 65536 is still normal, 16383 is not.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1.0f, 0xFF3F77C1u},
        {5, 0, 0, 0, 0, 0.0f, 0xFFC040C0u}, // no maximum: guarded, no division by zero
        {5, 32768, 65536, 0, 0, 0.5f, 0xFF3F77C1u},
        {2, 16384, 65536, 0, 0, 0.25f, 0xFF3F77C1u},
        {2, 16383, 65536, 0, 0, 16383.0f / 65536.0f, 0xFFC040C0u},
        {9, 0, 0, 3, 0, 1.0f, 0xFF3F77C1u},
        {10, 0, 0, 1, 4, 0.75f, 0xFF64FF6Eu}, // the pulse at update 0 is its first colour
        {11, 65536, 65536, 0, 0, 0.0f, 0xFFC040C0u},
    };
    for (const Case& c : cases) {
        // One fixture serves all cases, so each case sets all five fields and nothing carries
        // over.
        FighterCamo& e = t.world->fighters[0].camo;
        e.camo_state = c.state;
        e.camo_time_left = c.energy;
        e.camo_capacity = c.most;
        e.camo_cooldown = c.done;
        e.camo_recharge = c.total;
        const hud::HudGauge g = hud::hud_energy_gauge(t.hud, *t.world);
        EXPECT_FLOAT_EQ(g.ratio, c.ratio) << c.state << " " << c.energy << "/" << c.most;
        EXPECT_EQ(g.colour, c.colour) << c.state << " " << c.energy << "/" << c.most;
    }

    // Below a quarter red; rising towards the real value it pulses.
    t.hud.fighters[0].durability_shown = 24;
    // Shown 24 is below the real 50, so the gauge is still rising and the pulse takes the place of
    // red. Once both are 24 the plain low colour returns.
    t.hud.update_count = 5;
    EXPECT_EQ(hud::hud_durability_gauge(t.hud, *t.world).colour, 0xFF8080E1u);
    t.world->fighters[0].combat.durability = 24;
    EXPECT_EQ(hud::hud_durability_gauge(t.hud, *t.world).colour, 0xFFC04040u);
    t.world->fighters[0].combat.max_durability = 0;
    // A maximum of 0 divides as 1, which gives 24 here and avoids a division by zero.
    EXPECT_FLOAT_EQ(hud::hud_durability_gauge(t.hud, *t.world).ratio, 24.0f);
}

TEST(HudPanel, CockpitParametersInCellsOf512)
{
    PanelFixture t;
    hud::HudLayout& l = t.hud.layout;
    // Each table gets its own range of numbers, so a wrong value shows both the table and the cell
    // it came from.
    for (std::size_t i = 0; i < hud::kMeterWalkCells; ++i)
        l.meter_walk_cells[i] = {std::int32_t(100 + i), std::int32_t(200 + i)};
    for (std::size_t i = 0; i < hud::kMeterJumpCells; ++i)
        l.meter_jump_cells[i] = {std::int32_t(300 + i), std::int32_t(400 + i)};
    for (std::size_t i = 0; i < hud::kMeterBarCells; ++i) {
        l.meter_bar_cells[i] = {std::int32_t(500 + i), std::int32_t(600 + i)};
        l.meter_speed_cells[i] = {std::int32_t(700 + i), std::int32_t(800 + i)};
    }
    // The sentinel shows which pairs the build writes; only five ids are updated here and the
    // others must keep it.
    for (auto& p : t.hud.cockpit.instrument_params)
        p = {-7.0f, -7.0f};
    struct Case {
        std::int32_t cycle;
        float lift;
        float stride;
        std::size_t walk, jump, bar, stride_cell;
    };
    // The walk cell is cycle / 4, so 59 gives 14. The jump cell is lift x 12 and the bar cell lift
    // x 7, cut down and held to 0..11 and 0..6: 0.5 gives 6 and 3, 1.0 gives 11 and 6, -0.5 gives
    // 0. Stride also goes by sevenths: 0.142 is still cell 0, 0.143 is cell 1.
    const Case cases[] = {
        {0, 0.0f, 0.0f, 0, 0, 0, 0},     {59, 1.0f, 1.0f, 14, 11, 6, 6}, {13, 0.5f, 0.5f, 3, 6, 3, 3},
        {4, 0.99f, 0.142f, 1, 11, 6, 0}, {8, -0.5f, 0.143f, 2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        t.hud.fighters[0].meter_cycle = c.cycle;
        t.hud.fighters[0].meter_lift = c.lift;
        t.hud.fighters[0].meter_stride = c.stride;
        hud::hud_build_cockpit_quads(t.hud, *t.world);
        const auto& p = t.hud.cockpit.instrument_params;
        const auto cell = [](std::int32_t v) { return float(v) / 512.0f; };
        // The pairs are indexed by instrument id minus 1245, so id 1261 is pair 16.
        EXPECT_EQ(p[1261 - 1245][0], cell(std::int32_t(100 + c.walk))) << c.cycle;
        EXPECT_EQ(p[1261 - 1245][1], cell(std::int32_t(200 + c.walk))) << c.cycle;
        EXPECT_EQ(p[1249 - 1245][0], cell(std::int32_t(300 + c.jump))) << c.lift;
        EXPECT_EQ(p[1250 - 1245][1], cell(std::int32_t(600 + c.bar))) << c.lift;
        EXPECT_EQ(p[1263 - 1245][0], cell(std::int32_t(700 + c.stride_cell))) << c.stride;
        // Id 1264 reads the same bar table as 1250 but is driven by stride, not lift.
        EXPECT_EQ(p[1264 - 1245][0], cell(std::int32_t(500 + c.stride_cell))) << c.stride;
        // The battle start's pairs of every other id stay as they were.
        for (std::int32_t id = 1245; id <= 1265; ++id) {
            if (id != 1249 && id != 1250 && id != 1261 && id != 1263 && id != 1264) {
                EXPECT_EQ(p[std::size_t(id - 1245)][0], -7.0f) << id;
            }
        }
    }
}

TEST(HudPanel, CockpitInstrumentsInOrder)
{
    PanelFixture t;
    t.hud.fighters[0].meter_lift = 0.25f;
    t.hud.fighters[0].meter_stride = 0.75f;
    t.hud.fighters[0].turn_drift = 1.0f;
    t.hud.fighters[0].view_switch_blend = 0.5f;
    t.world->fighters[0].camo.camo_state = 3;
    // Stale entries, more than the build produces, so a list that was only appended to or
    // overwritten would have the wrong size.
    t.hud.cockpit.cockpit_instruments.resize(40);
    hud::hud_build_cockpit_quads(t.hud, *t.world);
    EXPECT_TRUE(t.hud.cockpit.cockpit_quads_on);
    // The list order is fixed and compared id by id. 1245 leads only because state 3 lights the
    // lamp; without it the list starts with 1265.
    const std::vector<std::int32_t> order = {1245, 1265, 1246, 1257, 1261, 1249, 1247, 1264, 1250,
                                             1251, 1258, 1248, 1253, 1260, 1264, 1263, 1256, 1255};
    const auto& list = t.hud.cockpit.cockpit_instruments;
    ASSERT_EQ(list.size(), order.size()) << "emptied first; 1264 twice";
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(list[i].id, order[i]) << i;
    EXPECT_EQ(list[0].colour, 0xFF1E0F64u);
    EXPECT_EQ(list[0].matrix[0], 1.5f);
    EXPECT_EQ(list[0].matrix[14], 1.0f);
    // The view angles are all 0: no turn. 1265 lifts by 3 S, the others drop.
    EXPECT_FLOAT_EQ(list[1].matrix[13], -0.1f - 0.5f + 1.5f);
    EXPECT_FLOAT_EQ(list[1].matrix[14], 8.0f);
    EXPECT_FLOAT_EQ(list[2].matrix[13], -0.1f - 0.5f - 1.5f);
    // Id 1247 also takes the turn drift: 0.2 x 1.0 - 0.1, less 3 x 0.5 for the view switch, gives
    // -1.4.
    EXPECT_FLOAT_EQ(list[6].matrix[13], 0.2f - 0.1f - 1.5f);
    EXPECT_EQ(list[2].colour, 0xFF64FF6Eu);
    EXPECT_EQ(list[2].value, -1.0f);
    // Entry 9, id 1251, carries the lift and entry 12, id 1253, the stride; the two were given
    // different values so that a swap would show.
    EXPECT_EQ(list[9].value, 0.25f);
    EXPECT_EQ(list[12].value, 0.75f);
    EXPECT_EQ(list[11].colour, 0xFFFFC823u);
    EXPECT_EQ(list[11].value, 1.0f);
    EXPECT_EQ(list[17].value, 0.0f) << "energy state 3: a ratio of energy 0 over no maximum";

    // A quarter turn of the heading turns the instrument about y before it is moved out.
    t.world->fighters[0].heading = 0x40000000u;
    hud::hud_build_cockpit_quads(t.hud, *t.world);
    // A full turn is 2 to the 32nd, so 0x40000000 is a quarter. Elements 12 and 14 stay at 0 and
    // 8, which shows that the turn is applied before the move.
    const auto& m = t.hud.cockpit.cockpit_instruments[1].matrix;
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[2], 1.0f, 1e-6f) << "x turned onto +z by -pi/2";
    EXPECT_NEAR(m[12], 0.0f, 1e-6f);
    EXPECT_NEAR(m[14], 8.0f, 1e-6f);
}

TEST(HudPanel, EnergyLampByState)
{
    struct Case {
        std::int32_t state;
        std::int32_t time;
        bool lamp;
        std::uint32_t colour;
    };
    // The timer is fixed point, so 30 << 16 is 30. State 5 there and state 7 at 10 are at half
    // alpha, 0x7F; states 3, 4 and 8 stay at full. State 1 at 120 has faded to alpha 0 but is
    // still listed, whereas state 7 at 0 is left out.
    const Case cases[] = {
        {3, 0, true, 0xFF1E0F64u},
        {4, 99 << 16, true, 0xFF1E0F64u},
        {7, 10 << 16, true, 0x7F1E0F64u},
        {8, 40 << 16, true, 0xFF1E0F64u},
        {5, 30 << 16, true, 0x7F1E0F64u},
        {1, 0, true, 0xFF1E0F64u},
        {2, 60 << 16, false, 0},
        {1, 120 << 16, true, 0x001E0F64u},
        {7, 0, false, 0},
        {0, 5 << 16, false, 0},
        {9, 5 << 16, false, 0},
        {-1, 5 << 16, false, 0},
    };
    for (const Case& c : cases) {
        PanelFixture t;
        t.world->fighters[0].camo.camo_state = c.state;
        t.world->fighters[0].camo.camo_timer = c.time;
        hud::hud_build_cockpit_quads(t.hud, *t.world);
        const auto& list = t.hud.cockpit.cockpit_instruments;
        ASSERT_FALSE(list.empty());
        // A lit lamp is the first entry, so the first id is enough to tell.
        EXPECT_EQ(list[0].id == 1245, c.lamp) << c.state << " at " << c.time;
        if (c.lamp) {
            EXPECT_EQ(list[0].colour, c.colour) << c.state << " at " << c.time;
        }
    }
}

TEST(HudPanel, CockpitPanelRowsBecomeQuads)
{
    PanelFixture t;
    hud::HudFighter& g = t.hud.fighters[0];
    g.cockpit_view = true;
    g.turn_drift = 0.5f;
    // Only row 10 gets a world point, which lets the matrix below be tied to the clock row.
    t.hud.layout.layout_1p[10].world_x = 10.0f;
    t.hud.layout.layout_1p[10].world_y = 5.0f;
    t.panel();
    EXPECT_TRUE(t.hud.cockpit.cockpit_quads_on);
    EXPECT_TRUE(t.of(110).empty()) << "the clock row is a quad, not a sprite";
    EXPECT_EQ(t.glyphs_at(200.0f), "00:00:00") << "numbers stay on the screen";
    // Rows 10, 12 and 13: three quads, texture handle -1 without a renderer.
    ASSERT_EQ(t.hud.cockpit.cockpit_quads.size(), 3u);
    // The third quad is the one shifted by (10, 5), so the clock row is queued after rows 12 and
    // 13.
    const hud::HudQuad& q = t.hud.cockpit.cockpit_quads[2];
    EXPECT_EQ(q.texture, -1);
    EXPECT_EQ(q.colour, 0xFF102030u);
    // Scale 64 x 0.02 by 32 x 0.02, placed at ((32 + 10) 0.02, -(16 + 5) 0.02, 3), tilted
    // about x by -0.4, dropped by 1.3, then moved out to (0, 0.2 x 0.5 - 0.1, 8).
    const double a = -0.4;
    const double px = 42.0 * 0.02;
    const double py = -21.0 * 0.02;
    const double pz = 3.0;
    const double ty = py * std::cos(a) - pz * std::sin(a) - 1.3;
    const double tz = py * std::sin(a) + pz * std::cos(a) + 8.0;
    // Elements 12 to 14 hold the position. Elements 5 and 6 are the height scale 0.64 split by the
    // tilt, and the width in element 0 is not affected by a turn about x.
    EXPECT_NEAR(q.matrix[12], px, 1e-5);
    EXPECT_NEAR(q.matrix[13], ty, 1e-5);
    EXPECT_NEAR(q.matrix[14], tz, 1e-5);
    EXPECT_NEAR(q.matrix[0], 64.0 * 0.02, 1e-6);
    EXPECT_NEAR(q.matrix[5], 32.0 * 0.02 * std::cos(a), 1e-6);
    EXPECT_NEAR(q.matrix[6], 32.0 * 0.02 * std::sin(a), 1e-6);

    // A weapon icon is placed at its world point and the slot's rows from its corner.
    t.hud.cockpit.cockpit_quads.clear();
    // Two views drop the counter rows, so the only quads left are those of the weapon.
    t.hud.view_layout = 2;
    t.hud.layout.weapon_layouts[4][0].world_x = 4.0f;
    t.hud.layout.weapon_layouts[4][0].world_y = 2.0f;
    // The slide is this shift times the view switch: 10 x 0.5 = 5, which moves the icon from x 4
    // to the 9 expected below.
    t.hud.layout.view_switch_dworld[0] = 10.0f;
    g.view_switch_blend = 0.5f;
    // A melee weapon has neither digits nor a bar, which keeps the list down to two quads.
    t.weapon(0, 6, 0, 0.0f);
    t.panel();
    ASSERT_EQ(t.hud.cockpit.cockpit_quads.size(), 2u) << "icon and melee type row";
    const hud::HudQuad& icon = t.hud.cockpit.cockpit_quads[0];
    EXPECT_NEAR(icon.matrix[12], 9.0, 1e-5);
    const double iy = 2.0 * std::cos(a) - 3.0 * std::sin(a) - 1.3;
    EXPECT_NEAR(icon.matrix[13], iy, 1e-5);
    const hud::HudQuad& type = t.hud.cockpit.cockpit_quads[1];
    // Base (9 - 0.64, 2 + 0.32); the type row (world 0, 0) is centred 0.64 right, 0.32 down.
    EXPECT_NEAR(type.matrix[12], 9.0, 1e-5);
    EXPECT_NEAR(type.matrix[13], iy, 1e-5);
}

TEST(HudPanel, SplitViewsKeepOneViewOfQuads)
{
    PanelFixture t;
    t.hud.fighters[0].cockpit_view = true;
    t.hud.view_layout = 2;
    t.world->fighters[0].camera.mode = 2;
    // Drawing the view again must start from an empty quad list. In the second loop quads that
    // piled up would give 2, 4 and 6 instead of 2 each time.
    for (int frame = 0; frame < 3; ++frame) {
        hud::HudView view;
        view.view_index = 0;
        hud::hud_view_draw(t.hud, t.ui, *t.world, view, 0, 0.0f);
        EXPECT_TRUE(t.hud.cockpit.cockpit_quads.empty()) << "two views: no counter rows, no weapons";
    }
    t.weapon(0, 6, 0, 0.0f);
    for (int frame = 0; frame < 3; ++frame) {
        hud::HudView view;
        view.view_index = 0;
        hud::hud_view_draw(t.hud, t.ui, *t.world, view, 0, 0.0f);
        EXPECT_EQ(t.hud.cockpit.cockpit_quads.size(), 2u) << frame;
    }
}

TEST(HudPanel, NoFontDrawsNoDigits)
{
    PanelFixture t;
    // An empty layout file takes the font away altogether. Even a zero-filled number then draws
    // nothing, and a digit's width is 0 instead of the draw failing.
    t.ui.layouts["font"] = LayoutFile{};
    hud::hud_draw_number(t.ui, 0x10, 42, 10.0f, 10.0f, 264, 0xFFFFFFFFu, 4, 1);
    EXPECT_TRUE(t.ui.draw_list.empty());
    EXPECT_EQ(hud::hud_digit_width(t.ui, 0), 0);
}

TEST(HudPanel, FighterViewDrawsBarsOrCockpit)
{
    PanelFixture t;
    hud::hud_draw(t.hud, t.ui, *t.world, hud::HudView{}, 0.0f);
    EXPECT_EQ(t.of(102).size(), 1u) << "the durability bar";
    EXPECT_EQ(t.of(110).size(), 1u) << "the clock row";
    EXPECT_FALSE(t.hud.cockpit.cockpit_quads_on);

    // hud_draw is called directly, so the sprites of the first draw have to be cleared here;
    // otherwise the old durability bar would still be found.
    t.ui.draw_list.clear();
    t.hud.fighters[0].cockpit_view = true;
    hud::hud_draw(t.hud, t.ui, *t.world, hud::HudView{}, 0.0f);
    EXPECT_TRUE(t.of(102).empty()) << "no flat bars in the cockpit";
    EXPECT_TRUE(t.hud.cockpit.cockpit_quads_on);
    EXPECT_EQ(t.hud.cockpit.cockpit_quads.size(), 3u);
    EXPECT_FALSE(t.hud.cockpit.cockpit_instruments.empty());

    // Two views: the panel's quads, but no instruments.
    PanelFixture u;
    // Both conditions are needed for instruments: the cockpit view and a single view on the
    // screen. In a split view the panel still becomes quads.
    u.hud.view_layout = 2;
    u.hud.fighters[0].cockpit_view = true;
    hud::HudView view;
    view.view_index = 1;
    hud::hud_view_draw(u.hud, u.ui, *u.world, view, 0, 0.0f);
    EXPECT_TRUE(u.hud.cockpit.cockpit_quads_on);
    EXPECT_TRUE(u.hud.cockpit.cockpit_instruments.empty());

    // A hidden fighter's HUD draws none of it.
    PanelFixture v;
    // visible alone switches off both the bars and the panel, though the fighter is alive and in
    // the fight.
    v.hud.fighters[0].visible = false;
    hud::hud_draw(v.hud, v.ui, *v.world, hud::HudView{}, 0.0f);
    EXPECT_TRUE(v.of(102).empty());
    EXPECT_TRUE(v.of(110).empty());
}

TEST(HudPanel, RefillingWeaponPulsesAndSlidesWithTheViewSwitch)
{
    PanelFixture t;
    t.weapon(0, 0, 100, 80.0f);
    t.hud.fighters[0].weapon_shown[0] = 10.0f; // still rising towards 80
    t.hud.update_count = 5;
    t.hud.layout.view_switch_dx[0] = 40.0f;
    // Slot 0 takes its digit points from the right-hand table. For 0010 the 1 is the third digit,
    // so its point is x 120, plus the slide of 40 x 0.5.
    t.hud.layout.ammo_digits_1view_right = {100, 50, 110, 50, 120, 50, 130, 50};
    t.hud.fighters[0].view_switch_blend = 0.5f;
    t.panel();
    ASSERT_EQ(t.of(222).size(), 1u);
    EXPECT_EQ(t.of(222)[0].color, 0xFF8080E1u) << "the icon pulses";
    EXPECT_EQ(t.of(222)[0].x, 20.0f) << "moved right by dx x S";
    ASSERT_EQ(t.of(242).size(), 1u);
    // 10 of 100 is below a quarter, but while the amount is rising the pulse takes precedence over
    // the low colour.
    EXPECT_EQ(t.of(242)[0].color, 0xFF8080E1u) << "the bar pulses";
    ASSERT_EQ(t.of(225).size(), 1u) << "digit 1 of 0010";
    EXPECT_EQ(t.of(225)[0].x, 120.0f + 20.0f) << "digits at their points, from the base";
    EXPECT_EQ(t.of(225)[0].y, 50.0f);
}

} // namespace

/*
 * Draws one fighter's instruments for the view being rendered: weapon slots, warnings and, in a
 * single view, message lines, counters and a clock. hud_draw_panel picks the fighter and fills a
 * PanelTarget, which the helpers pass down to panel_row. There a row is either drawn on the screen
 * or, in cockpit view, turned by panel_quad into a textured quad and appended to cockpit_quads.
 * The target must therefore be complete, panel matrix included, before the first helper runs.
 * Numbers, the story sprite and the clock's glyphs bypass that choice and go straight to the Ui.
 */
#include "battle/hud/hud_panel.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_cockpit.h"
#include "battle/hud/hud_draw_primitives.h"
#include "battle/hud/hud_number.h"
#include "battle/hud/hud_panel_fields.h"
#include "battle/hud/hud_view_frame.h"
#include "battle/hud/hud_world_fields.h"
#include "model/mat4.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "world/fixed/int_ops.h"
#include "world/world.h"

namespace hud {

namespace {

constexpr float kPanelWorldScale = 0.02f; // world units per pixel
constexpr float kPanelDepth = 3.0f;
constexpr float kPanelTilt = -0.4f;
constexpr float kPanelDrop = -1.3f;
constexpr float kPanelDistance = 8.0f;
constexpr std::int32_t kPanelPulsePeriod = 10;
constexpr std::uint32_t kPanelIcon = 0xFF32C88Cu;
constexpr std::uint32_t kPanelRising = 0xFF8080E1u;
constexpr std::uint32_t kPanelLow = 0xFFC04040u;
constexpr std::uint32_t kPanelAmmo = 0xFF32FF8Cu;
constexpr std::uint32_t kPanelReloading = 0xFFFFC823u;
constexpr std::uint32_t kPanelCounters = 0xFFF0F0F0u;
constexpr std::uint32_t kPanelWhite = 0xFFFFFFFFu;
constexpr std::int32_t kPanelNumberBlend = 264;
constexpr std::int32_t kPanelStorySprite = 3751;
constexpr std::int32_t kPanelColonGlyph = 15; // font entry 63
constexpr float kPanelLowRatio = 0.25f;
constexpr float kPanelDigitsMost = 1.0e9f; // beyond every four-digit readout

// Rows of the view layout's table.
enum PanelRow : std::size_t {
    kLockWarning = 4,
    kWarningFrame = 5,
    // Both durability warnings own two rows, 6 and 7, then 8 and 9; panel_warnings alternates
    // within a pair.
    kHalfWarning = 6,
    kQuarterWarning = 8,
    kClock = 10,
    kStory = 11,
    kPoints = 12,
    kCounter = 13,
    kReadout0 = 14,
    kReadout2 = 15,
    kReadout1 = 16,
};

// Rows of a weapon group.
enum WeaponRow : std::size_t {
    kArmIcon = 0,
    kBackIcon = 1,
    // Digits 0 to 9 fill rows 2 to 11, so a digit above 9 would land on kPercent.
    kFirstDigit = 2,
    kPercent = 12,
    kAmmoBar = 20,
    kNoReadout = 21,
};

// Where this frame's panel rows go: the screen, or cockpit quads under the panel matrix.
struct PanelTarget {
    HudState& hud;
    Ui& ui;
    bool cockpit = false;
    Mat4 panel{};
};

// Fills the quad from the row's scale and its place (a translation) on down the chain.
void panel_quad(PanelTarget& t, const HudLayoutRow& row, std::uint32_t colour, float w, const Mat4& place)
{
    const float tw = float(ui_texture_width(t.ui, row.sprite));
    const float th = float(ui_texture_height(t.ui, row.sprite));
    Mat4 m;
    Mat4 step;
    // The width takes the size of scale_x without its sign; the sign matters in panel_row, which
    // uses it to choose the side the quad extends to. Each product below is written back into m,
    // so mat4_multiply must allow its output to be its left input.
    mat4_scale(m, std::fabs(row.scale_x) * tw * kPanelWorldScale * w, th * kPanelWorldScale, 1.0f);
    mat4_multiply(m, m, place);
    mat4_multiply(m, m, mat4_rotation_x(step, kPanelTilt));
    mat4_multiply(m, m, mat4_rotation_y(step, row.world_yaw));
    mat4_multiply(m, m, mat4_translation(step, 0.0f, kPanelDrop, 0.0f));
    mat4_multiply(m, m, t.panel);
    t.hud.cockpit.cockpit_quads.push_back(HudQuad{m, ui_texture_handle(t.ui, row.sprite), colour});
}

// A row on the screen at (dx, dy) from its place, or as a quad from the base (bx, by).
void panel_row(PanelTarget& t, const HudLayoutRow& row, std::uint32_t colour, bool use_colour, float w,
               float alpha, float dx, float dy, float bx, float by)
{
    if (!t.cockpit) {
        hud_draw_row(t.ui, row, colour, use_colour, w, alpha, dx, dy);
        return;
    }
    // An ammo bar at ratio 0 arrives with w = 0 and adds no quad.
    if (row.sprite == -1 || w == 0.0f)
        return;
    const float tw = float(ui_texture_width(t.ui, row.sprite));
    const float th = float(ui_texture_height(t.ui, row.sprite));
    Mat4 place;
    // The place is the quad's centre, so half the drawn width is added to keep the starting edge
    // fixed while w changes. A 100-pixel sprite with scale 1 and w = 4.5 is 9 units wide and
    // centred 4.5 units right of its start, so a bar grows to the right.
    mat4_translation(place, (tw * 0.5f * row.scale_x * w + row.world_x) * kPanelWorldScale + bx,
                     by - (th * 0.5f + row.world_y) * kPanelWorldScale, kPanelDepth);
    panel_quad(t, row, hud_row_colour(row, colour, use_colour, alpha), w, place);
}

// A row of the view layout; as a quad its screen offset moves it by as many world pixels.
void panel_layout_row(PanelTarget& t, const HudLayoutRow& row, float alpha = 1.0f, float dy = 0.0f)
{
    // Screen y grows downwards and quad y upwards, hence the minus: dy = -15 becomes 0.3 units up.
    panel_row(t, row, 0, false, 1.0f, alpha, 0.0f, dy, 0.0f, -dy * kPanelWorldScale);
}

// Whole part of a readout value, 7.9 giving 7. Negative values and NaN fail the comparison and
// give 0; the upper cap keeps the conversion to int within range.
std::int32_t panel_whole(float v)
{
    return v > 0.0f ? std::int32_t(std::trunc(std::min(v, kPanelDigitsMost))) : 0;
}

// The type row of a weapon type; -1 for a type without readout.
std::int32_t panel_type_row(std::int32_t type, std::int32_t variant)
{
    // Indexes into a weapon group, between kPercent and kAmmoBar. The variant matters to type 1
    // alone.
    switch (type) {
    case 6:
        return 13;
    case 1:
        return variant != 0 ? 18 : 14;
    case 3:
        return 15;
    case 0:
        return 16;
    case 5:
        return 17;
    case 2:
        return 19;
    default:
        return -1;
    }
}

// Draws weapon slot k: the icon first, since in the cockpit it fixes the base for the other rows,
// then either the no-readout row or the type row with its digits and bar. Bar and digits follow
// the displayed amount, weapon_shown, rather than the weapon's real ammo.
void panel_weapon(PanelTarget& t, const FighterSlot& f, const HudFighter& g, int k)
{
    const HudWeapon w = hud_weapon(f, k);
    if (!w.shown)
        return;
    const HudState& hud = t.hud;
    const HudLayout& layout = hud.layout;
    // Even slots sit on the right and odd ones on the left, while k < 2 picks the arm icon: slot 3
    // is the left back weapon.
    const bool right = k % 2 == 0;
    std::size_t group = right ? 1 : 0;
    const std::array<std::int32_t, kAmmoDigits>* points =
        right ? &layout.ammo_digits_1view_right : &layout.ammo_digits_1view_left;
    // Both split layouts share group 2 and ammo_digits_left on the left side and differ on the
    // right. The group and the digit places must be switched together.
    if (hud.view_layout == 2) {
        group = right ? 4 : 2;
        points = right ? &layout.ammo_digits_2view_right : &layout.ammo_digits_left;
    } else if (hud.view_layout > 2) {
        group = right ? 3 : 2;
        points = right ? &layout.ammo_digits_4view_right : &layout.ammo_digits_left;
    }
    const auto& rows = layout.weapon_layouts[group];
    const float s = g.view_switch_blend;
    const float shown = g.weapon_shown[std::size_t(k)];
    // The displayed amount is still below the real one, so icon and bar pulse until it catches up.
    const bool rising = shown < w.ammo;

    const HudLayoutRow& icon = rows[k < 2 ? kArmIcon : kBackIcon];
    const std::uint32_t icon_colour =
        rising ? hud_pulse_colour(hud, kPanelPulsePeriod, kPanelIcon, kPanelRising) : kPanelIcon;
    float dx = 0.0f;
    float bx = 0.0f;
    float by = 0.0f;
    if (!t.cockpit) {
        dx = layout.view_switch_dx[std::size_t(k)] * s;
        hud_draw_row(t.ui, icon, icon_colour, true, 1.0f, 1.0f, dx, 0.0f);
    } else if (icon.sprite != -1) {
        // The icon's world_x and world_y are its centre in world units, unlike those of the other
        // rows, which panel_row scales from pixels.
        const float base_x = layout.view_switch_dworld[std::size_t(k)] * s + icon.world_x;
        Mat4 place;
        panel_quad(t, icon, icon_colour, 1.0f, mat4_translation(place, base_x, icon.world_y, kPanelDepth));
        // The icon's top left corner becomes the base from which the slot's remaining rows are
        // measured. Without an icon sprite the base stays at 0.
        bx = base_x - float(ui_texture_width(t.ui, icon.sprite)) * 0.5f * kPanelWorldScale;
        by = icon.world_y + float(ui_texture_height(t.ui, icon.sprite)) * 0.5f * kPanelWorldScale;
    }
    const auto at = [&](const HudLayoutRow& row, std::uint32_t colour, bool use_colour, float width) {
        panel_row(t, row, colour, use_colour, width, 1.0f, dx, 0.0f, bx, by);
    };
    // Draws digit number m of the readout. The value must be 0 to 9, as it indexes the digit rows.
    // The layout stores the places as x, y pairs, so digit 3 reads entries 6 and 7.
    const auto digit = [&](std::size_t m, std::int32_t value, std::uint32_t colour, bool use_colour) {
        HudLayoutRow row = rows[kFirstDigit + std::size_t(value)];
        // One pair serves both paths, because panel_row treats world_x and world_y as pixels too.
        row.x = row.world_x = float((*points)[2 * m]);
        row.y = row.world_y = float((*points)[2 * m + 1]);
        at(row, colour, use_colour, 1.0f);
    };

    if (!w.readout) {
        at(rows[kNoReadout], 0, false, 1.0f);
        return;
    }
    const std::int32_t type_row = panel_type_row(w.type, w.variant);
    if (type_row < 0)
        return;
    at(rows[std::size_t(type_row)], 0, false, 1.0f);
    if (w.type == 6)
        return;

    // A maximum of 0 would divide by zero; it counts as an empty weapon in the low colour. The
    // limit itself is not low: 30 of 120 gives 0.25 and keeps the normal colour.
    const float r = w.max_ammo != 0 ? shown / float(w.max_ammo) : 0.0f;
    std::uint32_t bar = w.max_ammo == 0 || r < kPanelLowRatio ? kPanelLow : kPanelAmmo;
    if (rising)
        bar = hud_pulse_colour(hud, kPanelPulsePeriod, bar, kPanelRising);
    const bool one_view = hud.view_layout <= 1;
    if (w.type != 5) {
        // A full bar is nine times as wide as its row's normal width.
        if (one_view)
            at(rows[kAmmoBar], bar, true, 9.0f * r);
        const std::int32_t n = panel_whole(shown);
        // The cap keeps the thousands a valid digit row: 1234 gives 1, 2, 3, 4, and 12345 gives 9,
        // 3, 4, 5.
        digit(0, std::min(n / 1000, 9), 0, false);
        digit(1, n % 1000 / 100, 0, false);
        digit(2, n % 100 / 10, 0, false);
        digit(3, n % 10, 0, false);
        return;
    }
    // Type 5 reads as a percentage, rounded down: 45 of 60 gives 75 and the digits 0, 7, 5.
    const std::int32_t u = panel_whole(100.0f * r);
    std::uint32_t c = r < kPanelLowRatio ? kPanelLow : kPanelAmmo;
    // This tests the real ammo, not the displayed amount. While it applies, the pulse replaces the
    // low colour even below a quarter.
    if (w.reload < 1 && w.ammo != float(w.max_ammo))
        c = hud_pulse_colour(hud, kPanelPulsePeriod, kPanelAmmo, kPanelReloading);
    digit(0, std::min(u / 100, 9), c, true);
    digit(1, u % 100 / 10, c, true);
    digit(2, u % 10, c, true);
    at(rows[kPercent], 0, false, 1.0f);
    if (one_view)
        at(rows[kAmmoBar], bar, true, 9.0f * r);
}

// True when another present, active fighter holds a lock on slot j, either through j's own
// locks_on_me list or as that fighter's main lock target. Locks still recorded for absent or
// inactive fighters do not count.
bool panel_locked_on(const World& world, int j)
{
    for (int k = 0; k < World::kFighters; ++k) {
        const FighterSlot& other = world.fighters[k];
        if (k == j || !hud_present(other) || !hud_active(other))
            continue;
        if (world.huds[j].locks_on_me[k] != 0 || hud_main_lock_target(other) == j)
            return true;
    }
    return false;
}

void panel_warnings(PanelTarget& t, const World& world, int j, const HudLayoutRow* rows)
{
    const std::int64_t tick = t.hud.tick;
    if (panel_locked_on(world, j)) {
        // The second modulo keeps c in 0 to 59 for a negative tick as well, -1 giving 59. The
        // opacity then climbs from 0.5 at c = 0 to 1 at c = 30 and falls again, with 0.75 at c =
        // 15 and c = 45.
        const std::int64_t c = ((tick % 60) + 60) % 60;
        const float v = c <= 29 ? float(c) / 30.0f : 1.0f - float(c - 30) / 30.0f;
        panel_layout_row(t, rows[kLockWarning], 0.5f + 0.5f * v);
    }
    const FighterSlot& f = world.fighters[j];
    const std::int32_t most = hud_max_durability(f);
    const float d = float(f.combat.durability);
    // With a maximum of 0 the raw durability stands in for the ratio, which avoids the division.
    const float ratio = most != 0 ? d / float(most) : d;
    const bool first = ((tick % 120) + 120) % 120 < 60;
    // The lower limit must be tested first. Exactly 0.25 still gives the half warning, and exactly
    // 0.5 gives none.
    if (ratio < 0.25f) {
        panel_layout_row(t, rows[kWarningFrame]);
        panel_layout_row(t, rows[first ? kQuarterWarning : kQuarterWarning + 1]);
    } else if (ratio < 0.5f) {
        panel_layout_row(t, rows[kWarningFrame]);
        panel_layout_row(t, rows[first ? kHalfWarning : kHalfWarning + 1]);
    }
}

void panel_readout(PanelTarget& t, const HudFighter& g, const HudLayoutRow* rows, float blend)
{
    for (std::size_t m = 0; m < std::size_t(kReadoutLines); ++m) {
        const HudReadoutLine& line = g.readout_lines[m];
        if (line.id < 0 || line.id > 2)
            continue;
        // The scroll is blended between two steps so that it moves smoothly; each further line
        // sits 15 pixels higher.
        float y =
            g.readout_scroll_prev + (g.readout_scroll - g.readout_scroll_prev) * blend - 15.0f * float(m);
        float alpha = 1.0f;
        // The timer runs down. From 120 to 110 a line fades in while moving from y = 30 to its
        // place; over the last 10 it fades out towards y = -150. At 115 or at 5 it is half opaque
        // and halfway there.
        if (line.timer > 110.0f) {
            const float c = (line.timer - 110.0f) / 10.0f;
            alpha = 1.0f - c;
            y += (30.0f - y) * c;
        } else if (line.timer < 10.0f) {
            const float c = (10.0f - line.timer) / 10.0f;
            alpha = 1.0f - c;
            y += (-150.0f - y) * c;
        }
        // The row order differs from the id order, 1 being row 16 and 2 row 15, so the row cannot
        // be computed from the id.
        const PanelRow row = line.id == 0 ? kReadout0 : line.id == 1 ? kReadout1 : kReadout2;
        panel_layout_row(t, rows[row], alpha, y);
    }
}

float panel_after(Ui& ui, const HudLayoutRow& row)
{
    // Takes row.x as the left edge and adds the full texture width, without scale_x.
    return float(ui_texture_width(ui, row.sprite)) + row.x;
}

std::int32_t panel_clamped(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

void panel_counters(PanelTarget& t, const World& world, int j, const HudLayoutRow* rows)
{
    Ui& ui = t.ui;
    const HudFighter& g = t.hud.fighters[std::size_t(j)];
    const HudLayoutRow& counter = rows[kCounter];
    panel_layout_row(t, counter);
    hud_draw_number(ui, kHudNumberZeroFill, hud_counter(world.fighters[j]), panel_after(ui, counter),
                    counter.y, kPanelNumberBlend, kPanelCounters, 4, 1);
    const HudLayoutRow& points = rows[kPoints];
    panel_layout_row(t, points);
    // The multiplier adds a final zero: 1234 points read 12340, split before 340, and end 88
    // pixels after the label.
    hud_draw_number(ui, kHudNumberGroups | kHudNumberRightEdge, g.points_shown,
                    panel_after(ui, points) + 88.0f, points.y, kPanelNumberBlend, kPanelCounters, 9, 10);
    const HudLayoutRow& story = rows[kStory];
    const float sx = panel_after(ui, story);
    hud_draw_texture(ui, kPanelStorySprite, kPanelNumberBlend, kPanelWhite, 0, sx, story.y, 1.0f, 1.0f, 0.0f);
    // The stored value counts from 0, so 0 is shown as 1; the addition wraps instead of
    // overflowing.
    hud_draw_number(ui, kHudNumberRightEdge | kHudNumberZeroFill, fixed::wrap_add(hud_story_value(world), 1),
                    sx + 57.0f, story.y, kPanelNumberBlend, kPanelWhite, 2, 1);

    const HudLayoutRow& clock = rows[kClock];
    panel_layout_row(t, clock);
    const std::int64_t tick = t.hud.tick;
    const std::int64_t hours = tick / 216000;
    // 60 ticks make a second. Tick 223380 gives 1 hour, 62 - 60 = 2 minutes and 3723 - 3720 = 3
    // seconds.
    const std::int64_t parts[3] = {hours, tick / 3600 - hours * 60, tick / 60 - (tick / 3600) * 60};
    float x = panel_after(ui, clock) - 10.0f;
    for (int i = 0; i < 3; ++i) {
        hud_draw_number(ui, kHudNumberZeroFill, panel_clamped(parts[i]), x, clock.y, kPanelNumberBlend,
                        kPanelWhite, 2, 1);
        // hud_draw_number takes x by value, so the two digits are stepped over here, with the
        // advance of 0 standing for either digit. hud_draw_glyph moves x itself.
        x += 2.0f * float(hud_digit_width(ui, 0));
        if (i < 2)
            hud_draw_glyph(ui, kPanelColonGlyph, x, clock.y, kPanelNumberBlend, kPanelWhite);
    }
}

} // namespace

void hud_draw_panel(HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame)
{
    const int j = hud.draw_view;
    if (!fighter_slot_valid(j))
        return;
    const FighterSlot& f = world.fighters[j];
    const HudFighter& g = hud.fighters[std::size_t(j)];
    PanelTarget t{hud, ui};
    t.cockpit = g.cockpit_view;
    if (t.cockpit) {
        hud.cockpit.cockpit_quads_on = true;
        Mat4 lift;
        // The drift shifts the panel vertically, from -0.1 at 0 to 0.1 at 1, and kPanelDistance
        // sets it in front of the camera.
        mat4_multiply(t.panel, hud_cockpit_turn(f),
                      mat4_translation(lift, 0.0f, 0.2f * g.turn_drift - 0.1f, kPanelDistance));
    } else {
        mat4_identity(t.panel);
    }
    for (int k = 0; k < kHudWeaponSlots; ++k)
        panel_weapon(t, f, g, k);
    const HudLayoutRow* rows = hud_layout_table(hud);
    panel_warnings(t, world, j, rows);
    // Weapons and warnings appear in every layout; what follows needs the room of a single view.
    if (hud.view_layout > 1)
        return;
    panel_readout(t, g, rows, frame.blend);
    panel_counters(t, world, j, rows);
}

} // namespace hud

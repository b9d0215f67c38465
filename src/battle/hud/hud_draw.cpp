/*
 * Draws the fight HUD by queueing sprites and text in Ui, and hands cockpit instruments on through
 * hud.cockpit. hud_draw does a whole single-view frame; for split screens hud_view_draw does one
 * fighter's view and hud_view_panel_draw adds what the views share. Both ways go through
 * hud_draw_fighter_view, which builds a HudViewFrame, moves its origin against the camera's sway,
 * and sets hud.draw_view and ui.view around the bars, panel and reticle. Shared parts are the
 * start signal, fade bars, banner, versus overlay and barks. Layout is in a 640 by 480 virtual
 * screen, and motion between steps comes from blend.
 */
#include "battle/hud/hud_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/camera/battle_camera.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_cockpit.h"
#include "battle/hud/hud_draw_primitives.h"
#include "battle/hud/hud_gauges.h"
#include "battle/hud/hud_panel.h"
#include "battle/hud/hud_reticle.h"
#include "battle/hud/hud_steps.h"
#include "battle/hud/hud_view.h"
#include "battle/hud/hud_view_frame.h"
#include "battle/hud/hud_world_fields.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "world/camera/fixed_look_at.h"
#include "world/fighter/fighter_queries.h"
#include "world/fixed/int_ops.h"
#include "world/flow/battle_slot_entry.h"
#include "world/world.h"

namespace hud {

namespace {

constexpr float kScreenW = 640.0f;
constexpr float kScreenH = 480.0f;
// Rectangles are x, y, width, height; the safe one leaves 32 at the sides and 16 above and below.
constexpr std::array<float, 4> kSafeRect = {32.0f, 16.0f, 576.0f, 448.0f};
constexpr std::array<float, 4> kFullRect = {0.0f, 0.0f, 640.0f, 480.0f};

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::uint32_t kCentred = 8;
constexpr std::uint32_t kWholeScreen = 0x10000000u;

constexpr std::int32_t kSignalReadySprite = 3712; // countdown 31..90
constexpr std::int32_t kSignalGoSprite = 3711;    // countdown 1..30
constexpr std::int32_t kSignalBlend = 4096;
constexpr std::int32_t kFadeBarSprite = 3708;
constexpr std::int32_t kFadeBarBlend = 0x7FFF;
constexpr std::int32_t kBannerSprite = 3724;
constexpr std::int32_t kPlainBlend = 257;
constexpr std::int32_t kPlateIconBlend = 259;
constexpr std::int32_t kSeatSprite = 1464; // + seat
constexpr std::int32_t kFixedOpponentSprite = 1383;
constexpr std::int32_t kPlateSprite = 1376;
constexpr std::int32_t kPlateBarSprite = 1386;
constexpr std::size_t kNameGlyphsMost = 14;
constexpr std::int32_t kFixedOpponentKind = 2;
constexpr std::int32_t kGreenSideKind = 3;

// Rows 0 to 4 of battle_sprites are the marks and row 5 is the sprite for an empty view, so fewer
// than six rows can't be indexed.
constexpr std::size_t kVsOverlayRows = 6;
constexpr std::size_t kVsMarks = 5;
constexpr std::size_t kVsEmptyRow = 5;
constexpr float kMarkSteps = 6.0f;
constexpr std::int32_t kPhaseMenu = 2;
constexpr std::int32_t kPhaseEnd = 3;

constexpr std::int32_t kSwayDepthLeast = 6554; // 0.1 in 16.16
constexpr float kSwayScale[2] = {1.5946807f, 2.0503037f};
constexpr std::int32_t kStateScripted = 7;

// Class 1 is a single view, 2 is two views and 3 is anything above. The class picks the scales in
// hud_view_frame, and cockpit quads are built just for class 1.
std::int32_t layout_class_of(std::int32_t view_layout)
{
    if (view_layout <= 1)
        return 1;
    return view_layout == 2 ? 2 : 3;
}

// A dot product of 16.16 values rounded to 16.16 half away from zero, saturated.
std::int64_t dot_rounded(std::int32_t a0, std::int32_t a1, std::int32_t a2, const fixed::Vec3& p)
{
    const std::int64_t s = std::int64_t(a0) * p.x + std::int64_t(a1) * p.y + std::int64_t(a2) * p.z;
    // Negative sums are negated before the shift, because a right shift rounds downwards: -0x18000
    // (-1.5) gives -2, as 0x18000 gives 2, while adding 0x8000 and shifting directly would give
    // -1.
    const std::int64_t r = s >= 0 ? (s + 0x8000) >> 16 : -((0x8000 - s) >> 16);
    return std::clamp<std::int64_t>(r, INT32_MIN, INT32_MAX);
}

// The parts are 64 bits wide because into_view adds the translation after dot_rounded has
// saturated, and that sum can leave the 32-bit range.
struct ViewPoint {
    std::int64_t x;
    std::int64_t y;
    std::int64_t z;
};

// Rotates p and then adds the translation. The matrix is read by columns: entries 0, 3 and 6 give
// x.
ViewPoint into_view(const ViewFrame& m, const fixed::Vec3& p)
{
    return {dot_rounded(m.m[0], m.m[3], m.m[6], p) + m.t[0], dot_rounded(m.m[1], m.m[4], m.m[7], p) + m.t[1],
            dot_rounded(m.m[2], m.m[5], m.m[8], p) + m.t[2]};
}

// The camera keeps signed 16.16 values in unsigned words; the cast brings the sign back, so
// 0xFFFF0000 becomes -65536, which is -1.0.
fixed::Vec3 vec_of(const std::uint32_t (&v)[3])
{
    return {std::int32_t(v[0]), std::int32_t(v[1]), std::int32_t(v[2])};
}

// (a / 65536) / (z / 65536) as floats: the scales, powers of two, cancel exactly.
float fixed_ratio(std::int64_t a, std::int64_t z)
{
    return float(a) / float(z);
}

// Draws the slot's versus row, grown by the square of its fade, so halfway through the fade the
// scale is 0.25. Row 0 is for a slot that is shown, row 1 for a hidden slot while another is
// shown, and row 2 for when none is.
void draw_vs_fade_row(const HudState& hud, Ui& ui, int slot)
{
    const HudFighter& g = hud.fighters[std::size_t(slot)];
    const float s = (g.vs_fade / kVsFadeSteps) * (g.vs_fade / kVsFadeSteps);
    std::size_t row = 2;
    if (hud.vs_slot_shown[std::size_t(slot)])
        row = 0;
    else if (std::any_of(hud.vs_slot_shown.begin(), hud.vs_slot_shown.end(),
                         [](bool shown) { return shown; }))
        row = 1;
    const auto& table = hud.view_layout == 2 ? hud.layout.vs_marks_2view : hud.layout.vs_marks_1view;
    hud_draw_row_grown(ui, table[row], s);
}

// The queue decides the colour first; the ticket's kind counts just in queue 0, where kind 3 gives
// green instead of yellow.
std::uint32_t plate_colour(const BattleSlotEntry& entry)
{
    switch (entry.queue) {
    case 1:
        return 0xFF8080FFu;
    case 2:
        return 0xFFFF8080u;
    case 0:
        return entry.ticket.kind == kGreenSideKind ? 0xFF00E100u : 0xFFFFFF00u;
    default:
        return 0xFFFFFF00u;
    }
}

std::uint32_t mark_pulse(std::int64_t tick)
{
    // b falls from 1 to 0.5 and climbs back over 60 ticks. Tick 0 gives white, 0xFFFFFFFF, and
    // tick 30 gives 254, 215 and 127, which is 0xFFFED77F.
    const float b = std::fabs(float(tick % 60) / 60.0f - 0.5f) + 0.5f;
    const std::uint32_t red = 254u + std::uint32_t(std::trunc(b));
    const std::uint32_t green = 176u + std::uint32_t(std::trunc(79.0f * b));
    const std::uint32_t blue = std::uint32_t(std::trunc(255.0f * b));
    return kBlack | (std::min(red, 255u) << 16) | (std::min(green, 255u) << 8) | std::min(blue, 255u);
}

void draw_vs_overlay(HudState& hud, Ui& ui, const World& world)
{
    const auto& rows = hud.layout.battle_sprites;
    if (rows.size() < kVsOverlayRows)
        return;
    // With more than two views, a seat that no present fighter's entry names as its player gets
    // the empty-view sprite. The range test on player guards the array index, as an entry may hold
    // a number that is no seat.
    if (hud.view_layout > 2) {
        bool used[World::kSeats] = {};
        for (int slot = 0; slot < World::kFighters; ++slot) {
            const BattleSlotEntry* entry = battle_slot_entry_view(world, slot);
            if (entry != nullptr && hud_present(world.fighters[slot]) && entry->player >= 0 &&
                entry->player < World::kSeats)
                used[entry->player] = true;
        }
        for (int seat = 0; seat < World::kSeats; ++seat) {
            if (used[seat])
                continue;
            LayoutSprite row = rows[kVsEmptyRow];
            row.x = hud.layout.vs_empty_view[std::size_t(seat)][0];
            row.y = hud.layout.vs_empty_view[std::size_t(seat)][1];
            ui_draw_layout_sprite(ui, row);
        }
    }
    if (hud.vs_phase != kPhaseMenu && hud.vs_phase != kPhaseEnd)
        return;
    // In the menu the quit box comes with its choice buttons, over the empty views' rows.
    if (hud.vs_phase == kPhaseMenu && hud.quit_box_open && hud.quit_box_built)
        ui_draw_text_block_choice(ui, hud.quit_box, hud.quit_box_choice != 0);
    for (std::size_t i = 0; i < kVsMarks; ++i) {
        const LayoutSprite& row = rows[i];
        // The marks open one after another, 6 clock units each. At clock 15 marks 0 and 1 are
        // full, mark 2 is at (15 - 12) / 6 = 0.5, and marks 3 and 4 are still at 0; at 30 all five
        // are full. In the end phase the same clock closes them in that order.
        float d = std::clamp((hud.vs_marks_clock - kMarkSteps * float(i)) / kMarkSteps, 0.0f, 1.0f);
        if (hud.vs_phase == kPhaseEnd)
            d = 1.0f - d; // the marks leave one after another
        if (!(d > 0.0f))
            continue;
        std::uint32_t colour = row.color;
        // Mark 0 keeps its row's colour. The other four are choices, so vs_mark_index 0 means mark
        // 1; the chosen one pulses in the menu, and the rest are grey.
        if (i > 0)
            colour = hud.vs_phase == kPhaseMenu && std::int32_t(i) - 1 == hud.vs_mark_index
                         ? mark_pulse(hud.tick)
                         : kGrey;
        SpriteDraw s = ui_sprite(ui, row.sprite);
        s.x = row.x;
        // Moving down by half the missing height makes the mark open from its middle: a texture 40
        // high at d = 0.5 starts 10 lower and is drawn 20 high.
        s.y = row.y + float(ui_texture_height(ui, row.sprite)) * (1.0f - d) * 0.5f;
        s.scale_y = d;
        s.blend = row.blend;
        s.color = colour;
        s.alpha = row.z;
        s.flags = row.flags;
        ui_draw_sprite(ui, s);
    }
}

} // namespace

// Sets blend alone, which is the one field hud_draw_shared reads; the shared parts use fixed
// screen positions.
HudViewFrame hud_shared_frame(float blend)
{
    HudViewFrame frame;
    frame.blend = blend;
    return frame;
}

// Works out where a view's centre lies on the virtual screen and how large its marks and rings
// are. The view's rect is in 640 by 480 units stretched over the whole window, while sprites use
// one even scale k, so positions are converted from one to the other.
HudViewFrame hud_view_frame(const HudState& hud, const HudView& view, float blend)
{
    HudViewFrame frame;
    frame.blend = blend;
    frame.layout_class = layout_class_of(hud.view_layout);
    const float width = float(view.width);
    const float height = float(view.height);
    // A window of zero size counts as one pixel, so that the divisions by k below stay defined.
    const float kx = float(std::max(view.width, 1)) / kScreenW;
    const float ky = float(std::max(view.height, 1)) / kScreenH;
    const float k = std::min(kx, ky);
    const auto [rx, ry, rw, rh] = view.rect;
    // The rectangle's centre on the letterboxed virtual screen.
    frame.origin = {(rx * kx + rw * kx * 0.5f - (width - kScreenW * k) * 0.5f) / k,
                    (ry * ky + rh * ky * 0.5f - (height - kScreenH * k) * 0.5f) / k};
    // A split view is placed relative to its own safe rectangle, so the origin is moved by the
    // difference from the standard one. hud_draw passes index -1 and skips this.
    if (view.view_index >= 0) {
        frame.origin[0] += kSafeRect[0] - view.safe_rect[0] - view.shift;
        frame.origin[1] += kSafeRect[1] - view.safe_rect[1];
    }
    // hv is the rect's height in virtual units. The safe height of 448, in a window at least as
    // wide as 4:3, gives a unit of {288, 224}, half the safe rectangle's size.
    const float hv = rh * ky / k;
    frame.unit = {576.0f * hv / 896.0f, hv / 2.0f};
    switch (frame.layout_class) {
    case 1:
        frame.mark_scale = 1.0f;
        frame.ring_scale = {hv / 448.0f * 0.9f, hv / 448.0f * 0.93333334f};
        break;
    case 2:
        frame.mark_scale = 0.5f;
        frame.ring_scale = {hv / 220.0f * 0.45833334f, hv / 220.0f * 0.45833334f};
        break;
    default:
        frame.mark_scale = 0.5f;
        frame.ring_scale = {hv / 220.0f * 0.44375f, hv / 220.0f * 0.45833334f};
        break;
    }
    frame.fov_scale = hud_fov_scale(view.camera.fov_delta);
    return frame;
}

// Measures how far shake and roll move the fighter's front point on the screen. The point is
// projected once with the camera as it is and once with the shake taken out and a level up vector;
// the result is the second minus the first, weighted by 1 - sway. It is zero wherever the sway
// doesn't apply.
std::array<float, 2> hud_sway_offset(const World& world, int slot, float sway)
{
    constexpr std::array<float, 2> kNone = {0.0f, 0.0f};
    // Written as a negated comparison so that a NaN sway also ends here.
    if (!world.battle_data || !fighter_slot_valid(slot) || !(sway < 1.0f))
        return kNone;
    const FighterSlot& f = world.fighters[slot];
    if (!hud_present(f) || !hud_seated(f))
        return kNone;
    // A negative sway counts as full weight; 0.25 leaves 0.75 of the offset.
    const float c = sway >= 0.0f ? 1.0f - sway : 1.0f;
    if (c <= 0.0f)
        return kNone;
    const std::int32_t code = hud_slot_code(world, slot);
    if (!(code == 0 || (code == kStateScripted && world.battle_state.slots[slot].sub_phase == 0)))
        return kNone;
    std::int32_t up[3];
    hud_camera_up(f, up);
    const fixed::Vec3 o = vec_of(f.camera.shake);
    const bool plain_up = up[0] == 0 && up[1] == fixed::kOne && up[2] == 0;
    // With no shake and a level up vector both projections would be equal, so the work is skipped.
    if (o.x == 0 && o.y == 0 && o.z == 0 && plain_up)
        return kNone;

    const fixed::Vec3 e = vec_of(f.camera.eye);
    const fixed::Vec3 t = vec_of(f.camera.target);
    const fixed::Vec3 shifted = {fixed::wrap_sub(t.x, o.x), fixed::wrap_sub(t.y, o.y),
                                 fixed::wrap_sub(t.z, o.z)};
    const ViewFrame m1 = fixed_look_at(e, t, {up[0], up[1], up[2]});
    const ViewFrame m2 = fixed_look_at(e, shifted, {0, fixed::kOne, 0});
    const fixed::Vec3 p = {f.front_point[0], f.front_point[1], f.front_point[2]};
    const ViewPoint a = into_view(m1, p);
    const ViewPoint b = into_view(m2, p);
    // A point behind the camera or nearer than 0.1 has no usable projection; this also keeps the
    // divisors below from being zero.
    if (a.z <= kSwayDepthLeast || b.z <= kSwayDepthLeast)
        return kNone;
    return {(fixed_ratio(b.x, b.z) - fixed_ratio(a.x, a.z)) * kSwayScale[0] * c,
            (fixed_ratio(b.y, b.z) - fixed_ratio(a.y, a.z)) * kSwayScale[1] * c};
}

// Draws one fighter's part of the HUD. The slot must be valid, as it is used as an index
// unchecked; hud_draw and hud_view_draw test it first.
void hud_draw_fighter_view(HudState& hud, Ui& ui, const World& world, const HudView& view, int slot,
                           float blend)
{
    HudViewFrame frame = hud_view_frame(hud, view, blend);
    const std::array<float, 2> sway = hud_sway_offset(world, slot, view.sway);
    // The offset is subtracted to counter the camera's movement; unit turns it into virtual screen
    // units and fov_scale follows the field of view.
    for (int i = 0; i < 2; ++i)
        frame.origin[std::size_t(i)] -= frame.fov_scale * sway[std::size_t(i)] * frame.unit[std::size_t(i)];

    // hud_build_cockpit_quads takes its slot from hud.draw_view, so the slot is set for the
    // duration of the drawing. Both this and ui.view are reset at the end, and a return added in
    // between would leave them pointing at this view.
    const std::int32_t saved_view = hud.draw_view;
    hud.draw_view = slot;
    ui.view = view.view_index;
    const FighterSlot& f = world.fighters[slot];
    if (hud_present(f) && hud_seated(f)) {
        const HudFighter& g = hud.fighters[std::size_t(slot)];
        // Bars or cockpit quads, the panel, then the reticle: they read the frame built above.
        if (g.visible) {
            // In a split screen a fighter in cockpit view gets neither bars nor cockpit quads,
            // just the panel and perhaps the reticle.
            if (!g.cockpit_view)
                hud_draw_bars(hud, ui, world);
            else if (frame.layout_class == 1)
                hud_build_cockpit_quads(hud, world);
            hud_draw_panel(hud, ui, world, frame);
            if (f.camera.mode == 0 || f.camera.mode == 1)
                hud_draw_reticle(hud, ui, world, frame);
            if (hud.vs_active && hud.vs_phase > 0)
                draw_vs_fade_row(hud, ui, slot);
        } else if (hud.vs_active && !hud.vs_slot_shown[std::size_t(slot)]) {
            draw_vs_fade_row(hud, ui, slot);
        }
    }
    ui.view = -1;
    hud.draw_view = saved_view;
}

// Draws a fighter's plate, durability bar and either a name or a seat icon around x, y. A slot
// without an entry is treated as having no pilot identity, which leads to the seat icon, and that
// appears just in versus for a seated fighter.
void hud_draw_name_plate(const HudState& hud, Ui& ui, const World& world, int slot, float x, float y)
{
    if (!fighter_slot_valid(slot))
        return;
    BattleSlotEntry none{};
    none.pilot_identity = -1;
    const BattleSlotEntry* found = battle_slot_entry_view(world, slot);
    const BattleSlotEntry& entry = found != nullptr ? *found : none;
    const FighterSlot& f = world.fighters[slot];
    const std::uint32_t colour = plate_colour(entry);
    // The ratio becomes the bar's horizontal scale; a maximum of 0 counts as 1 to avoid dividing
    // by zero.
    const float r = float(f.combat.durability) / float(std::max(f.combat.max_durability, 1));
    const std::int32_t i = entry.pilot_identity;
    if (i < 0) {
        if (hud_seated(f) && hud.vs_active)
            hud_draw_texture(ui, kSeatSprite + f.seat, kPlateIconBlend, kWhite, 0, x - 54.0f, y - 34.0f, 1.0f,
                             1.0f, 0.0f);
    } else {
        const auto& names = hud.identities.identity_names_en;
        const std::string name = std::size_t(i) < names.size() ? names[std::size_t(i)] : std::string();
        const std::vector<std::int16_t> codes = ui_text_codes(ui, name);
        // An identity past the table gives an empty name. Empty names and those above 14 codes are
        // left out, together with the fixed opponent's icon, but the plate and bar are still
        // drawn.
        if (!codes.empty() && codes.size() <= kNameGlyphsMost) {
            // h is half the name's width, with an odd count rounded up: 5 codes give 3 * 12 = 36,
            // so at x = 300 the text starts at 229.
            const float h = float((codes.size() + 1) >> 1) * 12.0f;
            if (entry.ticket.kind == kFixedOpponentKind)
                hud_draw_texture(ui, kFixedOpponentSprite, kPlateIconBlend, kWhite, 0, x - 62.0f - h,
                                 y - 30.0f, 1.0f, 1.0f, 0.0f);
            ui_draw_text(ui, codes, std::int32_t(x - 35.0f - h), std::int32_t(y - 30.0f), 1, 12, 12, colour,
                         15, 0);
        }
    }
    hud_draw_texture(ui, kPlateSprite, kPlainBlend, colour, 0, x - 72.0f, y - 18.0f, 1.0f, 1.0f, 0.0f);
    hud_draw_texture(ui, kPlateBarSprite, kPlainBlend, colour, 1, x - 66.0f, y - 13.0f, r, 1.0f, 0.0f);
}

void hud_draw_shared(HudState& hud, Ui& ui, const World& world, const HudViewFrame& frame)
{
    // The countdown runs through 90..31 for the first sprite and 30..1 for the second; 0 or
    // anything above 90 draws neither.
    if (hud.countdown >= 31 && hud.countdown <= 90)
        hud_draw_texture(ui, kSignalReadySprite, kSignalBlend, kWhite, kCentred, 320.0f, 240.0f, 1.0f, 1.0f,
                         0.0f);
    else if (hud.countdown >= 1 && hud.countdown <= 30)
        hud_draw_texture(ui, kSignalGoSprite, kSignalBlend, kWhite, kCentred, 320.0f, 240.0f, 1.0f, 1.0f,
                         0.0f);

    if (!hud.vs_active && world.battle_phase != 2) {
        // The fade is taken between the last two steps: 10 and 11 at blend 0.5 give 10.5. The bars
        // are drawn while that is above 0 even after the mode has gone to 0, so the last step ends
        // smoothly.
        const float f = hud.fade_prev + (hud.fade - hud.fade_prev) * frame.blend;
        if (hud.fade_mode != 0 || f > 0.0f) {
            // x is 1 with no fade and 0 at the full one. The bars slide from y = -96 and 496 to
            // -32 and 400.
            const float x = (kFadeSteps - f) / kFadeSteps;
            hud_draw_texture(ui, kFadeBarSprite, kFadeBarBlend, kBlack, kWholeScreen, -32.0f,
                             -32.0f - 64.0f * x, 22.0f, 3.5f, 0.0f);
            hud_draw_texture(ui, kFadeBarSprite, kFadeBarBlend, kBlack, kWholeScreen, -32.0f,
                             400.0f + 96.0f * x, 22.0f, 3.5f, 0.0f);
        }
    }

    // The slot is tested before it is used as an index, since banner_slot starts at -1.
    if (hud.banner_timer > 0 && fighter_slot_valid(hud.banner_slot) &&
        hud_present(world.fighters[hud.banner_slot])) {
        hud_draw_name_plate(hud, ui, world, hud.banner_slot, 300.0f, 280.0f);
        hud_draw_texture(ui, kBannerSprite, kPlainBlend, kWhite, 0, 207.0f, 92.0f, 1.0f, 1.0f, 0.0f);
    }

    if (hud.vs_active) {
        // The quit box opened by the update is queued here, once a frame; the versus
        // overlay draws it itself in the menu, with the choice buttons.
        const bool overlay_box =
            hud.vs_phase == kPhaseMenu && hud.layout.battle_sprites.size() >= kVsOverlayRows;
        // overlay_box has to match the early return in draw_vs_overlay: with fewer than six rows
        // the overlay draws nothing, so the box is drawn here even in the menu.
        if (hud.quit_box_open && hud.quit_box_built && !overlay_box)
            ui_draw_text_block(ui, hud.quit_box);
        draw_vs_overlay(hud, ui, world);
    }
}

// Appends copies of the sprites already prepared in the bark state and changes nothing there, so
// drawing several frames between updates repeats the same picture.
void hud_draw_barks(const HudState& hud, Ui& ui)
{
    ui.draw_list.insert(ui.draw_list.end(), hud.bark.bark_draws.begin(), hud.bark.bark_draws.end());
}

void hud_draw(HudState& hud, Ui& ui, const World& world, const HudView& view, float blend)
{
    // Cleared before the early return, so that a HUD without its tables doesn't pass on the quads
    // of an earlier frame.
    hud.cockpit.cockpit_quads.clear();
    hud.cockpit.cockpit_quads_on = false;
    HudView one = view;
    one.view_index = -1;
    one.safe_rect = kSafeRect;
    one.rect = view.safe_area != 0 ? kSafeRect : kFullRect;
    if (!hud.tables_loaded || !world.battle_data)
        return;
    if (fighter_slot_valid(hud.draw_view))
        hud_draw_fighter_view(hud, ui, world, one, hud.draw_view, blend);
    hud_draw_shared(hud, ui, world, hud_shared_frame(blend));
    hud_draw_barks(hud, ui);
}

// Leaves out the shared parts, which hud_view_panel_draw adds, so that they don't appear once for
// each view.
void hud_view_draw(HudState& hud, Ui& ui, const World& world, const HudView& view, int slot, float blend)
{
    // Only one view's cockpit quads are kept, so split screens don't pile them up.
    hud.cockpit.cockpit_quads.clear();
    hud.cockpit.cockpit_quads_on = false;
    if (hud.tables_loaded && world.battle_data && fighter_slot_valid(slot))
        hud_draw_fighter_view(hud, ui, world, view, slot, blend);
}

void hud_view_panel_draw(HudState& hud, Ui& ui, const World& world, float blend)
{
    if (!hud.tables_loaded || !world.battle_data)
        return;
    hud_draw_shared(hud, ui, world, hud_shared_frame(blend));
    hud_draw_barks(hud, ui);
}

} // namespace hud

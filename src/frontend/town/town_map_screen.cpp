/*
 * Runs the town map from its fade-in to the exit for the chosen spot. Entering resets the screen
 * held in the front end, and each update then advances one step machine: start, fade-in, active,
 * fade-out, done. While active, an update handles the flight between spots first, then the
 * circling that earns money, then drawing, and accept last. The animations are worked out as the
 * screen's clock minus a stored start value, where -1 usually means not started. Sprites, pop-up
 * offsets and label texts come from layout tables, while the marker's places are constants here.
 */
#include "frontend/town/town_map_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/shops/dealer_entry.h"
#include "frontend/state_id.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kTownMapLayout = "town_map";
constexpr std::int32_t kTownMapState = 41;
constexpr std::int32_t kTownMapTextureSets[] = {1680, 1674};
constexpr std::int32_t kTownMapMarkerTexture = 2669;
constexpr int kTownMapMoveFlags = 0x1f;
constexpr std::int32_t kTownMapCueMove = 4;
constexpr std::int32_t kTownMapCueFly = 24;
constexpr std::int32_t kTownMapCueAccept = 5;
constexpr std::int32_t kTownMapCuePaidBank = 1;
constexpr std::int32_t kTownMapCuePaid = 19;
constexpr std::int32_t kTownMapSpinCap = 99;
constexpr std::int32_t kTownMapSpinStep = 10;
constexpr std::int32_t kTownMapTurnPay = 10;
constexpr std::int32_t kTownMapDealerExit = 5;
constexpr std::int32_t kTownMapLabelX = 280;
constexpr std::int32_t kTownMapLabelY = 45;
constexpr float kTownMapPointerDeadZone = 3.0f;
constexpr float kTownMapTwoPi = float(2.0 * std::numbers::pi);
constexpr float kTownMapPi = float(std::numbers::pi);

// Indexed by spot: the top left corner of the marker's texture, then its facing. Code that needs
// the centre adds half the texture size.
constexpr TownMapPlace kTownMapPlaces[TownMapScreen::kSpots] = {
    {300, 103, 0}, {204, 146, 0}, {90, 145, 0},  {75, 279, 1},
    {315, 251, 1}, {478, 243, 1}, {503, 135, 0}, {434, 64, 0},
};

// Null when the front end's variant holds another screen, so callers test it before use.
TownMapScreen* town_map_of(FrontEnd& front_end)
{
    return std::get_if<TownMapScreen>(&front_end.screen);
}

// Where a spot's fraction of the move or the pop-up stands: (clock - start) / limit, at most 1.
float town_map_fraction(std::int32_t clock, std::int32_t start, std::int32_t limit)
{
    // A limit of zero counts as a finished animation and avoids the division.
    if (limit <= 0)
        return 1.0f;
    // Only the upper end is bounded: a clock before the start gives a negative fraction. With
    // start 40 and limit 8, clock 42 gives 0.25 and clock 48 or later gives 1.
    return std::min(1.0f, float(clock - start) / float(limit));
}

// Stretches the bob's periods by the cadence in whole steps: cadence 60 gives 1, 30 gives 2. The
// division is on integers.
float town_map_cadence_scale(const Ui& ui)
{
    return float(60 / std::max(1, ui.cadence));
}

// Smallest rect around both sprites; it carries sprite 0's texture.
SpriteRect town_map_spot_rect(Ui& ui, std::int32_t spot)
{
    const TownMapSpotSprite a = town_map_spot_sprite(ui, spot, 0);
    const TownMapSpotSprite b = town_map_spot_sprite(ui, spot, 1);
    const SpriteRect ra = ui_sprite_rect(ui, a.texture, false, a.x, a.y);
    const SpriteRect rb = ui_sprite_rect(ui, b.texture, false, b.x, b.y);
    SpriteRect r{std::min(ra.x0, rb.x0), std::min(ra.y0, rb.y0), std::max(ra.x1, rb.x1),
                 std::max(ra.y1, rb.y1), a.texture};
    return r;
}

// The marker's centre on the map at the current spot, as the grab test reads it.
void town_map_marker_centre(Ui& ui, const TownMapScreen& s, float& x, float& y)
{
    // Bob and flight are left out, so the centre used for grabbing and for the pointer's direction
    // stays still while the drawn marker sways.
    const TownMapPlace p = town_map_place(s.spot);
    x = p.x + float(ui_texture_width(ui, kTownMapMarkerTexture)) * 0.5f;
    y = p.y + float(ui_texture_height(ui, kTownMapMarkerTexture)) * 0.5f;
}

// Feeds one direction per update to town_map_turn, from the stick if it is off centre, otherwise
// from the pointer around a grabbed marker. Passing zero matters too, since that is what ends a
// turn.
void town_map_grab_and_turn(FrontEnd& front_end, Ui& ui, TownMapScreen& s)
{
    float cx = 0.0f;
    float cy = 0.0f;
    town_map_marker_centre(ui, s, cx, cy);
    // Each click while grabbing is allowed decides anew, so a click outside the square lets go of
    // the marker. During a flight grab_allowed is -1 and clicks leave the grab as it was.
    if (ui.pointer.clicked && s.grab_allowed != -1) {
        // Half the side of a square grab area: a texture 50 high gives 0.6 x 50 + 8 = 38 to each
        // side of the centre.
        const float half = 0.6f * float(ui_texture_height(ui, kTownMapMarkerTexture)) + 8.0f;
        s.grabbed = std::fabs(ui.pointer.x - cx) <= half && std::fabs(ui.pointer.y - cy) <= half;
    }
    float x = float(ui.pads[0].left_x);
    float y = float(ui.pads[0].left_y);
    if (ui.pointer.held) {
        if (s.grabbed != 0 && x == 0.0f && y == 0.0f) {
            x = ui.pointer.x - cx;
            y = ui.pointer.y - cy;
            // A pointer resting on the centre gives no direction worth following.
            if (std::hypot(x, y) < kTownMapPointerDeadZone)
                return;
        }
    } else {
        // Releasing the pointer ends the grab. With the stick at rest the direction is then zero,
        // which resets the turn below; the early return above keeps the turn's progress instead.
        s.grabbed = 0;
    }
    if (front_end.world != nullptr && town_map_turn(s, front_end.world->story, x, y))
        ui_play_sound(ui, kTownMapCuePaidBank, kTownMapCuePaid);
}

// One update of the usable map. The order counts: a new move is drawn from fraction 0 in the same
// update, and accept is tested against the spot just chosen.
void town_map_active(FrontEnd& front_end, Ui& ui, TownMapScreen& s)
{
    const std::int32_t limit = town_map_move_limit(ui.cadence);
    // Counts the flight up to its limit and no further. On arrival the marker may be grabbed
    // again; bob_start serves as the mark because it is a clock value and not -1 by now.
    if (s.move_counter < limit && ++s.move_counter >= limit)
        s.grab_allowed = s.bob_start;
    std::array<SpriteRect, TownMapScreen::kSpots> rects;
    if (s.move_counter >= limit) {
        // The flight is over, so both ends of the marker's path become the current spot. This has
        // to come before the menu may pick a new one.
        s.previous_spot = s.spot;
        town_map_spot_rects(ui, rects);
        // The menu's list runs opposite to the spots: spot 0 is item 7 and spot 7 is item 0. The
        // rects follow the same order.
        std::int32_t index = TownMapScreen::kSpots - 1 - s.spot;
        // While the marker is grabbed the menu gets no pointer targets, so circling over other
        // spots does not select them.
        const std::span<const SpriteRect> targets =
            s.grabbed != 0 ? std::span<const SpriteRect>() : std::span<const SpriteRect>(rects);
        if (ui_menu_move(ui, &index, 0, TownMapScreen::kSpots, kTownMapMoveFlags, 0, kTownMapCueMove,
                         targets) != 0) {
            ui_play_sound(ui, 0, kTownMapCueFly);
            const std::int32_t from = s.spot;
            s.spot = TownMapScreen::kSpots - 1 - index;
            s.label_start = s.clock;
            s.grab_allowed = -1;
            s.move_counter = 0;
            // Facing is 1 for a step down by one or a jump up by more than one, otherwise 0. So 3
            // to 2 and the wrap from 0 to 7 give 1, while 2 to 3 and the wrap from 7 to 0 give 0.
            s.facing = (s.spot < from && from - s.spot <= 1) || s.spot > from + 1 ? 1 : 0;
            town_map_label_set(ui, s, s.spot);
        }
    }
    town_map_grab_and_turn(front_end, ui, s);
    town_map_draw(front_end, ui, s);
    ++s.clock;
    town_map_spot_rects(ui, rects);
    // Accept also works during a flight. The marker then shrinks from where it is, because the
    // fade-out no longer advances move_counter.
    if (s.grabbed == 0 && ui_accept_pressed(ui, &rects[std::size_t(TownMapScreen::kSpots - 1 - s.spot)])) {
        ui_play_sound(ui, 0, kTownMapCueAccept);
        // Taken after the clock has advanced, so the first fade-out frame still shows the marker
        // at full size.
        s.marker_leave_start = s.clock;
        s.countdown = std::int32_t(float(ui.cadence) * 0.5f);
        ui_begin_fade(ui, 0, float(s.countdown));
        s.step = kTownMapFadeOut;
    }
}

} // namespace

std::int32_t town_map_start_spot(std::int32_t caller_state, std::int32_t dealer_kind)
{
    switch (caller_state) {
    case 8:
    case 50:
    case 152:
        return 1;
    case 15:
    case 140:
        return 2;
    case 20:
    case 132:
    case 153:
        return 4;
    case 27:
    case 143:
        return 3;
    case 34:
        // This state alone needs the dealer kind: 0 starts on spot 7, 1 on spot 6 and other kinds
        // on spot 5.
        return dealer_kind == 0 ? 7 : dealer_kind == 1 ? 6 : 5;
    default:
        return 0;
    }
}

TownMapPlace town_map_place(std::int32_t spot)
{
    return kTownMapPlaces[spot >= 0 && spot < TownMapScreen::kSpots ? std::size_t(spot) : 0];
}

std::int32_t town_map_move_limit(std::int32_t cadence)
{
    // Integer division: cadence 60 gives 8 updates and cadence 30 gives 16. The pop-up and the
    // marker's growing and shrinking use the same limit.
    return 8 * (60 / std::max(1, cadence));
}

void town_map_label_set(Ui& ui, TownMapScreen& screen, std::int32_t spot)
{
    if (spot < 0 || spot >= TownMapScreen::kSpots)
        return;
    std::string text;
    ui_table_text(text, ui, kTownMapLayout, "town_map_spot_labels", spot);
    ui_text_box(ui, screen.labels[std::size_t(spot)], kTownMapLabelX, kTownMapLabelY, text, 0, 0,
                std::int32_t(kMenuWidth), std::int32_t(kMenuHeight));
}

TownMapSpotSprite town_map_spot_sprite(Ui& ui, std::int32_t spot, std::int32_t k)
{
    TownMapSpotSprite out;
    if (spot < 0 || spot >= TownMapScreen::kSpots || k < 0 || k > 2)
        return out;
    // Each spot has nine numbers, three for each of its sprites. Sprite 1 of spot 2 starts at 9 x
    // 2 + 3 = 21, with x at 22 and y at 23.
    const std::int32_t at = 9 * spot + 3 * k;
    out.texture = ui_table_number(ui, kTownMapLayout, "town_map_spot_sprites", at, -1);
    out.x = float(ui_table_number(ui, kTownMapLayout, "town_map_spot_sprites", at + 1, 0));
    out.y = float(ui_table_number(ui, kTownMapLayout, "town_map_spot_sprites", at + 2, 0));
    return out;
}

void town_map_spot_rects(Ui& ui, std::array<SpriteRect, TownMapScreen::kSpots>& rects)
{
    for (std::int32_t i = 0; i < TownMapScreen::kSpots; ++i)
        rects[std::size_t(i)] = town_map_spot_rect(ui, TownMapScreen::kSpots - 1 - i);
}

// Adds up the signed angle between successive directions, so wobbling back and forth cancels out
// and only a net full circle counts.
bool town_map_turn(TownMapScreen& s, StoryProgress& story, float x, float y)
{
    if (x == 0.0f && y == 0.0f) {
        // Letting go sets the marker upright. The old sum is left here because the next turn
        // clears it when it starts.
        s.spinning = 0;
        s.marker_angle = 0.0f;
        s.reference_angle = 0.0f;
        return false;
    }
    const float angle = float(std::atan2(double(y), double(x)));
    // The first direction of a turn only becomes the reference, so the marker does not jump
    // towards the pointer or stick.
    if (s.spinning == 0) {
        s.spinning = 1;
        s.marker_angle = 0.0f;
        s.turn_sum = 0.0f;
        s.reference_angle = angle;
        return false;
    }
    const float next = s.reference_angle - angle;
    float change = next - s.marker_angle;
    // Brings the change into -pi..pi, since atan2 jumps by a full circle at its seam. With
    // reference 0, going from 3.1 to -3.1 gives a raw change of 6.2, which becomes about -0.08.
    while (change > kTownMapPi)
        change -= kTownMapTwoPi;
    while (change < -kTownMapPi)
        change += kTownMapTwoPi;
    s.marker_angle = next;
    s.turn_sum += change;
    // The counter is tested before its step is added: starting from 0 it pays at 0, 10 and so on
    // up to 90, ten times, and refuses at 100.
    if ((s.turn_sum > kTownMapTwoPi || s.turn_sum < -kTownMapTwoPi) &&
        story.map_spin_money <= kTownMapSpinCap) {
        story.map_spin_money += kTownMapSpinStep;
        // Whatever went beyond the full circle is dropped, so the next payment needs a whole one
        // again.
        s.turn_sum = 0.0f;
        const std::int32_t before = story.money;
        add_money(story, kTownMapTurnPay);
        // Reports whether the money really changed, so the sound stays silent if add_money left
        // the sum as it was. The spin counter has gone up either way.
        return story.money != before;
    }
    return false;
}

// Places the marker in two stages: first its point on the flight path with the bob, then a blend
// from the spot's own sprite to that point while it grows or shrinks.
SpriteDraw town_map_marker_sprite(Ui& ui, const TownMapScreen& s)
{
    const std::int32_t limit = town_map_move_limit(ui.cadence);
    const float w = float(ui_texture_width(ui, kTownMapMarkerTexture));
    const float h = float(ui_texture_height(ui, kTownMapMarkerTexture));
    const TownMapPlace from = town_map_place(s.previous_spot);
    const TownMapPlace to = town_map_place(s.spot);
    const float g = town_map_fraction(s.move_counter, 0, limit);
    float mx = from.x + (to.x - from.x) * g + w * 0.5f;
    float my = from.y + (to.y - from.y) * g + h * 0.5f;
    if (s.bob_start != -1) {
        const float t = float(s.clock - s.bob_start);
        const float scale = town_map_cadence_scale(ui);
        // Sways 4 to each side with unequal periods, 100 clock updates across and 64 down at scale
        // 1, so the path is not a plain line or circle.
        mx += 4.0f * std::sin(kTownMapTwoPi * t / (100.0f * scale));
        my += 4.0f * std::sin(kTownMapTwoPi * t / (64.0f * scale));
    }
    // Stays 0 through the fade-in, so the marker has no size until marker_appear_start is set.
    float v = 0.0f;
    if (s.marker_appear_start != -1)
        v = town_map_fraction(s.clock, s.marker_appear_start, limit);
    // Leaving overrides appearing, so the marker shrinks back even if it had not finished growing.
    if (s.marker_leave_start != -1)
        v = std::clamp(1.0f - town_map_fraction(s.clock, s.marker_leave_start, limit), 0.0f, 1.0f);
    const TownMapSpotSprite first = town_map_spot_sprite(ui, s.spot, 0);
    const SpriteRect base = ui_sprite_rect(ui, first.texture, false, first.x, first.y);
    const float sx = (base.x0 + base.x1) * 0.5f;
    const float sy = (base.y0 + base.y1) * 0.5f;
    SpriteDraw d = ui_sprite(ui, kTownMapMarkerTexture);
    // At v = 0 the marker sits on the centre of the spot's sprite 0, at 1 on its own point, so it
    // seems to come out of the spot and go back in.
    d.x = sx + (mx - sx) * v;
    d.y = sy + (my - sy) * v;
    d.scale_x = v;
    d.scale_y = v;
    d.angle = -s.marker_angle;
    d.pivot_y = -h * 0.25f;
    d.blend = 258;
    d.flags |= kSpriteCentred;
    // The comparison uses the spot being left, which becomes the current spot on arrival. Flying
    // from 3 to 2, facing 1 equals spot 3's facing and is not mirrored; on arrival spot 2's 0
    // differs and it is.
    if (s.facing != town_map_place(s.previous_spot).facing)
        d.flags |= kSpriteMirrorX;
    return d;
}

void town_map_draw(FrontEnd& front_end, Ui& ui, TownMapScreen& s)
{
    const std::int32_t limit = town_map_move_limit(ui.cadence);
    for (std::int32_t k = 0; k < 2; ++k) {
        const TownMapSpotSprite spot = town_map_spot_sprite(ui, s.spot, k);
        const SpriteRect r = ui_sprite_rect(ui, spot.texture, false, spot.x, spot.y);
        SpriteDraw d = ui_sprite(ui, spot.texture);
        d.x = (r.x0 + r.x1) * 0.5f;
        d.y = (r.y0 + r.y1) * 0.5f;
        d.flags |= kSpriteCentred | kSpritePulseHigh;
        d.blend = 257;
        ui_draw_sprite(ui, d);
    }
    const float f = s.label_start == -1 ? 0.0f : town_map_fraction(s.clock, s.label_start, limit);
    const TownMapSpotSprite popup = town_map_spot_sprite(ui, s.spot, 2);
    const float dx = float(ui_table_number(ui, kTownMapLayout, "town_map_popup_offsets", 2 * s.spot, 0));
    const float dy = float(ui_table_number(ui, kTownMapLayout, "town_map_popup_offsets", 2 * s.spot + 1, 0));
    SpriteDraw p = ui_sprite(ui, popup.texture);
    const float pw = float(ui_texture_width(ui, popup.texture));
    const float ph = float(ui_texture_height(ui, popup.texture));
    // At f = 0 the pop-up is a point at its table place plus the offset. At f = 1 the offset is
    // gone and half the size is added, so its top left corner stands at the table place.
    p.x = popup.x + (1.0f - f) * dx + f * pw * 0.5f;
    p.y = popup.y + (1.0f - f) * dy + f * ph * 0.5f;
    p.scale_x = f;
    p.scale_y = f;
    p.blend = 259;
    p.flags |= kSpriteCentred;
    ui_draw_sprite(ui, p);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 265);
        ui_draw_money_box(ui, *front_end.world, 265);
    }
    if (const LayoutTable* fixed = ui_find_table(ui, kTownMapLayout, "town_map_sprites"))
        ui_draw_layout_sprites(ui, fixed->sprites);
    ui_draw_sprite(ui, town_map_marker_sprite(ui, s));
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, s.list_ready_tick, 85, 258, false);
    if (s.spot >= 0 && s.spot < TownMapScreen::kSpots)
        ui_draw_text_box(ui, s.labels[std::size_t(s.spot)], 0xFF000000u, 263);
}

void town_map_enter(FrontEnd& front_end, Ui&)
{
    if (TownMapScreen* s = town_map_of(front_end)) {
        *s = TownMapScreen{};
        // Kept for the start step, which picks the first spot from it.
        s->caller_state = front_end.previous_state;
    }
}

void town_map_update(FrontEnd& front_end, Ui& ui)
{
    TownMapScreen* found = town_map_of(front_end);
    if (found == nullptr)
        return;
    TownMapScreen& s = *found;
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
    switch (s.step) {
    case kTownMapStart:
        for (const std::int32_t set : kTownMapTextureSets)
            ui_use_texture_set(ui, set, -1);
        ui_timeline_start(ui, s.list, "level_meter_a");
        s.spot = town_map_start_spot(s.caller_state, front_end.dealer_kind);
        s.previous_spot = s.spot;
        // Starts with the flight already complete; otherwise a limit above the default counter
        // would begin with a move and hold back the menu.
        s.move_counter = town_map_move_limit(ui.cadence);
        for (std::int32_t i = 0; i < TownMapScreen::kSpots; ++i)
            town_map_label_set(ui, s, i);
        front_end_play_state_music(front_end, ui, kTownMapState);
        s.countdown = std::int32_t(float(ui.cadence) * 0.5f);
        ui_fade_second_half(ui, float(ui.cadence) * 0.5f);
        s.grab_allowed = 0;
        s.step = kTownMapFadeIn;
        break;
    case kTownMapFadeIn:
        town_map_draw(front_end, ui, s);
        --s.countdown;
        ++s.clock;
        // The countdown is lowered before this test, so a countdown of 30 takes 31 updates to get
        // here.
        if (s.countdown < 0) {
            ui_show_menu_song(ui, s.song);
            // Bob, pop-up and marker all start from the same clock value; the banner is timed by
            // the interface's tick instead.
            s.bob_start = s.clock;
            s.label_start = s.clock;
            s.marker_appear_start = s.clock;
            s.list_ready_tick = ui.tick;
            s.step = kTownMapActive;
        }
        break;
    case kTownMapActive:
        town_map_active(front_end, ui, s);
        break;
    case kTownMapFadeOut:
        town_map_draw(front_end, ui, s);
        --s.countdown;
        ++s.clock;
        if (s.countdown < 0) {
            s.song.shown = false;
            // Spots 5 to 7 share one exit, so the entry mode has to carry which of them was
            // chosen. Lower spots are their own exit index.
            if (s.spot >= 5) {
                dealer_set_entry_mode(front_end, s.spot);
                front_end.exit_index = kTownMapDealerExit;
            } else {
                front_end.exit_index = s.spot;
            }
            s.step = kTownMapDone;
        }
        break;
    default:
        // Keeps the last picture on screen after the exit index is set; the clock stands still
        // from here.
        town_map_draw(front_end, ui, s);
        break;
    }
}

void town_map_leave(FrontEnd&, Ui& ui)
{
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}

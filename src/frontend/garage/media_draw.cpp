/*
 * Draws the media screen's header, its menu, the panel of the shown playlist and the list cursor,
 * mostly from rows of the "media_playlist" layout. The menu draws the panel first and adds its own
 * parts only when the slide is over. The animation counters live in MediaScreen, and the menu and
 * panel functions advance them while drawing, so calling one twice in a frame doubles its speed.
 * Spans derive from the interface's cadence, which keeps the timing in proportion when the cadence
 * changes.
 */
#include <algorithm>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/media_screen.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kMediaDrawLayout = "media_playlist";
constexpr std::int32_t kMediaSlotFrame = 1692;
constexpr std::uint32_t kMediaNameColour = 0xFFFFBA0Du;
constexpr std::int32_t kMediaBoxLayer = 264;

LayoutSprite media_draw_row(Ui& ui, std::string_view table, std::int32_t n)
{
    LayoutSprite row;
    ui_table_sprite(row, ui, kMediaDrawLayout, table, n);
    return row;
}

void media_draw_row_at(Ui& ui, std::string_view table, std::int32_t n, float dx = 0.0f, float dy = 0.0f)
{
    ui_draw_layout_sprite_offset(ui, dx, dy, media_draw_row(ui, table, n));
}

// -1 is handed over as the fallback number, which callers can test for as no picture.
std::int32_t media_picture(Ui& ui, std::string_view table)
{
    return ui_table_number(ui, kMediaDrawLayout, table, 0, -1);
}

// A layout row drawn scaled about its centre.
void media_draw_scaled(Ui& ui, const LayoutSprite& row, float sx, float sy)
{
    if (row.sprite < 0)
        return;
    TextureAt at;
    at.texture = row.sprite;
    at.x = row.x;
    at.y = row.y;
    at.blend = row.blend;
    at.colour = row.color;
    at.alpha = row.z;
    ui_draw_texture_scaled(ui, sx, sy, at);
}

// The marker's y offset while it swings into place; counter 0 means at rest. Moving down, it runs
// from -31.45 at 1 to 1.85 at 7, jumps to 7.4 at 8 and falls back to 0 at 11. Moving up gives the
// same swing with the sign turned.
float media_wobble(const MediaScreen& s)
{
    const std::int32_t g = s.wobble;
    if (g == 0)
        return 0.0f;
    // Moves from the exit item settle without a swing.
    if ((s.moved_down != 0 && s.menu_cursor == 0) || (s.moved_down == 0 && s.menu_cursor == 3))
        return 0.0f;
    const float w = g <= 7 ? 5.55f * float(g) - 37.0f : 7.4f * (1.0f - float(g - 8) / 3.0f);
    return s.moved_down != 0 ? w : -w;
}

std::int32_t media_label_picture(Ui& ui, const MediaScreen& s)
{
    switch (s.menu_cursor) {
    case 0:
        return media_picture(ui, "media_label_choose");
    case 1:
        return media_picture(ui, "media_label_edit");
    case 2:
        if (s.choosing_random != 0)
            return media_picture(ui,
                                 s.random_choice == 1 ? "media_label_random_on" : "media_label_random_off");
        return media_picture(ui, "media_label_random");
    case 3:
        return media_picture(ui, "media_label_rename");
    default:
        // The exit item has no label, and the menu skips drawing on a negative picture.
        return -1;
    }
}

} // namespace

void media_header_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kMediaBoxLayer);
        ui_draw_money_box(ui, *front_end.world, kMediaBoxLayer);
    }
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kMediaDrawLayout, "media_header_sprites", 0));
    // Row 1 shows random play as on, row 0 as off.
    media_draw_row_at(ui, "media_header_sprites_2", s.random != 0 ? 1 : 0);
}

void media_menu_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_playlist_panel_draw(front_end, ui, s);
    // While the panel slides, the menu parts are hidden and their counters stand still.
    if (s.slide > 0)
        return;
    const std::int32_t c = ui.cadence;
    media_draw_row_at(ui, "media_sprites_2", 0);
    media_draw_row_at(ui, "media_sprites_2", 4);
    if (s.menu_cursor == MediaScreen::kExitItem) {
        media_draw_row_at(ui, "media_sprites_2", 5);
    } else {
        const std::vector<double> bar_y = ui_table_numbers(ui, kMediaDrawLayout, "media_menu_bar_y", 4);
        const std::vector<double> marker_y = ui_table_numbers(ui, kMediaDrawLayout, "media_menu_marker_y", 4);
        const std::size_t i = std::size_t(std::clamp(s.menu_cursor, 0, 3));
        // The layout row is placed for item 0, so only the distance from the first table entry is
        // added.
        media_draw_row_at(ui, "media_sprites_2", 1, 0.0f, float(bar_y[i] - bar_y[0]));
        media_draw_row_at(ui, "media_sprites_2", 2, 0.0f, float(marker_y[i] - marker_y[0]) + media_wobble(s));
    }
    // Advanced after drawing, so the last value, 11, is still drawn with its offset of 0 before
    // the counter rests.
    if (s.wobble != 0 && ++s.wobble > 11)
        s.wobble = 0;
    s.label_fade = std::max(0, s.label_fade - 1);
    const std::int32_t label = media_label_picture(ui, s);
    LayoutSprite place = media_draw_row(ui, "media_sprites_5", 0);
    if (label >= 0 && place.sprite >= 0) {
        // The label fades in as it moves to its place: with half of the span left, alpha is 0.5
        // and the y offset 9.5.
        const float a = 1.0f - float(s.label_fade) / float(ui_cadence_span(c, 0.2));
        place.sprite = label;
        place.z = a;
        place.y += 19.0f * (1.0f - a);
        ui_draw_layout_sprite(ui, place);
    }
    media_draw_row_at(ui, "media_sprites_5", 1);
    const std::int32_t cycle = ui_cadence_span(c, 4.0);
    // Twenty blinks to a cycle, and at least 1 because it is used as a divisor. With a cycle of
    // 240 a blink lasts 12 frames: remainders 0 to 6 show picture b and 7 to 11 picture a.
    const std::int32_t blink = std::max(1, cycle / 20);
    LayoutSprite blinker = media_draw_row(ui, "media_sprites_5", 2);
    if (blinker.sprite >= 0)
        blinker.sprite = media_picture(ui, s.menu_cycle % blink > cycle / 40 ? "media_blink_sprite_a"
                                                                             : "media_blink_sprite_b");
    ui_draw_layout_sprite(ui, blinker);
    // The row travels 116 over a full cycle, so it stands 58 along at the halfway point.
    media_draw_row_at(ui, "media_sprites_5", 3, 0.0f, 116.0f / float(cycle) * float(s.menu_cycle));
    const std::int32_t tenth = ui_cadence_span(c, 0.1);
    // Three pictures of one tenth each, then nothing until the counter restarts. At a cadence of
    // 60 the restart comes after 60. If tenth were 0 this test would also keep the division below
    // from running.
    if (s.bars < 3 * tenth) {
        static constexpr const char* kBars[] = {"media_bars_sprite_1", "media_bars_sprite_2",
                                                "media_bars_sprite_3"};
        LayoutSprite bars = media_draw_row(ui, "media_sprites_6", 0);
        if (bars.sprite >= 0)
            bars.sprite = media_picture(ui, kBars[std::clamp(s.bars / tenth, 0, 2)]);
        ui_draw_layout_sprite(ui, bars);
    }
    if (++s.bars > std::int32_t(0.7 * c) + 3 * std::int32_t(0.1 * c))
        s.bars = 0;
    if (++s.menu_cycle > cycle)
        s.menu_cycle = 0;
}

// One counter, panel_intro, times the whole opening: the panel grows while the slots spread from
// the middle, then the name unfolds and the song numbers appear one by one. Setting the counter to
// 0 plays it again.
void media_playlist_panel_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    const std::int32_t c = ui.cadence;
    const std::int32_t p = s.panel_intro;
    const std::int32_t half = ui_cadence_span(c, 0.5);
    const std::int32_t tenth = std::int32_t(0.1 * c);
    const std::int32_t open = std::int32_t(0.5 * c) + tenth; // the panel at full size
    const std::int32_t grow = ui_cadence_span(c, 0.15);
    const std::size_t shown = std::size_t(std::clamp(s.shown, 0, MediaScreen::kPlaylists - 1));

    const float t = std::min(1.0f, float(p) / float(std::max(1, open)));
    media_draw_scaled(ui, media_draw_row(ui, "media_sprites", 1), 0.6f + 0.4f * t, 0.8f + 0.2f * t);

    if (p > open) {
        const float k = std::min(1.0f, float(p - open) / float(grow));
        std::span<const std::int16_t> name;
        if (front_end.world != nullptr)
            name = front_end.world->profile.music.names[shown];
        if (!media_name_blank(name)) {
            // The index of the last code that is not an ideographic space, so trailing spaces do
            // not shift the centring.
            std::int32_t last = 0;
            std::vector<std::int16_t> codes;
            for (std::size_t i = 0; i < std::min<std::size_t>(name.size(), 8); ++i) {
                if (name[i] == -1)
                    break;
                if (name[i] != 0x3000)
                    last = std::int32_t(i);
                codes.push_back(name[i]);
            }
            codes.push_back(-1);
            const std::int32_t h = std::int32_t(18.0f * k);
            // Cells are 18 wide, so 9 per index keeps the name centred on x 320: last = 2 starts
            // at 293 and last = 7 at 248. The height grows from 0 to 18 about y 111.
            ui_draw_text(ui, codes, 311 - 9 * last, 111 - h / 2, 258 - 257, 18, h, kMediaNameColour, 8, 0);
        } else {
            // A playlist with a blank name shows a ready-made label picture, chosen by its number.
            LayoutSprite label = media_draw_row(ui, "media_playlist_panel_sprites", 0);
            const LayoutTable* pictures = ui_find_table(ui, kMediaDrawLayout, "media_playlist_label_sprites");
            if (pictures != nullptr && shown < pictures->values.size())
                label.sprite = std::int32_t(pictures->values[shown]);
            media_draw_scaled(ui, label, 1.2f - 0.2f * k, k);
        }
    }

    if (p > tenth) {
        // How far the slots have moved from the middle. At a cadence of 60, with half at 30, this
        // reaches 225 at p = 36 and 270 after it, past the furthest end of 247.5, so the outermost
        // slots arrive too.
        const std::int32_t d = (p <= open ? p - tenth : open) * 225 / half;
        for (std::int32_t i = 0; i < MediaScreen::kSlots; ++i) {
            // Slots lie 45 apart on both sides of x 295.5. The nearest end is 22.5, so the
            // division by end below cannot meet 0.
            const float end = i < 6 ? (5.5f - float(i)) * 45.0f : (float(i) - 5.5f) * 45.0f;
            const float dist = std::min(float(d), end);
            const float x = i < 6 ? 295.5f - dist : 295.5f + dist;
            // The layers mirror each other, with slots 5 and 6 both on 261.
            const std::int32_t layer = i < 6 ? 256 + i : 267 - i;
            ui_draw_sprite_at(ui, kMediaSlotFrame, layer, 0xFFFFFFFFu, 0, x, 125.0f, dist / end);
        }
    }

    const std::int32_t numbers = open + std::int32_t(0.15 * c);
    // Limited to the slots there are, so a larger stored count cannot read past the playlist.
    const std::int32_t count = std::clamp(s.counts[shown], 0, MediaScreen::kSlots);
    for (std::int32_t i = 0; i < count; ++i) {
        // The numbers come in from left to right; at a cadence of 60, number i shows once p is
        // above 45 + 3 * i.
        if (p <= numbers + i * std::int32_t(0.05 * c))
            continue;
        const std::int32_t song = s.playlists[shown][std::size_t(i)];
        ui_draw_number_field(ui, kNumberZeroPad, song, 45 * i + 57, 147, 262, float(song), 0xFFFFFFFFu, 2, 0,
                             1, 0);
    }

    // The counter stops here, at 144 for a cadence of 60, well after the last number has appeared.
    const std::int32_t full = std::int32_t(0.5 * c) + 12 * std::int32_t(0.15 * c) + tenth;
    if (s.panel_intro < full)
        ++s.panel_intro;
}

void media_list_cursor_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    (void)front_end;
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kMediaDrawLayout, "media_sprites_3", 3));
    // The shown playlist's index is used directly as the row number, so the table needs one row
    // per playlist in the same order.
    media_draw_row_at(ui, "media_list_cursor_sprites", s.shown);
}

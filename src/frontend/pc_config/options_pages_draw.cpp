/*
 * Draws one frame of the options screen from OptionsScreenState and the text record of each
 * visible row. The order is background, title, help line, tabs, then the row list or the stick
 * calibration; outside a fight the level meter and song caption follow. Input is handled
 * elsewhere, and the one piece of screen state written directly here is the help cache. The active
 * flag reaches the tabs alone, where it decides whether the current one pulses.
 */
#include "frontend/pc_config/options_pages_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/front_end.h"
#include "frontend/pc_config/fit_value_text.h"
#include "frontend/pc_config/front_end_cheats_game.h"
#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/options_screen_text.h"
#include "frontend/pc_config/options_tabs.h"
#include "frontend/pc_config/pc_config_help.h"
#include "frontend/pc_config/pc_sprites.h"
#include "frontend/pc_config/stick_calibration.h"
#include "frontend/state_id.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_number_boxes.h"

namespace {

constexpr std::uint32_t kOptionsWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kOptionsDimmedGrey = 0xff808080u;
constexpr std::uint32_t kPulse = 0x2000;
constexpr std::uint32_t kBlink = 0x4000;
constexpr std::uint32_t kNoScreenAdjust = 0x10000000;
constexpr std::int32_t kTextLayer = 259;
constexpr std::int32_t kGameTextLayer = 2; // the game font's glyphs go on blend 257 + 2, kTextLayer
constexpr std::int32_t kHelpIndent = 34;

// Where a row's value goes, by the record's wide-value flag.
struct ValueColumn {
    float centre;
    float left_arrow;
    float bar_text;
    float bar_frame;
    std::int32_t bar_width;
    float bar_fill;
    float fill_scale; // at a bar value of 100
    float game_text_left;
};

// The centre is halfway between game_text_left and the right limit 584 used by draw_game_text:
// (388 + 584) / 2 = 486 here and (466 + 584) / 2 = 525 for the narrow column. Change them
// together, or values in the two fonts stop lining up.
constexpr ValueColumn kWide{486.0f, 370.0f, 392.0f, 428.0f, 154, 432.0f, 18.25f, 388.0f};
constexpr ValueColumn kNarrow{525.0f, 448.0f, 470.0f, 506.0f, 76, 510.0f, 8.5f, 466.0f};

void sprite_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer, std::uint32_t flags = 0)
{
    SpriteDraw s = ui_sprite(ui, texture);
    s.x = x;
    s.y = y;
    s.blend = layer;
    s.flags |= flags;
    ui_draw_sprite(ui, s);
}

void text_at(Ui& ui, const FrontEnd& front_end, std::string_view text, float x, float y, std::uint32_t colour,
             std::uint32_t flags = 0)
{
    glyph_text_draw(ui, front_end.glyph_art, text, kTextLayer, colour, flags, x, y);
}

// Later choices replace earlier ones: the tab's help, then the focused row's help, then a status
// message on the bindings page, and calibration help over everything.
std::string help_text(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    std::string help = options_tab_help_text(front_end, s.page);
    if (s.items_focus) {
        help = options_item_text(front_end, ui, s.page, s.cursor).help;
        if (s.page == kPageBindings && !s.status.empty())
            help = s.status;
    }
    if (s.calibrating)
        help = stick_calibration_help(s);
    return help;
}

void draw_tabs(FrontEnd& front_end, Ui& ui, bool active)
{
    const OptionsScreenState& s = front_end.options;
    const std::int32_t current = options_tab_of_page(s, s.page);
    // The tab pulses while the tab column has the focus; once the rows have it, the tab stays
    // highlighted but still.
    const bool pulse = active && !s.items_focus;
    for (std::int32_t i = 0; i < options_tab_count(s); ++i) {
        const float y = 98.0f + 43.0f * float(i);
        const std::int32_t page = options_tab_page(s, i);
        if (page == kPageExit)
            sprite_at(ui, kButtonPlateTexture, 46.0f, y, 3);
        else
            glyph_label_draw(ui, front_end.glyph_art, options_tab_name(page), false, 3, 0, 46.0f, y);
        // The current tab is drawn twice, plain on layer 3 and then highlighted on layer 4 at the
        // same spot.
        if (i != current)
            continue;
        if (page == kPageExit)
            sprite_at(ui, kButtonPlateTexture + 1, 46.0f, y, 4, pulse ? kPulse : 0);
        else
            glyph_label_draw(ui, front_end.glyph_art, options_tab_name(page), true, 4, pulse ? kPulse : 0,
                             46.0f, y);
    }
}

// Squeezes a game font value into its column, then cuts it if that is not enough. The narrow
// column has 584 - 466 = 118 of room: a width of 150 is scaled by about 0.79 and fits, while a
// width of 200 would need 0.59, is held at 0.67, and loses codes from its end until the width is
// at most about 176.
void draw_game_text(Ui& ui, const OptionsItemText& r, const ValueColumn& column, float y,
                    std::uint32_t colour)
{
    std::vector<std::int16_t> codes = !r.font_codes.empty() ? r.font_codes : ui_text_codes(ui, r.font_value);
    const float left = column.game_text_left;
    const float room = 584.0f - left;
    float w = float(text_codes_width(ui, codes));
    // The division runs only when the width exceeds the room, so the divisor is above zero.
    const float scale = w <= room ? 1.0f : std::max(0.67f, room / w);
    while (!codes.empty() && scale * w > room) {
        codes.pop_back();
        w = float(text_codes_width(ui, codes));
    }
    const float x = std::floor((584.0f + left - w * scale) / 2.0f);
    // Only the first size follows the scale: at 0.67 it rounds from 12.06 to 12, while the second
    // stays 18.
    ui_draw_text(ui, codes, std::int32_t(x), std::int32_t(y + 7.0f), kGameTextLayer,
                 std::int32_t(std::lroundf(18.0f * scale)), 18, colour, std::int32_t(codes.size()), 0);
}

// Here j is a position in the visible window, not a row of the page. With scroll 3, j 2 draws item
// 5 at y 98 + 52 = 150.
void draw_option_row(FrontEnd& front_end, Ui& ui, std::int32_t j)
{
    const OptionsScreenState& s = front_end.options;
    const float y = 98.0f + 26.0f * float(j);
    const std::int32_t item = s.scroll + j;
    const OptionsItemText r = options_item_text(front_end, ui, s.page, item);
    const bool current = item == s.cursor && s.items_focus;
    ui_draw_sliced(ui, 1597, 2, 0xffa0a0a0u, 0, 252.0f, y, 356);
    if (current)
        ui_draw_sliced(ui, 1598, 3, kOptionsWhite, kPulse, 252.0f, y, 356);
    float label_x = 260.0f;
    // A negative icon means none; otherwise the name moves right by 20 to clear it.
    if (r.icon >= 0) {
        sprite_at(ui, r.icon, 260.0f, y + 8.0f, kTextLayer);
        label_x = 280.0f;
    }
    const std::uint32_t colour = r.dimmed ? kOptionsDimmedGrey : kOptionsWhite;
    text_at(ui, front_end, r.name, label_x, y + 6.0f, colour);

    // Rows of the bindings page that do have arrows skip this block and are drawn like those of
    // other pages.
    if (s.page == kPageBindings && !r.arrows) {
        // While the screen listens for a new binding, the blinking prompt replaces both value
        // columns of that row.
        if (item == s.cursor && s.listening) {
            text_at(ui, front_end, "PRESS", 418.0f, y + 6.0f, kOptionsWhite, kBlink);
            return;
        }
        // The first value is cut to 132 so that it ends by 418 + 132 = 550, short of the second
        // column at 558.
        text_at(ui, front_end, fit_value_text(front_end.glyph_art, r.value, 132), 418.0f, y + 6.0f,
                kOptionsWhite);
        text_at(ui, front_end, fit_value_text(front_end.glyph_art, r.second, 42), 558.0f, y + 6.0f,
                kOptionsWhite);
        return;
    }
    const ValueColumn& column = r.wide_value ? kWide : kNarrow;
    if (r.arrows) {
        if (current) {
            sprite_at(ui, 1589, column.left_arrow, y + 8.0f, 261, kPulse);
            sprite_at(ui, 1591, 590.0f, y + 8.0f, 261, kPulse);
        } else {
            sprite_at(ui, 1588, column.left_arrow, y + 8.0f, 260);
            sprite_at(ui, 1590, 590.0f, y + 8.0f, 260);
        }
    }
    // A level of 0 still draws an empty bar; a negative level means the row has none. The bar wins
    // over game font text when a record carries both.
    if (r.level >= 0) {
        text_at(ui, front_end, r.value, column.bar_text, y + 6.0f, colour);
        ui_draw_sliced(ui, 2509, kTextLayer, kOptionsWhite, 0, column.bar_frame, y + 8.0f, column.bar_width);
        SpriteDraw fill = ui_sprite(ui, 2523);
        fill.x = column.bar_fill;
        fill.y = y + 12.0f;
        fill.blend = 260;
        // The clamp keeps the fill inside its frame. A wide bar at level 50 gets a scale of 50 *
        // 18.25 / 100 = 9.125.
        fill.scale_x = float(std::clamp(r.level, 0, 100)) * column.fill_scale / 100.0f;
        ui_draw_sprite(ui, fill);
    } else if (!r.font_codes.empty() || !r.font_value.empty()) {
        draw_game_text(ui, r, column, y, colour);
    } else {
        const float w = float(glyph_text_width(front_end.glyph_art, r.value));
        text_at(ui, front_end, r.value, std::floor(column.centre - w / 2.0f), y + 6.0f, colour);
    }
}

} // namespace

void options_pages_draw(FrontEnd& front_end, Ui& ui, bool active)
{
    OptionsScreenState& s = front_end.options;
    if (s.in_fight) {
        // The black sheet has alpha 0xa0, so the paused fight stays visible behind the options.
        SpriteDraw sheet = ui_sprite(ui, kReadoutBoxTexture);
        sheet.x = -32.0f;
        sheet.y = -32.0f;
        sheet.scale_x = 22.0f;
        sheet.scale_y = 17.0f;
        sheet.blend = 0;
        sheet.color = 0xa0000000u;
        sheet.flags |= kNoScreenAdjust;
        ui_draw_sprite(ui, sheet);
    } else {
        sprite_at(ui, 2514, 0.0f, 0.0f, 1);
    }
    pc_config_title_draw(ui, 4);
    if (!s.in_fight) {
        // The day and money boxes read from a World, so they are skipped when there is none, and
        // also when the screen was reached from the title.
        if (const World* world = front_end_cheats_game(front_end).world;
            front_end.previous_state != state_number(StateId::kTitle) && world != nullptr) {
            ui_draw_day_box(ui, *world, 264);
            ui_draw_money_box(ui, *world, 264);
        }
        sprite_at(ui, 2520, 0.0f, 376.0f, 4);
    }

    const std::string help = help_text(front_end, ui);
    // The help box gets a line only when the text differs from the last one, so unchanged help is
    // not set up again every frame.
    if (help != s.help_cache) {
        s.help_cache = help;
        ui_help_line(ui, s.help_box, fullwidth_help_line(help, kHelpIndent));
    }
    ui_draw_text_box(ui, s.help_box, 0xfff0f0f0u, 263);

    draw_tabs(front_end, ui, active);
    if (s.calibrating) {
        stick_calibration_draw(s, ui, front_end.pc_settings, front_end.glyph_art);
    } else {
        const std::int32_t n = options_page_item_count(s.page);
        for (std::int32_t j = 0; j < kOptionsRows && s.scroll + j < n; ++j)
            draw_option_row(front_end, ui, j);
        // The marks show that rows are hidden above or below. With one row more than fits, scroll
        // 0 shows the lower mark alone and scroll 1 the upper one alone.
        if (n > 0) {
            if (s.scroll > 0)
                sprite_at(ui, 3171, 422.0f, 84.0f, 260);
            if (s.scroll + kOptionsRows < n)
                sprite_at(ui, 3170, 422.0f, 358.0f, 260);
        }
    }
    // The level meter timeline is started in the entering phase of options_state_update, which the
    // overlay does not go through.
    if (!s.in_fight) {
        ui_timeline_draw(ui, s.level_meter);
        ui_update_song(ui, screen_head(front_end.screen).song);
    }
}

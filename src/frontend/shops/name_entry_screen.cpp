/*
 * Draws the name entry screen and supplies the lookups that the drawing rests on: grid cells,
 * layout numbers and the buffer being edited. Each draw fetches one row of layout numbers and
 * hands it down to the cell and cursor helpers, which pick their positions out of it by index. The
 * page, cursor and fade fields are taken as they stand; nothing here advances them. The intro
 * gates the rest: letters and cursors wait for the grid's fade, and the name waits for the plate's
 * pop-in.
 */
#include "frontend/shops/name_entry_screen.h"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/front_end.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_number_boxes.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kNeWhite = 0xFFFFFFFFu;
// The top byte is alpha, left at zero here because ne_with_alpha fills it in for each cell.
constexpr std::uint32_t kNeGridColour = 0x00C0C0C0u;
constexpr std::uint32_t kNeHelpColour = 0xFFC0C0C0u;

struct NeFixedSprite {
    std::int32_t texture;
    float x;
    float y;
};
constexpr NeFixedSprite kNeHeaderSprites[] = {
    {3129, 314, 115}, {3131, 334, 117}, {3130, 432, 115}, {3153, 450, 117},
    {3125, 394, 139}, {3126, 420, 139}, {3138, 446, 141},
};

// A value of L; missing values read as 0.
double ne_value(const std::vector<double>& values, std::size_t n)
{
    return n < values.size() ? values[n] : 0.0;
}

std::uint32_t ne_with_alpha(std::uint32_t rgb, float alpha)
{
    // The clamp matters for the blinking cursors, whose sine goes negative for half of each cycle:
    // they stay invisible for that half instead of casting a negative float to unsigned. An alpha
    // of 0.5 gives 127.
    const float a = std::clamp(alpha, 0.0f, 1.0f) * 255.0f;
    return (std::uint32_t(a) << 24) | (rgb & 0xFFFFFFu);
}

void ne_draw_cell(Ui& ui, std::int32_t page, std::int32_t r, std::int32_t c,
                  const std::vector<double>& values, float alpha)
{
    const std::int32_t code = name_entry_grid_cell(ui, page, r, c);
    if (code < 0)
        return;
    // The text drawing takes a list of codes, closed here by -1.
    const std::int16_t codes[] = {std::int16_t(code), -1};
    // Without their steps every cell sits at the grid's corner.
    const double x = 72.0 + c * ne_value(values, 32);
    const double y = 180.0 + r * ne_value(values, 33);
    ui_draw_text(ui, codes, std::int32_t(x), std::int32_t(y), 0, 18, 18, ne_with_alpha(kNeGridColour, alpha),
                 2, 0);
}

void ne_draw_cursor(Ui& ui, const std::vector<double>& values, std::int32_t k, double dx, double dy,
                    float alpha)
{
    // Each cursor has four numbers starting at 1 + 4k, with x and y in the middle, and one more at
    // 13 + k. Cursor 2 therefore uses 9 to 12 and 15. The dx and dy offsets move it from that base
    // position.
    const std::size_t base = std::size_t(4 * k);
    ui_draw_sprite_at(ui, std::int32_t(ne_value(values, 1 + base)), std::int32_t(ne_value(values, 4 + base)),
                      ne_with_alpha(kNeWhite, alpha / 255.0f),
                      std::uint32_t(ne_value(values, 13 + std::size_t(k))),
                      float(ne_value(values, 2 + base) + dx), float(ne_value(values, 3 + base) + dy), 1.0f);
}

void ne_draw_grid(Ui& ui, const NameEntryScreen& screen, const std::vector<double>& values, bool blink)
{
    for (std::int32_t c = 0; c < kNameGridColumns; ++c) {
        for (std::int32_t r = 0; r < kNameGridRows; ++r) {
            // During a page change both pages are drawn with alphas that add up to 1: at a fade of
            // 0.25 the old page still has 0.75. The end tab has no cells to draw, and an unchanged
            // page must not be drawn twice.
            if (screen.page != kNameEntryEndTab)
                ne_draw_cell(ui, screen.page, r, c, values, screen.page_fade);
            if (screen.previous_page != kNameEntryEndTab && screen.previous_page != screen.page)
                ne_draw_cell(ui, screen.previous_page, r, c, values, 1.0f - screen.page_fade);
        }
    }
    // Alphas here are on a 0 to 255 scale, and ne_draw_cursor divides them down. While blinking,
    // the grid cursor is hidden if the tabs have the focus. Without blinking it is not drawn at
    // all, and the other two hold steady at 0x60.
    const float wave = std::sin(screen.blink_phase) * 128.0f;
    const float grid_alpha = blink ? (screen.on_tabs != 0 ? 0.0f : wave) : 0.0f;
    const float other_alpha = blink ? wave : float(0x60);
    if (blink)
        ne_draw_cursor(ui, values, 0, screen.column * ne_value(values, 32), screen.row * ne_value(values, 33),
                       grid_alpha);
    ne_draw_cursor(ui, values, 1, screen.tab * ne_value(values, 34), screen.tab_row * ne_value(values, 35),
                   other_alpha);
    // A full name keeps the letter cursor under its last letter.
    const std::int32_t letter = std::min(screen.length, kNameLetters - 1);
    ne_draw_cursor(ui, values, 2, letter * ne_value(values, 36), 0.0, other_alpha);
}

} // namespace

std::int32_t name_entry_grid_cell(Ui& ui, std::int32_t page, std::int32_t row, std::int32_t column)
{
    const LayoutTable* table = ui_find_table(ui, "name_entry", "name_entry_grid");
    if (table == nullptr)
        return -1;
    // Cells are stored page by page, then row by row. The check below covers only the final index,
    // so a column past the end of its row would read from the next row.
    const std::int32_t n = page * kNameGridPageCells + row * kNameGridColumns + column;
    if (n < 0 || std::size_t(n) >= table->strings.size())
        return -1;
    // Only the first code of a cell's string counts. An empty string gives -1, the same as a
    // missing cell, and the draw skips both.
    const std::vector<std::int16_t> codes = ui_text_codes(ui, table->strings[std::size_t(n)]);
    return codes.empty() ? -1 : codes[0];
}

std::vector<double> name_entry_layout_values(Ui& ui)
{
    const LayoutTable* table = ui_find_table(ui, "name_entry", "name_entry_layout");
    // The numbers are in the third row. A shorter table gives an empty list, which ne_value then
    // reads as zeros, so the draw needs no check of its own.
    if (table == nullptr || table->row_numbers.size() < 3)
        return {};
    return table->row_numbers[2];
}

void set_text_input(FrontEnd& front_end, bool on)
{
    // Asking for the state already in force does nothing, so repeated calls do not restart text
    // input.
    if (front_end.window == nullptr || SDL_TextInputActive(front_end.window) == on)
        return;
    if (on)
        SDL_StartTextInput(front_end.window);
    else
        SDL_StopTextInput(front_end.window);
}

void name_entry_help_line(Ui& ui, NameEntryScreen& screen, std::int32_t n)
{
    if (n < 0 || n >= std::int32_t(screen.help.size()))
        return;
    std::string text;
    ui_table_text(text, ui, "name_entry", "name_entry_help_lines", n);
    ui_help_line(ui, screen.help[std::size_t(n)], text);
}

// The result is a view, not a copy: writing through it changes the target itself, or the front
// end's own buffer when no target is set. It must not outlive that storage.
std::span<std::int16_t> name_entry_buffer(FrontEnd& front_end)
{
    if (!front_end.name_target.empty())
        return front_end.name_target;
    return front_end.name_buffer;
}

void name_entry_screen_draw(FrontEnd& front_end, Ui& ui, NameEntryScreen& screen, bool blink)
{
    const std::vector<double> values = name_entry_layout_values(ui);
    ui_draw_layout_sprites(ui, ui_table_rows(ui, "name_entry", "name_entry_sprites", 0));
    ui_draw_sprite_at(ui, 2088, 4, kNeWhite, 0, screen.slide_x, 107.0f, 1.0f);
    for (const NeFixedSprite& sprite : kNeHeaderSprites)
        ui_draw_sprite_at(ui, sprite.texture, 5, ne_with_alpha(kNeWhite, screen.header_alpha), 0, sprite.x,
                          sprite.y, 1.0f);
    const std::uint32_t grid_colour = ne_with_alpha(kNeWhite, screen.grid_alpha);
    ui_draw_sprite_at(ui, 2098, 2, grid_colour, 0, 64.0f, 173.0f, 1.0f);
    ui_draw_sprite_at(ui, 2099, 3, grid_colour, 0, 64.0f, 331.0f, 1.0f);
    if (front_end.name_target_kind == 1)
        ui_draw_sprite_at(ui, 2100, 4, grid_colour, 0, 236.0f, 331.0f, 1.0f);
    // The panels above fade in first; cells and cursors appear only once that fade is complete.
    if (screen.grid_alpha >= 1.0f)
        ne_draw_grid(ui, screen, values, blink);

    PopScale pop;
    ui_pop_in_curve(pop, 5, 10, screen.intro_count);
    TextureAt plate;
    plate.texture = 2094;
    plate.x = 171.0f;
    plate.y = 135.0f;
    plate.blend = 2;
    plate.flags = kSpriteCentred;
    ui_draw_texture_at(ui, pop.h, pop.v, plate);

    // The caption and the typed letters wait for the count of 10 that is also passed to the
    // plate's curve.
    if (screen.intro_count >= 10) {
        // Each kind has four numbers from 16 on, so kind 2 uses 24 to 27. The clamp keeps a larger
        // kind from running into the grid steps, which start at 32.
        const std::size_t t = std::size_t(std::clamp(front_end.name_target_kind, 0, 3)) * 4;
        ui_draw_sprite_at(ui, std::int32_t(ne_value(values, 16 + t)), std::int32_t(ne_value(values, 19 + t)),
                          kNeWhite, 0, float(ne_value(values, 17 + t)), float(ne_value(values, 18 + t)),
                          1.0f);
        const std::span<std::int16_t> name = name_entry_buffer(front_end);
        // The length is kept apart from the buffer, so it is capped to what the current buffer can
        // hold.
        const std::int32_t letters = std::min<std::int32_t>(screen.length, std::int32_t(name.size()));
        for (std::int32_t i = 0; i < letters; ++i) {
            // Letters are drawn one by one at a fixed pitch of 18, which puts the third at x 131.
            const std::int16_t codes[] = {name[std::size_t(i)], -1};
            ui_draw_text(ui, codes, 95 + 18 * i, 131, 0, 18, 18, kNeWhite, 1, 0);
        }
    }
    if (front_end.world != nullptr && front_end.world->garages.selected >= 0)
        ui_draw_garage_banner(ui, *front_end.world, screen.clock, 378, 6, false);
    // Pages past the third share its help box, which keeps the index within the boxes used here.
    const std::size_t shown = std::size_t(std::clamp(screen.page, 0, 2));
    ui_draw_text_box(ui, screen.help[shown], kNeHelpColour, 263);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    ui_timeline_draw(ui, screen.list);
    ui_update_song(ui, screen.song);
}

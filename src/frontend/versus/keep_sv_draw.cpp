/*
 * Draws the versus screen that lists kept machines as a row of plates, with the chosen machine's
 * name and date, two buttons and a text box for the current mode. keep_sv_screen_draw is the entry
 * point: it advances the opening animation, then draws from back to front, with panels and boxes
 * after the plates. The other public functions turn the same layout rows into pointer rects,
 * scroll steps and box numbers, so what is drawn and what can be clicked share one source. Drawing
 * changes the screen's state: it moves the opening on and ends a finished slide.
 */
#include <algorithm>
#include <ctime>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/number_group.h"
#include "frontend/versus/keep_sv_layout.h"
#include "frontend/versus/keep_sv_screen.h"
#include "frontend/versus/vs_entry_draw.h"
#include "tables/body_row.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/pointer_state.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kKdSprites = "keep_sv_sprites";
constexpr const char* kKdPlaces = "keep_sv_row_places";
constexpr std::uint32_t kKdWhite = 0xFFF0F0F0u;
constexpr std::int32_t kKdBoxesLayer = 264;
constexpr std::int32_t kKdHelpLayer = 263;
constexpr std::int32_t kKdBannerY = 103;
constexpr std::int32_t kKdBannerLayer = 258;
constexpr std::int32_t kKdDateLayer = 257;
// The game's number fonts run 0..3 (and two glyphs of 4): the date and time use font 0, whose
// glyphs 14 and 15 are the slash and the colon between their numbers.
constexpr std::int32_t kKdDateFont = 0;
constexpr std::int32_t kKdTimeFont = 0;
constexpr std::int32_t kKdNameX = 189;
constexpr std::int32_t kKdNameY = 334;
constexpr std::int32_t kKdDateX = 189;
constexpr std::int32_t kKdTimeX = 278;
constexpr std::int32_t kKdDateY = 374;
constexpr std::int32_t kKdNameCodes = 9;
constexpr float kKdClipLeft = 56.0f;
constexpr float kKdClipRight = 584.0f;
// Has the same left and right edges as the clip, so the wheel works over the width in which plates
// are visible.
constexpr SpriteRect kKdListArea{56.0f, 193.0f, 584.0f, 263.0f, -1};
// An x and a y for each plate.
constexpr std::size_t kKdPlaceNumbers = 2 * KeepSvScreen::kPlates;

const LayoutSprite* kd_row(Ui& ui, std::int32_t row)
{
    return ui_table_row(ui, kKeepSvLayout, kKdSprites, row);
}

SpriteRect kd_row_rect(Ui& ui, std::int32_t row)
{
    const LayoutSprite* r = kd_row(ui, row);
    // A missing row gives a default rect instead of reading through null.
    if (r == nullptr)
        return {};
    return ui_sprite_rect(ui, r->sprite, (r->flags & kSpriteCentred) != 0, r->x, r->y);
}

// Trims each side by its own amount, so that the clickable part can be smaller than the sprite.
SpriteRect kd_shrunk(SpriteRect r, float left, float top, float right, float bottom)
{
    r.x0 += left;
    r.y0 += top;
    r.x1 -= right;
    r.y1 -= bottom;
    return r;
}

void kd_draw_row(Ui& ui, std::int32_t row, std::uint32_t flags = 0)
{
    if (const LayoutSprite* r = kd_row(ui, row)) {
        // The extra flags go into a copy, leaving the layout table's row as it was for the next
        // frame.
        LayoutSprite copy = *r;
        copy.flags |= flags;
        ui_draw_layout_sprite(ui, copy);
    }
}

// A row drawn scaled about its centre and faded.
void kd_draw_row_scaled(Ui& ui, std::int32_t row, float scale, float alpha)
{
    const LayoutSprite* r = kd_row(ui, row);
    if (r == nullptr || alpha <= 0.0f || scale <= 0.0f)
        return;
    TextureAt at;
    at.texture = r->sprite;
    at.x = r->x;
    at.y = r->y;
    at.blend = r->blend;
    at.colour = r->color;
    // The row's z is used as its opacity here and is multiplied by the fade.
    at.alpha = alpha * r->z;
    at.flags = r->flags;
    ui_draw_texture_scaled(ui, scale, scale, at);
}

// A plate at its place, squeezed upright about its middle and faded, cut to the list's width.
void kd_draw_plate(Ui& ui, std::int32_t row, float x, float y, float fade, std::uint32_t flags)
{
    const LayoutSprite* r = kd_row(ui, row);
    if (r == nullptr || fade <= 0.0f)
        return;
    SpriteDraw d = ui_sprite(ui, r->sprite);
    d.x = x;
    d.y = y;
    d.flags = r->flags | flags | kSpriteCentreOnSource;
    // Scaling a sprite that is not centred would pull it towards its top edge, so it is moved down
    // by half of what it loses. At height 80 and fade 0.5 it is 40 high and starts 20 lower.
    if ((d.flags & kSpriteCentred) == 0)
        d.y += float(ui_texture_height(ui, r->sprite)) * (1.0f - fade) * 0.5f;
    d.scale_y = fade;
    d.blend = r->blend;
    d.color = r->color;
    d.alpha = r->z * fade;
    ui_draw_sprite_clipped(ui, d, kKdClipLeft, 0.0f, kKdClipRight, kMenuHeight);
}

// The plate row of a kept machine: its body class's, the damaged one, or -1 for a class
// past the known six.
std::int32_t kd_machine_plate(const FrontEnd& front_end, const VsSave& m)
{
    // Comes first, so a damaged entry's body row is not looked up.
    if (!m.valid)
        return kKeepSvDamagedPlateRow;
    const BodyRow* body = catalogue_body(*front_end.catalogue, m.body.row);
    // A body the catalogue does not know counts as class 0, and a negative class is raised to 0
    // below. Only classes above 5 give -1.
    const std::int32_t klass = body == nullptr ? 0 : body->body_class;
    if (klass > 5)
        return -1;
    return kKeepSvClassPlateRows[std::size_t(std::max(klass, 0))];
}

float kd_clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// The plates; false when a body class past the known ones stopped them.
bool kd_draw_plates(FrontEnd& front_end, Ui& ui, KeepSvScreen& s)
{
    const KeepSvPlaces places = keep_sv_places(ui);
    // Without a usable table of places there are no plates, but true still lets the details be
    // drawn.
    if (!places.valid)
        return true;
    // Ends the slide once its time has run out. The cursor is hidden until then, because it would
    // not line up with the moving plates.
    if (s.slide != 0 && s.slide_time <= 0.0f)
        s.slide = 0;
    const float offset = vs_slide_offset(s.slide, s.slide_time);
    const bool cursor_shown = s.column == 0 && s.slide == 0;
    const std::int32_t count = std::int32_t(s.machines.size());
    for (std::int32_t k = 0; k < KeepSvScreen::kPlates; ++k) {
        // Plate 0 is the machine just before the window, there so that a slide has something to
        // bring in. With first = 2, plate 0 shows machine 1 and plate 1 shows machine 2.
        const std::int32_t index = s.first + k - 1;
        std::int32_t row = -1;
        if (index >= 0 && index < count) {
            row = kd_machine_plate(front_end, s.machines[std::size_t(index)]);
            // Stops the whole row at this plate; those before it are already drawn, and the caller
            // then skips the details.
            if (row < 0)
                return false;
        } else if (k >= 1 && k <= KeepSvScreen::kWindow) {
            // Places inside the window without a machine get the empty plate; the ones outside it
            // stay blank.
            row = kKeepSvEmptyPlateRow;
        }
        if (row < 0)
            continue;
        // Plates open one after another, each over 7 units: plate 0 from 26 to 33, plate 1 from 33
        // to 40. Plate k needs the opening to reach 33 + 7k, so KeepSvScreen::kOpened must not be
        // below that for the last one.
        const float fade = kd_clamp01((s.opening - 26.0f - 7.0f * float(k)) / 7.0f);
        const float x = places.x[std::size_t(k)] + offset;
        const float y = places.y[std::size_t(k)];
        kd_draw_plate(ui, row, x, y, fade, 0);
        // The window's row 0 is plate 1. Each plate's highlighted form is the layout row right
        // after it, so those rows must stay in pairs, the empty plate's included.
        if (cursor_shown && k == s.row + 1) {
            kd_draw_plate(ui, row + 1, x, y, fade, s.mode == kKeepSvList ? kSpritePulseHigh : 0);
            kd_draw_plate(ui, kKeepSvCursorFrameRow, x, y, fade, 0);
        }
    }
    return true;
}

// Name and saving time of the selected machine. The modes listed return early and show no details,
// as do a selection out of range and a damaged entry.
void kd_draw_kept_details(Ui& ui, const KeepSvScreen& s)
{
    switch (s.mode) {
    case kKeepSvKeepButton:
    case kKeepSvKeepQuestion:
    case kKeepSvKept:
    case kKeepSvReplaceQuestion:
    case kKeepSvBackButton:
        return;
    default:
        break;
    }
    if (s.selected < 0 || s.selected >= std::int32_t(s.machines.size()))
        return;
    const VsSave& m = s.machines[std::size_t(s.selected)];
    if (!m.valid)
        return;
    const std::vector<std::int16_t> name = codes_from_field(m.mech, kKdNameCodes);
    ui_draw_text(ui, name, kKdNameX, kKdNameY, 0, kGlyphCell, kGlyphCell, kKdWhite, kKdNameCodes, 0);
    const std::time_t written = static_cast<std::time_t>(m.written);
    std::tm local{};
    // When the time cannot be converted the date is left out, but the name is already drawn.
    if (localtime_r(&written, &local) == nullptr)
        return;
    // The tm fields count years from 1900 and months from 0, hence the additions.
    ui_draw_date_large(ui, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, kKdDateX, kKdDateY,
                       kKdDateLayer, kKdWhite, kKdDateFont);
    ui_draw_date_small(ui, local.tm_hour, local.tm_min, local.tm_sec, kKdTimeX, kKdDateY, kKdDateLayer,
                       kKdWhite, kKdTimeFont);
}

// The large panel grows and fades in with a, the second only fades in with b. A selected button is
// drawn twice, with its highlight from the next row on top.
void kd_draw_panels(Ui& ui, const KeepSvScreen& s, float a, float b)
{
    kd_draw_row_scaled(ui, kKeepSvLargePanelRow, a, a);
    kd_draw_row_scaled(ui, kKeepSvSecondPanelRow, 1.0f, b);
    kd_draw_row(ui, kKeepSvBackButtonRow);
    if (s.mode == kKeepSvBackButton)
        kd_draw_row(ui, kKeepSvBackButtonRow + 1);
    kd_draw_row(ui, kKeepSvKeepButtonRow);
    if (s.mode == kKeepSvKeepButton)
        kd_draw_row(ui, kKeepSvKeepButtonRow + 1);
    kd_draw_row(ui, kKeepSvUpFrameRow);
    kd_draw_row(ui, kKeepSvDownFrameRow);
    // Arrows appear only while the list has the focus, and only on a side where machines lie
    // beyond the window.
    if (s.mode == kKeepSvList) {
        if (s.first > 0)
            kd_draw_row(ui, kKeepSvUpArrowRow);
        if (s.first + KeepSvScreen::kWindow < std::int32_t(s.machines.size()))
            kd_draw_row(ui, kKeepSvDownArrowRow);
    }
}

void kd_draw_box(Ui& ui, KeepSvScreen& s)
{
    const std::int32_t n = keep_sv_mode_box(s.mode);
    if (n < 0)
        return;
    TextBlock& box = s.boxes[std::size_t(n)];
    switch (s.mode) {
    case kKeepSvMachineMenu:
    case kKeepSvDamagedMenu:
    case kKeepSvKeepQuestion: {
        ui_draw_text_block(ui, box);
        // The choices wait until the text has finished, so they do not appear beside a
        // half-written question.
        if (!box.done)
            break;
        const KeepSvChoices choices = keep_sv_choices(ui, s);
        for (std::int32_t i = 0; i < choices.count; ++i) {
            const std::int32_t row = choices.rows[std::size_t(i)];
            kd_draw_row(ui, row);
            // The highlighted form is the next row, drawn over the plain one.
            if (i == s.question_cursor)
                kd_draw_row(ui, row + 1);
        }
        break;
    }
    case kKeepSvReplaceQuestion:
    case kKeepSvDeleteQuestion:
        ui_draw_text_block_choice(ui, box, s.question_cursor == 1);
        break;
    case kKeepSvNothingToKeep:
        ui_draw_text_block(ui, box);
        break;
    default:
        // Reached by the kept message and the two failure messages, which ask for nothing but a
        // confirmation.
        ui_draw_text_block_confirm(ui, box);
        break;
    }
}

} // namespace

KeepSvPlaces keep_sv_places(Ui& ui)
{
    KeepSvPlaces places;
    const LayoutTable* table = ui_find_table(ui, kKeepSvLayout, kKdPlaces);
    // A short table is refused as a whole, so the loop below can read two numbers for each plate
    // without checking.
    if (table == nullptr || table->values.size() < kKdPlaceNumbers)
        return places;
    const std::vector<double> numbers =
        ui_table_numbers(ui, kKeepSvLayout, kKdPlaces, std::int32_t(kKdPlaceNumbers));
    places.valid = true;
    for (std::size_t k = 0; k < std::size_t(KeepSvScreen::kPlates); ++k) {
        const float x = float(numbers[2 * k]);
        const float y = float(numbers[2 * k + 1]);
        places.x[k] = x;
        places.y[k] = y;
        // The clickable part lies inside the sprite: a plate at (100, 190) answers from (114, 194)
        // to (209, 260).
        places.plates[k] = {x + 14.0f, y + 4.0f, x + 109.0f, y + 70.0f, -1};
    }
    return places;
}

SpriteRect keep_sv_button_rect(Ui& ui, std::int32_t row)
{
    return kd_shrunk(kd_row_rect(ui, row), 33.0f, 3.0f, 35.0f, 7.0f);
}

// Gives -1 for a step back, 1 for a step forward and 0 for none. It does not look at the list's
// ends, and the arrow areas count even when no arrow is drawn, so the caller has to keep the
// window in range.
std::int32_t keep_sv_pointer_scroll(Ui& ui)
{
    const PointerState& p = ui.pointer;
    const bool over_list = ui_pointer_in(p, kKdListArea);
    const auto arrow_clicked = [&](std::int32_t row) {
        return p.clicked && ui_pointer_in(p, kd_shrunk(kd_row_rect(ui, row), 3.0f, 3.0f, 3.0f, 9.0f));
    };
    if (arrow_clicked(kKeepSvUpArrowRow) || (p.wheel > 0 && over_list))
        return -1;
    if (arrow_clicked(kKeepSvDownArrowRow) || (p.wheel < 0 && over_list))
        return 1;
    return 0;
}

// Index into the screen's boxes, or -1 for modes without one, such as the list and the two
// buttons. A new mode with a box has to be added here, or neither its text nor its choices will
// show.
std::int32_t keep_sv_mode_box(std::int32_t mode)
{
    switch (mode) {
    case kKeepSvMachineMenu:
        return 1;
    case kKeepSvDamagedMenu:
        return 10;
    case kKeepSvKeepQuestion:
        return 0;
    case kKeepSvKept:
        return 2;
    case kKeepSvReplaceQuestion:
        return 4;
    case kKeepSvNothingToKeep:
        return 14;
    case kKeepSvDeleteQuestion:
        return 3;
    case kKeepSvWriteFailed:
        return 6;
    case kKeepSvDeleteFailed:
        return 7;
    default:
        return -1;
    }
}

// Gathers the choices of the current mode with their rects, for modes with choice sprites of their
// own and for those using the text block's built-in pair.
KeepSvChoices keep_sv_choices(Ui& ui, const KeepSvScreen& screen)
{
    KeepSvChoices c;
    switch (screen.mode) {
    case kKeepSvMachineMenu:
        c.rows = {kKeepSvViewRow, kKeepSvDeleteRow, kKeepSvCancelRow};
        // Only the menu with three choices sets the count; the others rely on the default in
        // KeepSvChoices.
        c.count = 3;
        break;
    case kKeepSvDamagedMenu:
        c.rows = {kKeepSvDeleteRow, kKeepSvCancelRow, -1};
        break;
    case kKeepSvKeepQuestion:
        c.rows = {kKeepSvYesRow, kKeepSvNoRow, -1};
        break;
    default:
        break;
    }
    const std::int32_t box = keep_sv_mode_box(screen.mode);
    if (box < 0)
        return c;
    const TextBlock& block = screen.boxes[std::size_t(box)];
    // Tells whether the text has finished, the same condition under which kd_draw_box shows the
    // choices.
    c.open = block.done;
    // No sprite rows were set, so the text block itself supplies the two rects and the third stays
    // empty.
    if (c.rows[0] < 0) {
        std::array<SpriteRect, 2> pair{};
        ui_text_block_choice_rects(ui, block, pair);
        c.rects = {pair[0], pair[1], SpriteRect{}};
        return c;
    }
    for (std::int32_t i = 0; i < c.count; ++i)
        c.rects[std::size_t(i)] = kd_shrunk(kd_row_rect(ui, c.rows[std::size_t(i)]), 3.0f, 2.0f, 4.0f, 2.0f);
    return c;
}

// Call it once per update, since each call moves the opening on.
void keep_sv_screen_draw(FrontEnd& front_end, Ui& ui, KeepSvScreen& s)
{
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kKdBoxesLayer);
        ui_draw_money_box(ui, *front_end.world, kKdBoxesLayer);
        ui_draw_garage_banner(ui, *front_end.world, s.opened_at, kKdBannerY, kKdBannerLayer, false);
    }
    // Counts in sixtieths of a second whatever the cadence: one unit per call at 60, two at 30. It
    // stops at KeepSvScreen::kOpened.
    s.opening = std::min(s.opening + 60.0f / float(std::max(ui.cadence, 1)), KeepSvScreen::kOpened);
    // The large panel opens from 0 to 16 and the second from 16 to 26, after which the plates
    // begin. At 21, a is 1 and b is 0.5.
    const float a = s.opening < 16.0f ? s.opening / 16.0f : 1.0f;
    const float b = s.opening < 16.0f ? 0.0f : s.opening < 26.0f ? (s.opening - 16.0f) / 10.0f : 1.0f;

    ui_draw_layout_sprites(ui, ui_table_rows(ui, kKeepSvLayout, kKdSprites, 0));
    ui_draw_text_box(ui, s.help_box, kKdWhite, kKdHelpLayer);
    // An unknown body class skips the details too; panels, box and song are still drawn.
    if (kd_draw_plates(front_end, ui, s))
        kd_draw_kept_details(ui, s);
    kd_draw_panels(ui, s, a, b);
    kd_draw_box(ui, s);
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

/*
 * Draws the versus set-up screens from the rows and numbers of the "vs_mode" layout: the backdrop
 * and help text, the title or yes/no question, and the four seat panels. vs_panels_draw takes each
 * seat in turn, drawing its frame and then either its joining contents or its machine choice.
 * Animation comes from the element states and times in front_end.vs, which the drawing here reads
 * but does not advance. Sprites are picked by row number, usually a base plus the seat, while
 * positions are looked up by address through vs_layout_value. The rectangle functions use the same
 * rows and origins as the drawing, so pointer hits line up with what is on screen.
 */
#include "frontend/versus/vs_entry_draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "frontend/front_end.h"
#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/gs_art.h"
#include "pc/seats/seat_table.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/ui_layout.h"
#include "ui/sprites/sprite_draw.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr const char* kVsDrawLayout = "vs_mode";
// Highest row number vs_sprite_row accepts; raise it if rows past 120 are to be drawn.
constexpr std::int32_t kVsLastRow = 120;
// This and the similar values below are keys into the layout's tables, resolved by
// vs_layout_value; they are not pointers to dereference.
constexpr std::uint32_t kVsStockLoadouts = 0x1FFBB8;
constexpr std::uint32_t kVsFirstCount = 0x1FFB38;
constexpr std::uint32_t kVsSecondCount = 0x1FFB58;
constexpr std::uint32_t kVsListOrigin = 0x1FFB78;
constexpr std::uint32_t kVsListClip = 0x1FFB98;
constexpr std::uint32_t kVsChoiceName = 0x1FFBC4;
constexpr std::uint32_t kVsPicture = 0x1FFBE4;
constexpr std::uint32_t kVsPictureName = 0x1FFC04;
// Names the y of seat 0's pair, unlike the other pair bases, which name the first value; the x is
// read 4 bytes lower.
constexpr std::uint32_t kVsNoticeText = 0x1FFC28;
constexpr std::uint32_t kVsNoticeLines = 0x1FFC44;
constexpr std::int32_t kVsNoticeLineCount = 6;
constexpr float kVsSlotStep = 60.0f;
constexpr float kVsSlideStep = 47.5f;
constexpr float kVsDigitStep = 13.0f;
constexpr std::int32_t kVsListSlots = 5;
constexpr std::int32_t kVsNameCodes = 9;
constexpr std::int32_t kVsTextSize = 18;
constexpr std::uint32_t kVsDeviceNameColour = 0xFF384048u;
constexpr std::int32_t kVsDeviceNameLayer = 260;
constexpr std::uint32_t kVsTextFlags = 9;
constexpr std::uint32_t kVsNoticeFlags = 30;

// Kept machines' list icons and large pictures by body class 0..5.
constexpr std::int32_t kVsClassIcons[6] = {86, 88, 82, 90, 92, 84};
// Pictures are single rows, whereas an icon row is followed by its highlighted version at icon +
// 1, so icon numbers go up in twos.
constexpr std::int32_t kVsClassPictures[6] = {106, 107, 104, 108, 109, 105};
constexpr std::int32_t kVsPlainIcon = 96;

// Gives the texture size in w and h, and false for a row with no sprite or an empty texture, which
// callers then skip.
bool vs_row_size(Ui& ui, const LayoutSprite& row, float& w, float& h)
{
    w = float(ui_texture_width(ui, row.sprite));
    h = float(ui_texture_height(ui, row.sprite));
    return row.sprite >= 0 && w > 0.0f && h > 0.0f;
}

// Only for a kept choice: the index is not checked here, so callers test vs_choice_kept first.
// Choice 4 reads saved_machines[1], since the three stock choices come first. The catalogue must
// be set.
std::int32_t vs_choice_body_class(FrontEnd& front_end, std::int32_t choice)
{
    const std::int32_t k = choice - kVsStockChoices;
    const VsSave& save = front_end.vs.saved_machines[std::size_t(k)];
    return part_class_of(*front_end.catalogue, 0, save.body.row);
}

bool vs_choice_kept(const VsEntry& vs, std::int32_t choice)
{
    // Choices 0..2 are stock and give a negative index; choice 3 is the first kept machine.
    const std::int32_t k = choice - kVsStockChoices;
    return k >= 0 && k < std::int32_t(vs.saved_machines.size());
}

// The row of a scaled element about the panel's corner that faces the screen's centre.
std::int32_t vs_corner(std::int32_t seat)
{
    // Anchors 1 to 4 hold the bottom right, bottom left, top right and top left corner still in
    // vs_sprite_draw_scaled. Seat 0 therefore grows out of its bottom right corner, and seat 3,
    // whose anchor 4 takes the default case, out of its top left.
    return seat + 1;
}

std::int32_t vs_side_anchor(std::int32_t seat)
{
    // Used with a horizontal scale of 1, so only the vertical part matters: seats 0 and 1 grow up
    // from the bottom edge, seats 2 and 3 down from the top edge.
    return seat < 2 ? 1 : 3;
}

void vs_row_alpha(Ui& ui, std::int32_t row, float alpha)
{
    const LayoutSprite* r = vs_sprite_row(ui, row);
    if (r == nullptr || alpha <= 0.0f)
        return;
    LayoutSprite copy = *r;
    // A row's z serves as its opacity here, so fading multiplies it. The copy keeps the shared
    // layout row unchanged for the next draw.
    copy.z = r->z * alpha;
    ui_draw_layout_sprite(ui, copy);
}

// The frame runs in two stages with its own timing, so it does not use vs_element_alpha. Opening
// scales the outer sprite up until time 20, then unfolds the inner one until 30; closing folds the
// inner one by time 10, then shrinks the outer one until 30. At time 25 of opening the outer is
// full size and the inner is at half height.
void vs_frame_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat)
{
    const VsSeatPanel& panel = front_end.vs.panels[std::size_t(seat)];
    const float t = panel.element_time[0];
    float s = 1.0f;
    float h = 1.0f;
    switch (panel.element_state[0]) {
    case kVsOpening:
        s = std::min(1.0f, 0.05f * t);
        h = std::clamp((t - 20.0f) / 10.0f, 0.0f, 1.0f);
        break;
    case kVsClosing:
        h = std::max(0.0f, 1.0f - t / 10.0f);
        s = std::clamp(1.0f - (t - 10.0f) / 20.0f, 0.0f, 1.0f);
        break;
    case kVsShown:
        break;
    default:
        return;
    }
    const bool joined = front_end.vs.joined[std::size_t(seat)] != 0;
    vs_sprite_draw_scaled(ui, 8 + seat, vs_corner(seat), joined ? kVsTint : 0xFFFFFFFFu, true, s, s);
    // While h is 0 this draws nothing, which keeps the inner sprite away until the outer one has
    // finished growing.
    vs_sprite_draw_scaled(ui, 12 + seat, vs_corner(seat), 0, false, 1.0f, h);
}

// Centres the device's name on the seat's plate. The name is put in capitals before it is
// measured, so the width belongs to the text actually drawn.
void vs_device_name_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat)
{
    const LayoutSprite* plate = vs_sprite_row(ui, 24 + seat);
    if (plate == nullptr || front_end.seats == nullptr)
        return;
    gs_art_report(front_end.glyph_art, ui);
    std::string name = seat_device_name(*front_end.seats, front_end.seats->seats[seat].device);
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // The rectangle honours the row's centred flag, so the name follows the plate whether its
    // position is a corner or a middle.
    const SpriteRect rect =
        ui_sprite_rect(ui, plate->sprite, (plate->flags & kSpriteCentred) != 0, plate->x, plate->y);
    const float width = float(glyph_text_width(front_end.glyph_art, name));
    const float x = (rect.x0 + rect.x1) * 0.5f - width * 0.5f;
    // Seats 0 and 1 place the name 18 above the plate's lower edge, seats 2 and 3 place it 3 below
    // the upper edge.
    const float y = seat < 2 ? rect.y1 - 18.0f : rect.y0 + 3.0f;
    glyph_text_draw(ui, front_end.glyph_art, name, kVsDeviceNameLayer, kVsDeviceNameColour, 0, x, y);
}

// A joined seat's plates unfold vertically while an empty seat's plate fades in; row 20 + seat
// fades in for both. Elements 1, 2 and 3 each have their own state and time, so the ready mark can
// open while the status is already shown.
void vs_join_panel_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat)
{
    const VsEntry& vs = front_end.vs;
    const bool joined = vs.joined[std::size_t(seat)] != 0;
    const float a1 = vs_element_alpha(vs, seat, 1);
    if (a1 > 0.0f) {
        if (joined) {
            vs_sprite_draw_scaled(ui, 24 + seat, 0, 0, false, 1.0f, a1);
            vs_sprite_draw_scaled(ui, 28 + seat, 0, 0, false, 1.0f, a1);
            // The name is drawn at a fixed size, so it waits until the plate is fully open and
            // disappears as soon as closing lowers a1 below 1.
            if (a1 >= 1.0f && front_end.seats != nullptr && front_end.seats->seats[seat].in_use != 0)
                vs_device_name_draw(front_end, ui, seat);
        } else {
            vs_row_alpha(ui, 16 + seat, a1);
        }
        vs_row_alpha(ui, 20 + seat, a1);
    }
    const float a2 = vs_element_alpha(vs, seat, 2);
    if (a2 > 0.0f)
        vs_sprite_draw_scaled(ui, 32 + seat, vs_side_anchor(seat), 0, false, 1.0f, a2);
    vs_row_alpha(ui, 60 + seat, vs_element_alpha(vs, seat, 3));
}

// The machine choice's counterpart of vs_join_panel_draw, using the same element slots for
// different rows. Element 1 carries the list and the tallies and needs a joined seat; element 2
// carries the picture and its name.
void vs_choice_panel_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat)
{
    const VsEntry& vs = front_end.vs;
    const float a1 = vs_element_alpha(vs, seat, 1);
    if (a1 > 0.0f && vs.joined[std::size_t(seat)] != 0) {
        vs_row_alpha(ui, 36 + seat, a1);
        vs_row_alpha(ui, 40 + seat, a1);
        vs_row_alpha(ui, 44 + seat, a1);
        if (front_end.world != nullptr) {
            float x = 0.0f;
            float y = 0.0f;
            vs_layout_pair(ui, kVsFirstCount, seat, x, y);
            vs_record_digits_draw(ui, front_end.world->vs.tallies[seat], x, y, a1);
            vs_layout_pair(ui, kVsSecondCount, seat, x, y);
            // The tallies hold four first counts by seat, then four second counts, so seat 1 reads
            // entries 1 and 5.
            vs_record_digits_draw(ui, front_end.world->vs.tallies[seat + kVsSeats], x, y, a1);
        }
        vs_panel_machine_draw(front_end, ui, seat, a1);
    }
    const float a2 = vs_element_alpha(vs, seat, 2);
    if (a2 > 0.0f) {
        vs_sprite_draw_scaled(ui, 56 + seat, vs_side_anchor(seat), 0, false, 1.0f, a2);
        vs_panel_name_draw(front_end, ui, seat, a2);
    }
    vs_row_alpha(ui, 68 + seat, vs_element_alpha(vs, seat, 3));
}

} // namespace

void vs_notice_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat)
{
    const VsSeatPanel& panel = front_end.vs.panels[std::size_t(seat)];
    if (panel.notice == 0)
        return;
    // The plate unfolds until notice_time reaches 10, and the text is held back until then because
    // it is not scaled with the plate.
    const float grown = std::min(1.0f, panel.notice_time / 10.0f);
    vs_sprite_draw_scaled(ui, 64 + seat, 0, 0, false, 1.0f, grown);
    if (grown < 1.0f)
        return;
    const float x = vs_layout_value(ui, kVsNoticeText + 8u * std::uint32_t(seat) - 4u);
    const float y = vs_layout_value(ui, kVsNoticeText + 8u * std::uint32_t(seat));
    const std::vector<std::string> lines =
        ui_table_strings(ui, kVsDrawLayout, "vs_area_lines", 0, kVsNoticeLineCount);
    for (std::size_t l = 0; l < lines.size() && l < std::size_t(kVsNoticeLineCount); ++l) {
        const std::vector<std::int16_t> codes = ui_text_codes(ui, lines[l]);
        // Each line has its own vertical offset in the layout, added to the seat's y, so line
        // spacing need not be even.
        const float dy = vs_layout_value(ui, kVsNoticeLines + 4u * std::uint32_t(l));
        ui_draw_text(ui, codes, std::int32_t(x), std::int32_t(y + dy), 8, kVsTextSize, kVsTextSize,
                     kVsTextWhite, std::int32_t(codes.size()), kVsNoticeFlags);
    }
}

// Resolves an address to a number by treating a table as a run of 4-byte entries starting at its
// va. With va 0x1000, address 0x1010 is entry 4; if the table has rows of three numbers, that is
// the second number of the second row. An address that no table covers gives 0.
float vs_layout_value(Ui& ui, std::uint32_t address)
{
    const LayoutFile& file = ui_layout(ui, kVsDrawLayout);
    // The last table that holds the address gives the value.
    for (auto it = file.rbegin(); it != file.rend(); ++it) {
        // The first test must come before the subtraction, which is unsigned and would wrap for a
        // table starting above the address.
        if (address < it->va || (address - it->va) % 4 != 0)
            continue;
        const std::size_t index = (address - it->va) / 4;
        if (!it->values.empty()) {
            if (index < it->values.size())
                return float(it->values[index]);
            // Being past this table's end is not final: an earlier table may still cover the
            // address.
            continue;
        }
        // With no flat values the numbers are kept row by row and rows may differ in length, so at
        // counts the entries passed so far.
        std::size_t at = 0;
        for (const std::vector<double>& row : it->row_numbers) {
            if (index < at + row.size())
                return float(row[index - at]);
            at += row.size();
        }
    }
    return 0.0f;
}

// Pairs are 8 bytes apart by seat: seat 2 of kVsListOrigin reads x at 0x1FFB88 and y at 0x1FFB8C.
// For kVsListClip the two values are the left and right limits instead.
void vs_layout_pair(Ui& ui, std::uint32_t base, std::int32_t seat, float& x, float& y)
{
    x = vs_layout_value(ui, base + 8u * std::uint32_t(seat));
    y = vs_layout_value(ui, base + 8u * std::uint32_t(seat) + 4u);
}

// Turns a stock choice into the index of its ready-made machine in the catalogue's builds. Kept
// choices and negative ones give -1.
std::int32_t vs_layout_value_at(Ui& ui, std::int32_t choice)
{
    if (choice < 0 || choice >= kVsStockChoices)
        return -1;
    return std::int32_t(vs_layout_value(ui, kVsStockLoadouts + 4u * std::uint32_t(choice)));
}

// Gives null for a row outside 0..120, and callers take null as nothing to draw, so a computed row
// number needs no check of its own.
const LayoutSprite* vs_sprite_row(Ui& ui, std::int32_t row)
{
    if (row < 0 || row > kVsLastRow)
        return nullptr;
    return ui_table_row(ui, kVsDrawLayout, "vs_sprites_2", row);
}

std::int32_t vs_class_icon_row(std::int32_t body_class)
{
    // An unknown class still gets an icon, so the machine keeps a visible place in the list;
    // vs_class_picture_row gives -1 instead and no picture is drawn.
    return body_class >= 0 && body_class < 6 ? kVsClassIcons[body_class] : kVsPlainIcon;
}

std::int32_t vs_class_picture_row(std::int32_t body_class)
{
    return body_class >= 0 && body_class < 6 ? kVsClassPictures[body_class] : -1;
}

// The codes end at the first -1, which is not included. A kept name also stops at nine codes. An
// invalid kept machine, or a stock index outside the catalogue, gives an empty list, which draws
// as no name. Stock choices need the catalogue to be set.
std::vector<std::int16_t> vs_choice_name_codes(FrontEnd& front_end, Ui& ui, std::int32_t choice)
{
    std::vector<std::int16_t> codes;
    const VsEntry& vs = front_end.vs;
    if (vs_choice_kept(vs, choice)) {
        const VsSave& save = vs.saved_machines[std::size_t(choice - kVsStockChoices)];
        if (!save.valid)
            return codes;
        for (const std::int16_t code : save.mech) {
            if (code == -1 || std::int32_t(codes.size()) >= kVsNameCodes)
                break;
            codes.push_back(code);
        }
        return codes;
    }
    const std::int32_t machine = vs_layout_value_at(ui, choice);
    const auto& builds = front_end.catalogue->machine_builds;
    if (machine < 0 || std::size_t(machine) >= builds.size())
        return codes;
    for (const std::int16_t code : builds[std::size_t(machine)].name_glyphs) {
        if (code == -1)
            break;
        codes.push_back(code);
    }
    return codes;
}

// Hit areas of the three places in the list window, indexed like the panel's cursor. They use the
// drawing's origin and 60-wide step, but take their size from the stock icons' rows whatever
// machine is shown there.
std::array<SpriteRect, 3> vs_choice_rects(Ui& ui, std::int32_t seat)
{
    std::array<SpriteRect, 3> rects{};
    float ox = 0.0f;
    float oy = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    vs_layout_pair(ui, kVsListOrigin, seat, ox, oy);
    vs_layout_pair(ui, kVsListClip, seat, left, right);
    // Slots start at 1 because slot 0 is the neighbour before the window, as in
    // vs_panel_machine_draw.
    for (std::int32_t k = 1; k <= 3; ++k) {
        const LayoutSprite* icon = vs_sprite_row(ui, 98 + 2 * (k - 1));
        if (icon == nullptr)
            continue;
        SpriteRect rect = ui_sprite_rect(ui, icon->sprite, (icon->flags & kSpriteCentred) != 0,
                                         ox + kVsSlotStep * float(k), oy);
        // Trimmed to the clip limits so that the hidden part of an icon does not react to the
        // pointer.
        rect.x0 = std::max(rect.x0, left);
        rect.x1 = std::min(rect.x1, right);
        rects[std::size_t(k - 1)] = rect;
    }
    return rects;
}

// The order matches question_cursor: 0 is yes (row 4), 1 is no (row 6).
std::array<SpriteRect, 2> vs_question_rects(Ui& ui)
{
    std::array<SpriteRect, 2> rects{};
    const std::int32_t rows[2] = {4, 6};
    for (std::size_t i = 0; i < 2; ++i) {
        const LayoutSprite* row = vs_sprite_row(ui, rows[i]);
        if (row != nullptr)
            rects[i] = ui_sprite_rect(ui, row->sprite, (row->flags & kSpriteCentred) != 0, row->x, row->y);
    }
    return rects;
}

// The list's sideways shift. States 1 and 3 are at rest at slide_time 4 and fully displaced at 0;
// states 2 and 4 are fully displaced at 4 and at rest at 0. States 1 and 4 shift right, 2 and 3
// left. At slide_time 1, state 1 gives 0.75 * 47.5 = 35.625 and state 2 gives -11.875.
float vs_slide_offset(std::int32_t slide, float slide_time)
{
    const float g = 1.0f - 0.25f * slide_time;
    float f = 0.0f;
    switch (slide) {
    case 1:
        f = g;
        break;
    case 2:
        f = -(1.0f - g);
        break;
    case 3:
        f = -g;
        break;
    case 4:
        f = 1.0f - g;
        break;
    default:
        break;
    }
    return kVsSlideStep * f;
}

// Draws a row scaled about a chosen point; a scale of 0 or less draws nothing, so callers can pass
// an animation's start value directly. The colour argument counts only when use_colour is set,
// otherwise the row's own colour is used.
void vs_sprite_draw_scaled(Ui& ui, std::int32_t row, std::int32_t anchor, std::uint32_t colour,
                           bool use_colour, float sx, float sy)
{
    const LayoutSprite* r = vs_sprite_row(ui, row);
    float w = 0.0f;
    float h = 0.0f;
    if (r == nullptr || sx <= 0.0f || sy <= 0.0f || !vs_row_size(ui, *r, w, h))
        return;
    SpriteDraw sprite = ui_sprite(ui, r->sprite);
    sprite.x = r->x;
    sprite.y = r->y;
    // Only rows placed by their corner need moving. A sprite 100 wide at scale 0.25 loses 75:
    // anchor 1 moves it right by 75 to hold its right edge, anchor 0 by 37.5 to hold its middle.
    if ((r->flags & kSpriteCentred) == 0) {
        const float dx = w * (1.0f - sx);
        const float dy = h * (1.0f - sy);
        switch (anchor) {
        case 0:
            sprite.x += dx * 0.5f;
            sprite.y += dy * 0.5f;
            break;
        case 1:
            sprite.x += dx;
            sprite.y += dy;
            break;
        case 2:
            sprite.y += dy;
            break;
        case 3:
            sprite.x += dx;
            break;
        default:
            break;
        }
    }
    sprite.scale_x = sx;
    sprite.scale_y = sy;
    sprite.blend = r->blend;
    sprite.color = use_colour ? colour : r->color;
    sprite.alpha = r->z;
    sprite.flags = r->flags | kSpriteCentreOnSource;
    ui_draw_sprite(ui, sprite);
}

// The help index picks both the bar and the text: 0 for joining, 1 and 2 for the machine choice
// and area pick, which share row 119. It must be 0..2, as it indexes help_boxes directly.
void vs_backdrop_draw(FrontEnd& front_end, Ui& ui, std::int32_t help)
{
    if (const LayoutTable* table = ui_find_table(ui, kVsDrawLayout, "vs_sprites"))
        ui_draw_layout_sprites(ui, table->sprites);
    if (const LayoutSprite* bar = vs_sprite_row(ui, help == 0 ? 118 : 119))
        ui_draw_layout_sprite(ui, *bar);
    ui_draw_text_box(ui, front_end.vs.help_boxes[std::size_t(help)], kVsTextWhite, 263);
}

// Plate and caption take the same scale so they grow and shrink together; caption is the row
// number of the wording.
void vs_title_draw(Ui& ui, std::int32_t caption, float scale)
{
    vs_sprite_draw_scaled(ui, 0, 0, 0, false, scale, scale);
    vs_sprite_draw_scaled(ui, caption, 0, 0, false, scale, scale);
}

void vs_question_draw(FrontEnd& front_end, Ui& ui, float scale)
{
    vs_title_draw(ui, 2, scale);
    // The answers are not scaled, so they appear only once the title has reached full size.
    if (scale < 1.0f)
        return;
    if (const LayoutSprite* yes = vs_sprite_row(ui, 4))
        ui_draw_layout_sprite(ui, *yes);
    if (const LayoutSprite* no = vs_sprite_row(ui, 6))
        ui_draw_layout_sprite(ui, *no);
    // The lit row is drawn in addition to the plain answer, not in its place.
    if (const LayoutSprite* lit = vs_sprite_row(ui, front_end.vs.question_cursor == 0 ? 5 : 7))
        ui_draw_layout_sprite(ui, *lit);
}

std::array<std::int32_t, 3> vs_record_digits(std::int32_t count)
{
    const std::int32_t c = std::max(count, 0);
    // The hundreds are capped at 9 and a negative count becomes 0, so each digit stays a valid
    // offset from row 72. A count of 57 gives 0, 5, 7, with the leading zero drawn.
    return {std::min(c / 100, 9), (c / 10) % 10, c % 10};
}

void vs_record_digits_draw(Ui& ui, std::int32_t count, float x, float y, float alpha)
{
    const std::array<std::int32_t, 3> digits = vs_record_digits(count);
    for (std::int32_t k = 0; k < 3; ++k) {
        const LayoutSprite* r = vs_sprite_row(ui, 72 + digits[std::size_t(k)]);
        float w = 0.0f;
        float h = 0.0f;
        if (r == nullptr || alpha <= 0.0f || !vs_row_size(ui, *r, w, h))
            continue;
        SpriteDraw sprite = ui_sprite(ui, r->sprite);
        sprite.x = x + kVsDigitStep * float(k);
        // Moving down by half the lost height makes the digits unfold about their middle, in step
        // with the plates around them.
        sprite.y = y + h * (1.0f - alpha) * 0.5f;
        sprite.scale_y = alpha;
        sprite.blend = r->blend;
        sprite.color = r->color;
        sprite.flags = r->flags | kSpriteCentreOnSource;
        ui_draw_sprite(ui, sprite);
    }
}

void vs_panels_draw(FrontEnd& front_end, Ui& ui, bool machine_choice)
{
    for (std::int32_t seat = 0; seat < kVsSeats; ++seat) {
        vs_frame_draw(front_end, ui, seat);
        if (machine_choice)
            vs_choice_panel_draw(front_end, ui, seat);
        else
            vs_join_panel_draw(front_end, ui, seat);
    }
}

// Draws the two arrows, the sliding list of icons and the chosen machine's name. The arrow on the
// side being scrolled towards is tinted during both halves of a slide, states 1 and 2 for the
// left, 3 and 4 for the right.
void vs_panel_machine_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat, float alpha)
{
    const VsEntry& vs = front_end.vs;
    const VsSeatPanel& panel = vs.panels[std::size_t(seat)];
    const bool left = panel.slide == 1 || panel.slide == 2;
    const bool right = panel.slide == 3 || panel.slide == 4;
    vs_sprite_draw_scaled(ui, 48 + seat, 0, left ? kVsTint : 0xFFFFFFFFu, true, 1.0f, alpha);
    vs_sprite_draw_scaled(ui, 52 + seat, 0, right ? kVsTint : 0xFFFFFFFFu, true, 1.0f, alpha);
    float ox = 0.0f;
    float oy = 0.0f;
    float clip_left = 0.0f;
    float clip_right = 0.0f;
    vs_layout_pair(ui, kVsListOrigin, seat, ox, oy);
    vs_layout_pair(ui, kVsListClip, seat, clip_left, clip_right);
    const std::int32_t count = kVsStockChoices + std::int32_t(vs.saved_machines.size());
    const float offset = vs_slide_offset(panel.slide, panel.slide_time);
    for (std::int32_t k = 0; k < kVsListSlots; ++k) {
        // Five slots cover the three visible places plus a neighbour on each side, which come into
        // view during a slide. With first 2, slot 0 holds choice 1 and slot 2 holds choice 3, the
        // first kept machine.
        const std::int32_t choice = panel.first + k - 1;
        if (choice < 0 || choice >= count)
            continue;
        std::int32_t icon = 98 + 2 * choice;
        if (vs_choice_kept(vs, choice))
            icon = vs.saved_machines[std::size_t(choice - kVsStockChoices)].valid
                       ? vs_class_icon_row(vs_choice_body_class(front_end, choice))
                       : kVsPlainIcon;
        const float x = ox + kVsSlotStep * float(k) + offset;
        const std::int32_t rows[2] = {icon, icon + 1};
        // The highlight needs the list at rest; cursor + 1 allows for the neighbour in slot 0.
        const bool lit = panel.slide == 0 && k == panel.cursor + 1;
        for (std::int32_t n = 0; n < (lit ? 2 : 1); ++n) {
            const LayoutSprite* r = vs_sprite_row(ui, rows[n]);
            if (r == nullptr)
                continue;
            SpriteDraw sprite = ui_sprite(ui, r->sprite);
            sprite.x = x;
            sprite.y = oy;
            // The slots fade with the status; only the arrows grow.
            sprite.alpha = r->z * alpha;
            sprite.blend = r->blend;
            sprite.color = r->color;
            sprite.flags = r->flags | kSpriteCentreOnSource;
            // The highlight pulses until the seat is ready, then stays steady.
            if (n == 1 && panel.ready == 0)
                sprite.flags |= kSpritePulseHigh;
            // Clipping is sideways only, so icons slide out at the window's edges; the vertical
            // limits span the whole menu.
            ui_draw_sprite_clipped(ui, sprite, clip_left, 0.0f, clip_right, kMenuHeight);
        }
    }
    // The text keeps its width and grows in height with the panel: alpha 0.5 gives 9 of 18. Below
    // 1/18 the height rounds down to 0 and the text is skipped.
    const auto s = std::int32_t(std::floor(float(kVsTextSize) * alpha));
    if (s >= 1) {
        const std::vector<std::int16_t> codes =
            vs_choice_name_codes(front_end, ui, panel.first + panel.cursor);
        float x = 0.0f;
        float y = 0.0f;
        vs_layout_pair(ui, kVsChoiceName, seat, x, y);
        ui_draw_text(ui, codes, std::int32_t(x), std::int32_t(y), 3, kVsTextSize, s, kVsTextWhite,
                     std::int32_t(codes.size()), kVsTextFlags);
    }
}

// Shows the large picture and name of the choice under the cursor. An invalid kept machine has no
// picture. Only the name follows alpha; the picture appears at full strength as soon as this is
// called.
void vs_panel_name_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat, float alpha)
{
    const VsEntry& vs = front_end.vs;
    const VsSeatPanel& panel = vs.panels[std::size_t(seat)];
    const std::int32_t choice = panel.first + panel.cursor;
    std::int32_t picture = -1;
    if (choice >= 0 && choice < kVsStockChoices)
        picture = 110 + choice;
    else if (vs_choice_kept(vs, choice) && vs.saved_machines[std::size_t(choice - kVsStockChoices)].valid)
        picture = vs_class_picture_row(vs_choice_body_class(front_end, choice));
    if (const LayoutSprite* r = picture >= 0 ? vs_sprite_row(ui, picture) : nullptr) {
        LayoutSprite copy = *r;
        // A picture has one row for all four seats, so its position is replaced in a copy with the
        // seat's own.
        vs_layout_pair(ui, kVsPicture, seat, copy.x, copy.y);
        ui_draw_layout_sprite(ui, copy);
    }
    const auto s = std::int32_t(std::floor(float(kVsTextSize) * alpha));
    if (s >= 1) {
        const std::vector<std::int16_t> codes = vs_choice_name_codes(front_end, ui, choice);
        float x = 0.0f;
        float y = 0.0f;
        vs_layout_pair(ui, kVsPictureName, seat, x, y);
        ui_draw_text(ui, codes, std::int32_t(x), std::int32_t(std::trunc(y)), 6, kVsTextSize, s, kVsTextWhite,
                     std::int32_t(codes.size()), kVsTextFlags);
    }
}

// Progress of an element from 0 to 1 over 10 time units, used as opacity or as vertical scale. At
// time 4 an opening element gives 0.4 and a closing one 0.6; hidden gives 0, which the drawing
// functions treat as nothing to draw.
float vs_element_alpha(const VsEntry& vs, std::int32_t seat, std::int32_t element)
{
    const VsSeatPanel& panel = vs.panels[std::size_t(seat)];
    const float t = panel.element_time[std::size_t(element)];
    switch (panel.element_state[std::size_t(element)]) {
    case kVsShown:
        return 1.0f;
    case kVsOpening:
        return std::min(1.0f, t / 10.0f);
    case kVsClosing:
        return std::max(0.0f, 1.0f - t / 10.0f);
    default:
        return 0.0f;
    }
}

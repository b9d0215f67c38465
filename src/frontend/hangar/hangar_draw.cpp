/*
 * Draws the hangar screen: a ring of garage cards with an exit card, the tab row, the machines on
 * the stand and the panel for one garage. Drawing also changes the state it reads:
 * hangar_screen_draw first moves the cards, then places the machines from the resulting card_x,
 * and stores the tab rectangles in the HangarScreen on the way. hangar_garage_card_draw does the
 * same for the panel's rectangles. What a garage card shows follows from its bits in marks, and
 * stand models are looked up on first need and kept in stand_models.
 */
#include <algorithm>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/hangar/hangar_screen.h"
#include "frontend/state_id.h"
#include "tables/resolved_build.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/stand_draw.h"
#include "ui/stand/stand_draw_item.h"
#include "ui/stand/stand_load.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_number_boxes.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr const char* kHangarDrawLayout = "hangar";
constexpr std::uint32_t kHdWhite = 0xFFF0F0F0u;
constexpr std::uint32_t kHdPlayersColour = 0xFFFF9400u;
constexpr std::uint32_t kHdCursorColour = 0xFFFFCD00u;
constexpr float kHdCardY = 121.0f;
constexpr float kHdRestX = 149.0f;
constexpr float kHdCardStep = 0.003717472f; // one card's width of 269
constexpr std::int32_t kHdBackdrop = 1526;
constexpr std::int32_t kHdCard = 1531;
constexpr std::int32_t kHdCardNumber = 1538;
constexpr std::int32_t kHdLockedMark = 1529;
constexpr std::int32_t kHdEmptyMark = 1528;
constexpr std::int32_t kHdPlayersMark = 1549;
constexpr std::int32_t kHdNamePlate = 1576;
constexpr std::int32_t kHdIncompleteMark = 1585;
constexpr std::int32_t kHdNoWeaponMark = 1586;
constexpr std::int32_t kHdOverweightMark = 1587;
// Indexed by machine_class; the order is the class order, not the texture order, so it can't be
// replaced by base plus index.
constexpr std::int32_t kHdClassIcons[] = {1579, 1580, 1577, 1582, 1581, 1578};
constexpr std::int32_t kHdExitCardAreaSelect = 1524;
constexpr std::int32_t kHdExitCardKeep = 1525;
constexpr std::int32_t kHdExitCardOther = 1530;
constexpr std::int32_t kHdFirstTab = 1555;
constexpr std::int32_t kHdFirstLitTab = 1554;
constexpr std::int32_t kHdExitTab = 1551;
constexpr float kHdExitTabX = 346.0f;
constexpr float kHdExitTabY = 384.0f;
constexpr std::int32_t kHdTabY = 346;
constexpr std::int32_t kHdTabSlideTicks = 32;
constexpr std::int32_t kHdTabRail = 1553;
constexpr std::int32_t kHdTabRailEnd = 1552;
constexpr std::int32_t kHdLeftBar = 1574;
constexpr std::int32_t kHdRightBar = 1575;
constexpr std::int32_t kHdBannerY = 378;
constexpr std::int32_t kHdPanelCover = 1548;
constexpr float kHdPanelCoverX = 274.0f;
// Offsets from the cursor card, nearest first. The count also sizes the item array in
// hd_stand_draw.
constexpr std::int32_t kHdStandOffsets[] = {0, -1, 1, -2, 2};
// Rows of hangar_garage_card_sprites: the normal panel starts at row 0, the kKeepSv one at row 6,
// and the lit versions of the normal rows at row 10.
constexpr std::int32_t kHdKeepPanelRow = 6;
constexpr std::int32_t kHdLitRow = 10;

// Resting x of the tabs, 32 apart: tab 0 at 65, tab 3 at 65 + 96 = 161.
constexpr std::array<std::int32_t, HangarScreen::kGarages> kHdTabTargets = [] {
    std::array<std::int32_t, HangarScreen::kGarages> t{};
    for (std::int32_t k = 0; k < HangarScreen::kGarages; ++k)
        t[std::size_t(k)] = 65 + 32 * k;
    return t;
}();
// Lit and unlit tab textures alternate, hence the step of 2: garage 3 is 1561 unlit and 1560 lit.
constexpr std::array<std::int32_t, HangarScreen::kGarages> kHdTabTextures = [] {
    std::array<std::int32_t, HangarScreen::kGarages> t{};
    for (std::int32_t k = 0; k < HangarScreen::kGarages; ++k)
        t[std::size_t(k)] = kHdFirstTab + 2 * k;
    return t;
}();

void hd_sprite_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t blend,
                  std::uint32_t colour = kHdWhite, std::uint32_t flags = 0)
{
    ui_draw_sprite_at(ui, texture, blend, colour, flags, x, y, 1.0f);
}

// Works through the marks from the strongest down: a garage not owned shows the lock and its
// price, an empty one just the empty mark, and both return early because there is no machine to
// describe. The other sprites are placed relative to the card's x, so they slide along with it.
void hd_garage_card_draw(FrontEnd& front_end, Ui& ui, const HangarScreen& s, std::int32_t k)
{
    const float x = s.card_x[std::size_t(k)];
    hd_sprite_at(ui, kHdCard, x, kHdCardY, 258, k == s.selected_garage ? kHdPlayersColour : kHdWhite);
    hd_sprite_at(ui, kHdCardNumber + k, x + 238.0f, 134.0f, 259);
    const std::int32_t mark = s.marks[std::size_t(k)];
    if ((mark & kGarageNotOwned) != 0) {
        hd_sprite_at(ui, kHdLockedMark, x + 47.0f, 179.0f, 259);
        // The same constant that hangar_buy_garage charges, so the price shown and the price paid
        // can't drift apart.
        ui_draw_number_font(ui, kNumberRightEdge, kHangarGaragePrice, std::int32_t(x + 177.0f), 221, 260,
                            kHdWhite, 5, 1, 4);
        return;
    }
    if ((mark & kGarageEmpty) != 0) {
        hd_sprite_at(ui, kHdEmptyMark, x + 152.0f, 257.0f, 259);
        return;
    }
    if ((mark & kGarageSelected) != 0)
        hd_sprite_at(ui, kHdPlayersMark, x + 176.0f, 257.0f, 259);
    const std::int32_t klass = s.machine_class[std::size_t(k)];
    // A class outside the icon table leaves the icon out and the rest of the card is still drawn.
    if (klass >= 0 && klass < std::int32_t(std::size(kHdClassIcons)))
        hd_sprite_at(ui, kHdClassIcons[klass], x + 25.0f, 257.0f, 259);
    if (front_end.world != nullptr) {
        const std::vector<std::int16_t> name =
            codes_from_field(front_end.world->garages.builds[std::size_t(k)].name, 9);
        ui_draw_text(ui, name, std::int32_t(x + 80.0f), 302, 3, kGlyphCell, kGlyphCell, kHdWhite, 9, 0);
    }
    hd_sprite_at(ui, kHdNamePlate, x + 19.0f, 308.0f, 259);
    // An incomplete build shows this mark alone; the weapon and weight marks below are skipped.
    if ((mark & kGarageIncomplete) != 0) {
        hd_sprite_at(ui, kHdIncompleteMark, x + 116.0f, 197.0f, 259);
        return;
    }
    // The overweight mark sits at 210 when alone. With the no weapon mark already there it moves
    // up to 162, so that both can be read.
    float y = 210.0f;
    if ((mark & kGarageNoWeapon) != 0) {
        hd_sprite_at(ui, kHdNoWeaponMark, x + 116.0f, 210.0f, 259);
        y = 162.0f;
    }
    if ((mark & kGarageOverweight) != 0)
        hd_sprite_at(ui, kHdOverweightMark, x + 116.0f, y, 259);
}

// The cursor garage's machine and two neighbours each side, placed and turned by how far
// their cards stand from the rest x.
void hd_stand_draw(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    if (front_end.world == nullptr)
        return;
    ModelStand& stand = *front_end.stand;
    const Garages& garages = front_end.world->garages;
    const std::array<float, 3> place = model_stand_place_point(stand);
    std::array<StandDrawItem, std::size(kHdStandOffsets)> items{};
    std::int32_t count = 0;
    // Cursor garage first, then its neighbours; at most one per stand offset, so items can't
    // overflow.
    for (const std::int32_t g : hangar_stand_garages(s)) {
        // A reference into the cache, so the lookup below is kept for later draws. A build that
        // changes keeps its old model here until the pointer is set back to null.
        const SceneFighter*& model = s.stand_models[std::size_t(g)];
        if (model == nullptr) {
            ResolvedBuild build;
            build_resolve(build, garages.owned, garages.builds[std::size_t(g)]);
            model = model_stand_machine_for_build(ui, stand, build, false);
        }
        // No model came back: the garage is left out, count stays put so the items remain packed,
        // and the lookup is tried again on the next draw.
        if (model == nullptr)
            continue;
        StandDrawItem& item = items[std::size_t(count++)];
        item.machine = model;
        // hangar_stand_pose also writes machine_angle, so it has to run before the yaw is read
        // below.
        item.x = place[0] + hangar_stand_pose(s, g);
        item.y = place[1];
        item.z = place[2];
        item.yaw = s.machine_angle[std::size_t(g)];
    }
    model_stand_draw_items(ui, stand, items.data(), count);
}

// Draws the tab row, then the lit tabs over it, and rebuilds list_rects from the tabs' current x
// so that the rectangles follow the tabs while they slide.
void hd_tab_rows_draw(Ui& ui, HangarScreen& s, bool pulse)
{
    ui_draw_slide_row(ui, s.tabs, HangarScreen::kGarages, kHdTabSlideTicks, 258, kHdTabY,
                      kHdTabTargets.data(), kHdTabTextures.data());
    // The rail hangs off the last tab, so it moves in together with the row.
    const float last = float(s.tabs.x[HangarScreen::kGarages - 1]);
    hd_sprite_at(ui, kHdTabRail, last - 353.0f, 358.0f, 2);
    hd_sprite_at(ui, kHdTabRailEnd, last - 7.0f, 384.0f, 3);
    for (std::int32_t k = 0; k < HangarScreen::kGarages; ++k) {
        SpriteRect r =
            ui_sprite_rect(ui, kHdFirstTab + 2 * k, false, float(s.tabs.x[std::size_t(k)]), float(kHdTabY));
        // The rectangle is made narrower than the sprite: 4 off each side and 1 off the bottom.
        r.x0 += 4.0f;
        r.x1 -= 4.0f;
        r.y1 -= 1.0f;
        s.list_rects[std::size_t(k)] = r;
    }
    SpriteRect exit = ui_sprite_rect(ui, kHdExitTab, false, kHdExitTabX, kHdExitTabY);
    exit.x0 += 3.0f;
    exit.x1 -= 4.0f;
    exit.y1 -= 1.0f;
    s.list_rects[HangarScreen::kExitCard] = exit;

    const std::int32_t sel = s.selected_garage;
    // The selected garage's tab is lit first and the cursor's after it, so with both on one garage
    // the two are drawn there. A selection out of range lights nothing.
    if (sel >= 0 && sel < HangarScreen::kGarages)
        hd_sprite_at(ui, kHdFirstLitTab + 2 * sel, float(s.tabs.x[std::size_t(sel)]), float(kHdTabY), 260,
                     kHdPlayersColour);
    // The exit tab has no separate lit texture: it is drawn again in the cursor colour and has the
    // pulse flag regardless of the pulse argument, unlike the garage tabs.
    if (s.cursor == HangarScreen::kExitCard)
        hd_sprite_at(ui, kHdExitTab, kHdExitTabX, kHdExitTabY, 261, kHdCursorColour, kSpritePulseHigh);
    else if (s.cursor >= 0 && s.cursor < HangarScreen::kGarages)
        hd_sprite_at(ui, kHdFirstLitTab + 2 * s.cursor, float(s.tabs.x[std::size_t(s.cursor)]),
                     float(kHdTabY), 261, kHdCursorColour, pulse ? kSpritePulseHigh : 0u);
}

// Stretches a bar texture to the wanted height from y 95: a texture 100 high drawn at 319 gets a
// vertical scale of 3.19. A height of zero or less returns early, which also keeps the division
// valid.
void hd_bar_draw(Ui& ui, std::int32_t texture, float x, float height)
{
    const std::int32_t h = ui_texture_height(ui, texture);
    if (h <= 0)
        return;
    TextureAt at;
    at.texture = texture;
    at.x = x;
    at.y = 95.0f;
    at.blend = 257;
    ui_draw_texture_at(ui, 1.0f, height / float(h), at);
}

// One layout table holds several groups of rows, each ended by a row with a negative sprite.
// Copies the group starting at first; a start past the end gives an empty list.
std::vector<LayoutSprite> hd_rows_from(const LayoutTable& table, std::size_t first)
{
    std::vector<LayoutSprite> rows;
    for (std::size_t i = first; i < table.sprites.size() && table.sprites[i].sprite >= 0; ++i)
        rows.push_back(table.sprites[i]);
    return rows;
}

// A missing table or a row past its end draws nothing.
void hd_lit_row_draw(Ui& ui, const LayoutTable* table, std::size_t row)
{
    if (table != nullptr && row < table->sprites.size())
        ui_draw_layout_sprite(ui, table->sprites[row]);
}

} // namespace

std::vector<std::int32_t> hangar_stand_garages(const HangarScreen& s)
{
    std::vector<std::int32_t> out;
    for (const std::int32_t offset : kHdStandOffsets) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // eleven cards, cursor 0 and offset -1 give -1, then 10.
        const std::int32_t g =
            ((s.cursor + offset) % HangarScreen::kCards + HangarScreen::kCards) % HangarScreen::kCards;
        // The exit card and garages without a machine are dropped, not replaced by the next one
        // along, so fewer machines may stand there.
        if (g >= HangarScreen::kGarages || (s.marks[std::size_t(g)] & (kGarageNotOwned | kGarageEmpty)) != 0)
            continue;
        out.push_back(g);
    }
    return out;
}

// Returns the machine's x offset on the stand and updates its angle and spin. p is the card's
// distance from rest in cards: a right neighbour at rest has p = 1, so offset 7 and angle 0.8; a
// left one has -7 and 0.
float hangar_stand_pose(HangarScreen& s, std::int32_t garage)
{
    if (garage < 0 || garage >= HangarScreen::kGarages)
        return 0.0f;
    const float p = (s.card_x[std::size_t(garage)] - kHdRestX) * kHdCardStep;
    float& angle = s.machine_angle[std::size_t(garage)];
    float& spin = s.machine_spin[std::size_t(garage)];
    if (garage == s.cursor) {
        // Zero spin means the garage has just come under the cursor, so the angle is set once.
        // Later draws leave it alone, which lets a turn made elsewhere build up.
        if (spin == 0.0f)
            angle = 0.4f;
        spin = 0.25f;
    } else {
        angle = (1.0f + p) * 0.4f;
        spin = 0.0f;
    }
    return 7.0f * p;
}

void hangar_screen_draw(FrontEnd& front_end, Ui& ui, HangarScreen& s, bool pulse)
{
    // Must come first, since the cards, the exit card and the stand all read card_x. The slide
    // therefore advances one step per draw, and a second draw in a frame would move it twice.
    hangar_cards_slide(s, ui.cadence);
    hd_sprite_at(ui, kHdBackdrop, 0.0f, 0.0f, 1, 0xFFFFFFFFu);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 258);
        ui_draw_money_box(ui, *front_end.world, 258);
    }
    for (std::int32_t k = 0; k < HangarScreen::kGarages; ++k)
        hd_garage_card_draw(front_end, ui, s, k);
    // The exit card's picture depends on the state the screen was entered from.
    const std::int32_t exit_card = s.caller_state == state_number(StateId::kAreaSelect)
                                       ? kHdExitCardAreaSelect
                                   : s.caller_state == state_number(StateId::kKeepSv) ? kHdExitCardKeep
                                                                                      : kHdExitCardOther;
    hd_sprite_at(ui, exit_card, s.card_x[HangarScreen::kExitCard], kHdCardY, 258);
    hd_stand_draw(front_end, ui, s);
    if (front_end.world != nullptr && s.selected_garage >= 0 && s.selected_garage < HangarScreen::kGarages)
        ui_draw_slide_banner(ui, front_end.world->garages.builds[std::size_t(s.selected_garage)].name,
                             s.list_ready_tick, kHdBannerY, 259);
    hd_tab_rows_draw(ui, s, pulse);
    hd_bar_draw(ui, kHdLeftBar, 0.0f, 319.0f);
    hd_bar_draw(ui, kHdRightBar, 488.0f, 281.0f);
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

// Draws the panel for the cursor's garage, with its own rows when the caller is kKeepSv.
// panel_rects is refilled only once the pop-in is over; until then it holds the earlier values.
void hangar_garage_card_draw(Ui& ui, HangarScreen& s)
{
    const bool keep = s.caller_state == state_number(StateId::kKeepSv);
    const std::int32_t texture = s.panel_timer.sprite;
    const float top = keep ? 182.0f : 157.0f;
    // The pop-in takes a centre, so half the texture's size is added to the panel's left and top
    // edges.
    const std::int32_t cx = 255 + ui_texture_width(ui, texture) / 2;
    const std::int32_t cy = std::int32_t(top) + ui_texture_height(ui, texture) / 2;
    if (ui_draw_pop_in(ui, s.panel_timer, cx, cy, 260))
        return;
    const LayoutTable* items = ui_find_table(ui, kHangarDrawLayout, "hangar_garage_card_sprites");
    if (keep) {
        if (items != nullptr) {
            ui_draw_layout_sprites(ui, hd_rows_from(*items, kHdKeepPanelRow));
            // Table rows 6 to 8 fill panel_rects 0 to 2; the lit row comes from the second table,
            // which starts at 0.
            for (std::size_t i = 0; i < 3 && kHdKeepPanelRow + i < items->sprites.size(); ++i) {
                const LayoutSprite& row = items->sprites[kHdKeepPanelRow + i];
                s.panel_rects[i] =
                    ui_sprite_rect(ui, row.sprite, (row.flags & kSpriteCentred) != 0, row.x, row.y);
            }
        }
        hd_lit_row_draw(ui, ui_find_table(ui, kHangarDrawLayout, "hangar_garage_card_sprites_2"),
                        std::size_t(std::clamp(s.panel_cursor, 0, 2)));
        return;
    }
    if (items != nullptr) {
        ui_draw_layout_sprites(ui, hd_rows_from(*items, 0));
        for (std::size_t i = 0; i < std::size_t(HangarScreen::kPanelItems) && i < items->sprites.size();
             ++i) {
            const LayoutSprite& row = items->sprites[i];
            s.panel_rects[i] =
                ui_sprite_rect(ui, row.sprite, (row.flags & kSpriteCentred) != 0, row.x, row.y);
        }
    }
    // Off the garages the mark is 0, which counts as not complete below and covers all three rows.
    const std::int32_t mark =
        s.cursor >= 0 && s.cursor < HangarScreen::kGarages ? s.marks[std::size_t(s.cursor)] : 0;
    TextureAt cover;
    cover.texture = kHdPanelCover;
    cover.x = kHdPanelCoverX;
    cover.blend = 261;
    cover.colour = 0xFFFF4040u;
    cover.alpha = 0.5f;
    // Half transparent covers dim the rows that don't apply: three for a build that isn't
    // complete, just the middle one for a complete build that isn't the selected garage.
    if ((mark & kGarageComplete) == 0) {
        for (const float y : {169.0f, 190.0f, 211.0f}) {
            cover.y = y;
            ui_draw_texture_at(ui, 1.0f, 1.0f, cover);
        }
    } else if (s.cursor != s.selected_garage) {
        cover.y = 190.0f;
        ui_draw_texture_at(ui, 1.0f, 1.0f, cover);
    }
    // Drawn after the covers, so the cursor's row shows even when dimmed: panel_cursor 2 lights
    // table row 12.
    hd_lit_row_draw(ui, items,
                    std::size_t(kHdLitRow + std::clamp(s.panel_cursor, 0, HangarScreen::kPanelItems - 1)));
}

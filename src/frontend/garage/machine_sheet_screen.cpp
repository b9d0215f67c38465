/*
 * Runs the machine sheet screen, which shows one machine on the model stand beside either its
 * figures or its weapons. Entering stores the state it was opened from; updates then pass through
 * set-up, fade in, viewing, fade out and done. Pressing back starts a fade and a countdown of the
 * same length, and when the countdown runs out the stored state decides the exit index. The page
 * number selects the sprite rows, the contents and the help box together. The front end's
 * catalogue and stand are used without a null test, so they must be set before the first update.
 */
#include "frontend/garage/machine_sheet_screen.h"

#include <cmath>
#include <span>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/machine_sheet_figures.h"
#include "frontend/menu_input.h"
#include "frontend/state_id.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/pointer/pointer_state.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_stand_update.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/stand/stand_draw.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"

namespace {

constexpr const char* kSpecLayout = "spec_gantrek";
constexpr std::int32_t kSpecState = 36;
constexpr std::int32_t kSpecTextureSets[] = {1680, 1670, 1682};
constexpr unsigned int kSpecStandPlace = 5;
constexpr SpriteRect kSpecDragRect{400.0f, 140.0f, 640.0f, 420.0f, -1};
constexpr SpriteRect kSpecFlipRect{32.0f, 180.0f, 608.0f, 400.0f, -1};
constexpr std::int32_t kSpecPageFlags = 21;
constexpr std::int32_t kSpecCuePage = 9;
constexpr std::int32_t kSpecCueBack = 8;
constexpr std::uint32_t kSpecWhite = 0xFFF0F0F0u;
constexpr std::uint32_t kSpecNotEquipColour = 0xFFFF6060u;
constexpr std::int32_t kSpecBlendBase = 257; // ui_draw_text's layers count from it
constexpr std::int32_t kSpecBoxBlend = 264;
constexpr std::int32_t kSpecNameBlend = 260;
constexpr std::int32_t kSpecNameCell = 16;
constexpr std::int32_t kSpecNameCodes = 9;
constexpr std::int32_t kSpecWeaponBlend = 264;
constexpr std::int32_t kSpecWeaponCell = 18;
constexpr std::int32_t kSpecWeaponCodes = 50;
constexpr std::int32_t kSpecWeaponX = 145;
// One y per weapon, indexed by its place in weapon_rows, which therefore may not outgrow these
// four entries.
constexpr std::int32_t kSpecWeaponY[] = {213, 261, 309, 357};
constexpr std::int32_t kSpecHelpBlend = 263;
constexpr std::int32_t kSpecClassIcons[] = {2534, 2535, 2532, 2536, 2537, 2533};
constexpr std::int32_t kSpecClassBlend = 259;
constexpr std::int32_t kSpecNumberX = 335;
constexpr std::int32_t kSpecNumberBlend = 260;
// The first rows of three runs in the "spec_sprites" table: the frame, the weapons page and the
// numbers page.
constexpr std::int32_t kSpecFrameRow = 0;
constexpr std::int32_t kSpecWeaponsRow = 6;
constexpr std::int32_t kSpecNumbersRow = 10;
constexpr std::int32_t kSpecFadeBlack = 2;
// The nine full-width characters of "Not Equip", with an ideographic space.
constexpr const char* kSpecNotEquip = "\uFF2E\uFF4F\uFF54\u3000\uFF25\uFF51\uFF55\uFF49\uFF50";

// The values follow the order in which the screen passes through them; the update treats anything
// but the first four as done.
enum SpecStep : std::int32_t { kSpecSetUp = 0, kSpecFadeIn, kSpecViewing, kSpecFadeOut, kSpecDone };

// Null when the front end's screen variant holds another screen; enter and update then do nothing.
SpecScreen* spec_screen_of(FrontEnd& front_end)
{
    return std::get_if<SpecScreen>(&front_end.screen);
}

// Takes 257 off the blend value to get the layer ui_draw_text expects, so 260 becomes layer 3 and
// 264 layer 7. One size serves for both sides of the cell.
void spec_text(Ui& ui, std::span<const std::int16_t> codes, std::int32_t x, std::int32_t y,
               std::int32_t blend, std::int32_t cell, std::uint32_t colour, std::int32_t max_codes)
{
    ui_draw_text(ui, codes, x, y, blend - kSpecBlendBase, cell, cell, colour, max_codes, 0);
}

void spec_number(Ui& ui, std::int32_t font, float value, std::int32_t y, std::int32_t digits,
                 std::int32_t decimals)
{
    const float whole = std::trunc(value);
    // Converting an infinite, not-a-number or too large float to an integer is undefined, so such
    // a value is sent as 0. For 45.25 the whole part is 45, and the untruncated value goes along
    // as a separate argument.
    const std::int64_t number = std::isfinite(whole) && std::fabs(whole) < 9e18f ? std::int64_t(whole) : 0;
    ui_draw_number_field(ui, kNumberRightEdge, number, kSpecNumberX, y, kSpecNumberBlend, value, kSpecWhite,
                         digits, decimals, 1, font);
}

void spec_draw_weapons(FrontEnd& front_end, Ui& ui)
{
    const ResolvedBuild& build = front_end.spec_machine.build;
    for (std::size_t i = 0; i < build.weapon_rows.size(); ++i) {
        // Places 0 and 1 are arm weapons and the later ones back weapons; the row number is looked
        // up under that kind.
        const std::int32_t kind = i < 2 ? kPartArmWeapon : kPartBackWeapon;
        const std::int32_t row = build.weapon_rows[i];
        const WeaponRow* weapon = row >= 0 ? catalogue_weapon(*front_end.catalogue, kind, row) : nullptr;
        if (weapon != nullptr) {
            spec_text(ui, weapon->name_glyphs, kSpecWeaponX, kSpecWeaponY[i], kSpecWeaponBlend,
                      kSpecWeaponCell, kSpecWhite, kSpecWeaponCodes);
        } else {
            // Reached both for a negative row and for a row the catalogue does not have.
            const std::vector<std::int16_t> codes = ui_text_codes(ui, kSpecNotEquip);
            spec_text(ui, codes, kSpecWeaponX, kSpecWeaponY[i], kSpecWeaponBlend, kSpecWeaponCell,
                      kSpecNotEquipColour, kSpecWeaponCodes);
        }
    }
}

void spec_draw_numbers(FrontEnd& front_end, Ui& ui)
{
    // The figures are worked out anew on each draw, so there is no cached copy to refresh when the
    // build changes. The eight lines stand 24 apart, from y 193 to y 361.
    const SpecFigures f = spec_figures(*front_end.catalogue, front_end.spec_machine.build);
    spec_sprites_draw(ui, kSpecNumbersRow);
    spec_number(ui, 72, f.durability, 193, 6, 0);
    spec_number(ui, 104, f.speed_a, 217, 3, 3);
    spec_number(ui, 104, f.speed_b, 241, 3, 3);
    spec_number(ui, 104, f.jump, 265, 3, 3);
    spec_number(ui, 72, f.camouflage, 289, 3, 1);
    spec_number(ui, 104, f.weight, 313, 3, 3);
    spec_number(ui, 104, f.capacity, 337, 3, 3);
    spec_number(ui, 104, f.sockets, 361, 6, 0);
}

// The result becomes the front end's exit_index once the fade-out is over. A caller not listed
// here, the unset -1 included, gives 2.
std::int32_t spec_exit_for(std::int32_t caller)
{
    switch (StateId(caller)) {
    case StateId::kHangar:
        return 0;
    case StateId::kAssemble:
        return 1;
    case StateId::kWildMachines:
        return 3;
    case StateId::kKeepSv:
        return 4;
    default:
        return 2;
    }
}

// Page 1 uses box 1 and any other page box 0; spec_screen_draw picks its box by the same rule, so
// change both together.
void spec_set_help(Ui& ui, SpecScreen& s, std::int32_t page)
{
    ui_help_line(ui, s.help[page == 1 ? 1 : 0], spec_help_text(ui, page));
}

void spec_view(FrontEnd& front_end, Ui& ui, SpecScreen& s)
{
    // Kept for the comparison below: a menu move and a click in one update can cancel out, 0 to 1
    // and back to 0, and the help line is then left as it is.
    const std::int32_t before = s.page;
    const std::int32_t moved = ui_menu_move(ui, &s.page, 0, 2, kSpecPageFlags, 0, kSpecCuePage);
    const bool clicked = ui.pointer.clicked && ui_pointer_in(ui.pointer, kSpecFlipRect);
    // The wheel flips the page only if ui_menu_move reported no move, so that a flip does not undo
    // a move just made. A click in the rectangle flips it in either case.
    if (clicked || (ui.pointer.wheel != 0 && moved == 0)) {
        s.page = s.page == 0 ? 1 : 0;
        ui_play_sound(ui, 0, kSpecCuePage);
        ui_restart_pulse(ui);
    }
    if (s.page != before)
        spec_set_help(ui, s, s.page);
    spec_screen_draw(front_end, ui, s);
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kSpecCueBack);
        // The countdown gets the same length as the fade, so the exit is not chosen before the
        // fade has run. At a cadence of 60 both are 30.
        s.countdown = ui.cadence / 2;
        ui_begin_fade(ui, 0, float(ui.cadence / 2));
        s.step = kSpecFadeOut;
    }
}

} // namespace

void spec_sprites_draw(Ui& ui, std::int32_t first)
{
    const LayoutTable* table = ui_find_table(ui, kSpecLayout, "spec_sprites");
    if (table == nullptr || first < 0)
        return;
    for (std::size_t i = std::size_t(first); i < table->sprites.size(); ++i) {
        // A copy, so that the fixed places set below do not alter the layout table itself.
        LayoutSprite row = table->sprites[i];
        // A negative sprite closes the run; without this stop, drawing the frame from row 0 would
        // run on into the rows of the two pages.
        if (row.sprite < 0)
            break;
        if (i == 3) {
            row.x = 51.0f;
            row.y = 104.0f;
        } else if (i == std::size_t(kSpecWeaponsRow) || i == std::size_t(kSpecNumbersRow)) {
            row.x = 76.0f;
            row.y = 184.0f;
        }
        ui_draw_layout_sprite(ui, row);
    }
}

std::string spec_help_text(Ui& ui, std::int32_t page)
{
    const std::vector<std::string> text =
        ui_table_strings(ui, kSpecLayout, page == 1 ? "spec_gantrek_help_page2" : "spec_gantrek_help", 0, 1);
    // A layout without the table yields no strings, so the first one is taken only after this
    // test.
    return text.empty() ? std::string() : text[0];
}

void spec_screen_draw(FrontEnd& front_end, Ui& ui, SpecScreen& s)
{
    const ResolvedBuild& build = front_end.spec_machine.build;
    // The day and money boxes need the world; without one the rest of the sheet is still drawn.
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kSpecBoxBlend);
        ui_draw_money_box(ui, *front_end.world, kSpecBoxBlend);
    }
    spec_sprites_draw(ui, kSpecFrameRow);

    const std::vector<std::int16_t> name = codes_from_field(front_end.spec_machine.name, kSpecNameCodes);
    spec_text(ui, name, 167, 133, kSpecNameBlend, kSpecNameCell, kSpecWhite, kSpecNameCodes);
    const ChipRow* chip = build.chip >= 0 ? catalogue_chip(*front_end.catalogue, build.chip) : nullptr;
    // A sheet chip name that begins with the end code is empty, and the catalogue's name for the
    // chip takes its place. With no chip row either, the other branch draws the empty name.
    if (front_end.spec_machine.chip_name[0] == kGlyphEnd && chip != nullptr) {
        const std::vector<std::int16_t> own = codes_from_field(chip->name_glyphs, kSpecNameCodes);
        spec_text(ui, own, 167, 161, kSpecNameBlend, kSpecNameCell, kSpecWhite, kSpecNameCodes);
    } else {
        const std::vector<std::int16_t> chip_name =
            codes_from_field(front_end.spec_machine.chip_name, kSpecNameCodes);
        spec_text(ui, chip_name, 167, 161, kSpecNameBlend, kSpecNameCell, kSpecWhite, kSpecNameCodes);
    }

    if (const BodyRow* body = build.body >= 0 ? catalogue_body(*front_end.catalogue, build.body) : nullptr) {
        // The class comes from table data, so it is checked against the icon array before
        // indexing; a class outside 0..5 shows no icon.
        if (body->body_class >= 0 && body->body_class < std::int32_t(std::size(kSpecClassIcons)))
            ui_draw_sprite_at(ui, kSpecClassIcons[body->body_class], kSpecClassBlend, 0xFFFFFFFFu, 0, 308.0f,
                              117.0f, 1.0f);
    }

    ui_draw_text_box(ui, s.help[s.page == 1 ? 1 : 0], kSpecWhite, kSpecHelpBlend);
    model_stand_draw(ui, *front_end.stand);
    ui_draw_icon_plate(ui, 281, 380, 258, 3134, 19);
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);

    if (s.page == 1) {
        spec_sprites_draw(ui, kSpecWeaponsRow);
        spec_draw_weapons(front_end, ui);
    } else {
        spec_draw_numbers(front_end, ui);
    }
}

// previous_state is copied on entry because the exit is chosen much later, at the end of the
// fade-out.
void spec_screen_enter(FrontEnd& front_end, Ui&)
{
    if (SpecScreen* s = spec_screen_of(front_end))
        s->caller_state = front_end.previous_state;
}

void spec_screen_update(FrontEnd& front_end, Ui& ui)
{
    SpecScreen* found = spec_screen_of(front_end);
    if (found == nullptr)
        return;
    SpecScreen& s = *found;
    // Set-up takes one whole update and draws nothing; the first picture comes with the next
    // update, after the textures, help lines and stand have been set.
    if (s.step == kSpecSetUp) {
        for (const std::int32_t set : kSpecTextureSets)
            ui_use_texture_set(ui, set, -1);
        ui_timeline_start(ui, s.list, "level_meter_a");
        // Both boxes are filled now, so each page has its help line before it is first shown.
        spec_set_help(ui, s, 0);
        spec_set_help(ui, s, 1);
        read_model_viewer_layout(ui, *front_end.stand, kSpecStandPlace);
        model_stand_set_drag_rect(*front_end.stand, kSpecDragRect);
        model_stand_set_build(*front_end.stand, front_end.spec_machine.build);
        s.page = 0;
        front_end_play_state_music(front_end, ui, kSpecState);
        // At a cadence of 60 the countdown starts at 30 and falls below 0 on the 31st fade-in
        // update.
        s.countdown = ui.cadence / 2;
        ui_fade_second_half(ui, float(ui.cadence / 2));
        s.step = kSpecFadeIn;
        return;
    }
    // Runs in each step after set-up, so the stand is also updated while the screen fades.
    model_stand_update(ui, *front_end.stand);
    switch (s.step) {
    case kSpecFadeIn:
        spec_screen_draw(front_end, ui, s);
        if (--s.countdown < 0) {
            // The song caption is started only after the fade in, and input is first read on the
            // following update.
            ui_show_menu_song(ui, s.song);
            s.step = kSpecViewing;
        }
        break;
    case kSpecViewing:
        spec_view(front_end, ui, s);
        break;
    case kSpecFadeOut:
        spec_screen_draw(front_end, ui, s);
        if (--s.countdown < 0) {
            ui_stop_music(ui);
            // Set once, as the step moves on to done in the same update.
            front_end.exit_index = spec_exit_for(s.caller_state);
            s.step = kSpecDone;
        }
        break;
    // Done keeps drawing, so there is still a picture in any update that follows the choice of
    // exit.
    default:
        spec_screen_draw(front_end, ui, s);
        break;
    }
}

// Stops the music here too, which covers a leave before the fade-out has ended. The stand belongs
// to the front end and not to this screen, so it is reset rather than left holding this machine.
void spec_screen_leave(FrontEnd& front_end, Ui& ui)
{
    ui_stop_music(ui);
    model_stand_reset(*front_end.stand);
    ui.clear_colour = 0xFF000000u;
}

/*
 * Runs the used machine part of the shop: the list of machines on offer, the submenu for a chosen
 * machine and the choice of the garage it goes into. wild_machines_used_list_fill has to run
 * first, since it builds s.used_list and resets the cursor. The three update functions then pass
 * control to one another by writing s.step, and all of them go by s.used_cursor, whose value one
 * past the last machine stands for the leave row. Once input is open, an update moves its cursor,
 * refreshes the help line and the stand, draws, and then reads accept and back.
 */
#include <algorithm>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/menu_input.h"
#include "frontend/shops/owned_chip_name.h"
#include "frontend/shops/wild_machines_screen.h"
#include "frontend/shops/wild_machines_tables.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/stand/model_stand_state.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_feedback.h"
#include "world/world.h"

namespace {

constexpr int kWuFlags = 0x17;
constexpr std::int32_t kWuGarages = 10;
constexpr std::int32_t kWuSpecItem = 0;
constexpr std::int32_t kWuBuyItem = 1;
constexpr std::int32_t kWuBackItem = 2;
constexpr std::int32_t kWuSubmenuItems = 3;
constexpr std::int32_t kWuPlaceNumbers = 14;
constexpr std::int32_t kWuStartOffset = 1220;
constexpr std::int32_t kWuStartStep = 60;
constexpr std::size_t kWuSpecNameCodes = 8;

enum wu_Cue : std::int32_t {
    kWuCueMove = 4,
    kWuCueAccept = 5,
    kWuCueBack = 8,
    kWuCueTraded = 27,
    kWuCueSlideIn = 44,
};

std::int32_t wu_count(const WildMachinesScreen& s)
{
    return std::int32_t(s.used_list.size());
}

void wu_hand_over_spec(FrontEnd& front_end, const UsedMachine& machine)
{
    SpecMachine& spec = front_end.spec_machine;
    spec.build = machine.build;
    // Both names are filled with -1 first, so nothing of an earlier machine's name stays behind. A
    // name of five codes leaves name[5] and the slots after it at -1; a name of more than eight
    // codes is cut after the eighth.
    spec.name.fill(-1);
    spec.chip_name.fill(-1);
    const std::vector<std::int16_t>& codes = machine.build.name_glyphs;
    for (std::size_t i = 0; i < kWuSpecNameCodes && i < codes.size(); ++i)
        spec.name[i] = codes[i];
}

} // namespace

// Aligns the list to its end: the leave row (row n) takes the last place and the machines sit
// directly before it. With n = 3, rows 0, 1 and 2 get last - 3, last - 2 and last - 1. When there
// are more machines than places before the last, the clamp puts the surplus first rows together on
// place 0.
std::int32_t wild_machines_used_place(std::int32_t row, std::int32_t n)
{
    const std::int32_t last = WildMachinesScreen::kUsedPlaces - 1;
    return row >= n ? last : std::clamp(last - n + row, 0, last);
}

// Gives nullptr when the cursor is on the leave row or out of range, so callers must test the
// result. The pointer goes into s.used_list and is good only until that list is filled again.
const UsedMachine* wild_machines_used_current(const WildMachinesScreen& s)
{
    return s.used_cursor >= 0 && s.used_cursor < wu_count(s) ? &s.used_list[std::size_t(s.used_cursor)]
                                                             : nullptr;
}

void wild_machines_used_list_fill(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    // Without a world the list stays empty; cursor 0 is then the leave row itself.
    s.used_list.clear();
    if (front_end.world != nullptr)
        s.used_list =
            used_machines_on_offer(*front_end.catalogue, front_end.schedule, front_end.world->story);
    const std::vector<double> places =
        ui_table_numbers(ui, kWildMachinesLayout, "wild_machines_used_places", kWuPlaceNumbers);
    for (std::int32_t p = 0; p < WildMachinesScreen::kUsedPlaces; ++p) {
        // The table holds two numbers for each place, and the first of the pair is the target x:
        // place 3 reads entry 6. A missing entry counts as 0.
        const std::size_t at = std::size_t(2 * p);
        const std::int32_t target = at < places.size() ? std::int32_t(places[at]) : 0;
        // Rows start to the left of their targets, and the first place has the longest way to go:
        // place 0 starts 1220 before its target, place 1 starts 1160 before it, place 2 1100.
        s.row_x[std::size_t(p)] = target - (kWuStartOffset - kWuStartStep * p);
    }
    s.counter = 0;
    s.used_cursor = 0;
    // -1 matches no help id, so the call below sets the line even if the same text was up before.
    s.help_id = -1;
    wild_machines_used_help_line(ui, s, kShopUsedList);
    // The stand gets the builds in list order, so its slot numbers equal used_list indexes;
    // wild_machines_stand_show_used relies on that.
    std::vector<ResolvedBuild> builds;
    for (const UsedMachine& m : s.used_list)
        builds.push_back(m.build);
    model_stand_set_slot_builds(*front_end.stand, builds.data(), std::int32_t(builds.size()));
}

// Gives each text an id of its own (0 and 1 for the list, 10 to 12 for the submenu, 20 for the
// garages) and hands the text to the help box only when that id changes. The update functions can
// therefore call it each time without starting the line over.
void wild_machines_used_help_line(Ui& ui, WildMachinesScreen& s, std::int32_t phase)
{
    std::int32_t id = -1;
    std::string text;
    if (phase == kShopUsedList) {
        const bool leave = s.used_cursor >= wu_count(s);
        id = leave ? 1 : 0;
        text = wild_machines_help_text(
            ui, leave ? "wild_machines_chip_leave_help" : "wild_machines_used_help", 0);
    } else if (phase == kShopUsedSubmenu) {
        id = 10 + s.submenu_cursor;
        text = wild_machines_help_text(ui, "D_001DCE0C", s.submenu_cursor);
    } else if (phase == kShopGarageChoice) {
        id = 20;
        text = wild_machines_help_text(ui, "wild_machines_menu_rows", 0);
    } else {
        return;
    }
    if (id == s.help_id)
        return;
    s.help_id = id;
    ui_help_line(ui, s.help, text);
}

void wild_machines_stand_show_used(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    // On the leave row no machine is meant, and -1 is passed in place of a slot.
    model_stand_highlight_slot(ui, *front_end.stand, s.used_cursor < wu_count(s) ? s.used_cursor : -1);
}

void wild_machines_used_list_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    ++s.counter;
    const std::int32_t n = wu_count(s);
    // Until the delay has run out and frame_x has reached 0, the list is shown but takes no input.
    if (s.frame_delay > 0 || s.frame_x < 0) {
        wild_machines_stand_show_used(front_end, ui, s);
        wild_machines_screen_draw(front_end, ui, s, kShopUsedList);
        return;
    }
    if (s.list_sound_played == 0) {
        s.list_sound_played = 1;
        ui_play_sound(ui, 0, kWuCueSlideIn);
    }
    const std::vector<SpriteRect> rects = wild_machines_used_rects(front_end, ui, s);
    // There are n + 1 choices, the machines and the leave row. The second way of moving is tried
    // only if the first did nothing, so one update can't move the cursor twice.
    std::int32_t moved = ui_menu_move(ui, &s.used_cursor, 0, n + 1, kWuFlags, 0, kWuCueMove, rects);
    if (moved == 0)
        moved = ui_cycle_choice(ui, s.used_cursor, 0, n + 1, true, 0, kWuCueMove);
    if (moved != 0)
        s.counter = 0;
    wild_machines_used_help_line(ui, s, kShopUsedList);
    wild_machines_stand_show_used(front_end, ui, s);
    wild_machines_screen_draw(front_end, ui, s, kShopUsedList);
    const std::size_t at = std::size_t(std::clamp(s.used_cursor, 0, n));
    if (ui_accept_pressed(ui, at < rects.size() ? &rects[at] : nullptr)) {
        ui_play_sound(ui, 0, kWuCueAccept);
        if (s.used_cursor >= n) {
            model_stand_clear_highlights(*front_end.stand);
            wild_machines_fade_to_mode(ui, s, kShopTopMenu);
            s.step = kShopToMode;
        } else {
            s.submenu_cursor = 0;
            s.step = kShopUsedSubmenu;
        }
        return;
    }
    // Back doesn't leave the list; it puts the cursor on the leave row, where accept is needed to
    // go. On that row back does nothing.
    if (ui_back_pressed(ui) && s.used_cursor < n) {
        ui_play_sound(ui, 0, kWuCueMove);
        s.used_cursor = n;
        s.counter = 0;
    }
}

void wild_machines_used_submenu_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    const std::array<SpriteRect, 3> rects = wild_machines_used_submenu_rects(ui);
    if (ui_menu_move(ui, &s.submenu_cursor, 0, kWuSubmenuItems, kWuFlags, 0, kWuCueMove, rects) == 0)
        ui_cycle_choice(ui, s.submenu_cursor, 0, kWuSubmenuItems, true, 0, kWuCueMove);
    wild_machines_used_help_line(ui, s, kShopUsedSubmenu);
    wild_machines_stand_show_used(front_end, ui, s);
    wild_machines_screen_draw(front_end, ui, s, kShopUsedSubmenu);
    const std::int32_t item = std::clamp(s.submenu_cursor, 0, kWuSubmenuItems - 1);
    if (ui_accept_pressed(ui, &rects[std::size_t(item)])) {
        ui_play_sound(ui, 0, kWuCueAccept);
        const UsedMachine* machine = wild_machines_used_current(s);
        // The null test has to stay ahead of the two uses of *machine below.
        if (item == kWuBackItem || machine == nullptr) {
            s.step = kShopUsedList;
            return;
        }
        if (item == kWuSpecItem) {
            wu_hand_over_spec(front_end, *machine);
            model_stand_clear_highlights(*front_end.stand);
            wild_machines_leave_with_exit(front_end, ui, s, 1);
            return;
        }
        // What is left is the purchase. used_machine_buy answers either with a box to show (0 or
        // above) or with the garage the choice starts on; the step set here holds for the box and
        // is replaced for the garage choice.
        s.step = kShopBoxPhase;
        static const Garages kNoGarages{};
        const Garages& garages = front_end.world != nullptr ? front_end.world->garages : kNoGarages;
        const std::int64_t money = front_end.world != nullptr ? front_end.world->story.money : 0;
        const UsedMachineBuy buy = used_machine_buy(*front_end.catalogue, garages, money, *machine);
        if (buy.box >= 0) {
            wild_machines_show_box(s, buy.box, kShopCodeUsedList);
            return;
        }
        s.garage_cursor = s.garage_prev = buy.garage;
        s.garage_slide = WildMachinesScreen::kGarageIdle;
        s.step = kShopGarageChoice;
        return;
    }
    if (ui_back_pressed(ui) && s.submenu_cursor != kWuBackItem) {
        ui_play_sound(ui, 0, kWuCueMove);
        s.submenu_cursor = kWuBackItem;
    }
}

void wild_machines_garage_choice_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    const std::array<SpriteRect, 5> rects = wild_machines_garage_rects(ui);
    // A new garage can be picked only while no slide is running; otherwise this update just
    // advances the slide. Accept and back further down are read in both cases, and garage_cursor
    // already holds the new garage during the slide.
    if (s.garage_slide == WildMachinesScreen::kGarageIdle) {
        s.garage_prev = s.garage_cursor;
        std::int32_t moved = ui_menu_move(ui, &s.garage_cursor, 0, kWuGarages, kWuFlags, 0, kWuCueMove);
        if (moved == 0)
            moved = ui_cycle_choice(ui, s.garage_cursor, 0, kWuGarages, true, 0, kWuCueMove);
        if (moved == 0 && ui.pointer.clicked) {
            // Areas 0 and 1 step back and 3 and 4 step forward; area 2, in the middle, is the one
            // accept uses.
            for (const std::int32_t r : {0, 1, 3, 4}) {
                if (!ui_pointer_inside(ui, rects[std::size_t(r)]))
                    continue;
                const std::int32_t step = r >= 3 ? 1 : -1;
                // Adding the count before the second remainder keeps the result from going
                // negative: from garage 0 a step of -1 gives (-1 + 10) % 10 = 9, and from 9 a step
                // of 1 gives 0.
                s.garage_cursor = ((s.garage_cursor + step) % kWuGarages + kWuGarages) % kWuGarages;
                ui_play_sound(ui, 0, kWuCueMove);
                ui_restart_pulse(ui);
                // The click is used up here, so later readers of the pointer in this update don't
                // see it again.
                ui.pointer.clicked = false;
                moved = step;
                break;
            }
        }
        if (moved != 0)
            s.garage_slide = 0;
    } else {
        ++s.garage_slide;
    }
    wild_machines_used_help_line(ui, s, kShopGarageChoice);
    wild_machines_stand_show_used(front_end, ui, s);
    wild_machines_screen_draw(front_end, ui, s, kShopGarageChoice);
    if (ui_accept_pressed(ui, &rects[2])) {
        s.step = kShopBoxPhase;
        const UsedMachine* machine = wild_machines_used_current(s);
        if (front_end.world == nullptr || machine == nullptr) {
            s.step = kShopUsedList;
            return;
        }
        Garages& garages = front_end.world->garages;
        // This test must come before garage_put_machine, as a refusal has to leave both the
        // garages and the money untouched.
        if (!garage_can_take_machine(*front_end.catalogue, garages, machine->build, s.garage_cursor)) {
            const bool owned = garage_owned(garages, s.garage_cursor);
            wild_machines_show_box(s, owned ? kShopBoxGarageTaken : kShopBoxGarageLocked, kShopCodeGarages);
            return;
        }
        const std::int32_t chip = garage_put_machine(garages, machine->build, s.garage_cursor);
        s.new_slot = chip;
        // A negative chip means there is no new slot to name, and the box then carries the code
        // for the list instead of the one for the question.
        if (chip >= 0)
            owned_chip_default_name(*front_end.catalogue, garages, chip);
        ui_play_sound(ui, 0, kWuCueTraded);
        add_money(front_end.world->story, -std::int64_t(machine->price));
        wild_machines_show_box(s, kShopBoxMachineBought,
                               chip >= 0 ? kShopCodeAskSelected : kShopCodeUsedList);
        return;
    }
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kWuCueBack);
        s.step = kShopUsedSubmenu;
    }
}

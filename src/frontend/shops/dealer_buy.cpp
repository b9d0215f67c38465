/*
 * Runs a purchase as a chain of per-update steps on the shared DealerScreen, each drawing the
 * frame and then choosing the next step through d.step. The check runs for one update and leaves
 * can_take and the strip state for the garage choice, which spends the money. A sale goes on
 * through the bought message, the question and the last message to the name entry, carrying
 * chosen_garage along. A refusal returns to the garage choice or the main menu.
 */
#include <algorithm>
#include <array>
#include <span>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/shops/dealer_frame.h"
#include "frontend/shops/dealer_price.h"
#include "frontend/shops/dealer_purchase.h"
#include "frontend/shops/dealer_screen.h"
#include "frontend/shops/dealer_table.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/pointer_state.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "world/world.h"

// The dealer's purchase: the room check, the garage choice, the messages and the question
// whether the new machine becomes the current one.

namespace {

constexpr int kDbGarageFlags = kCursorHorizontal | kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;
constexpr int kDbAnswerFlags = kCursorHorizontal | kCursorRepeat | kCursorLeftStick;
// The three rectangles share their edges at x 279 and 343, so the accept area fills the gap
// between the two arrows.
constexpr SpriteRect kDbPreviousGarageRect{190.0f, 205.0f, 279.0f, 262.0f};
constexpr SpriteRect kDbNextGarageRect{343.0f, 205.0f, 450.0f, 262.0f};
constexpr SpriteRect kDbGarageAcceptRect{279.0f, 210.0f, 343.0f, 258.0f};
constexpr std::uint32_t kDbHelpColour = 0xFFF2E8E8u;
constexpr std::int32_t kDbGaragePlate = 3133;

enum db_Cue : std::int32_t {
    kDbCueMove = 3,
    kDbCueStep = 4,
    kDbCueAccept = 5,
    kDbCueBack = 8,
    kDbCuePaid = 27,
};

// Takes the first non-empty string of row 0; a missing table or a row without text gives an empty
// prompt.
std::string db_garage_choice_text(Ui& ui)
{
    const LayoutTable* rows = ui_find_table(ui, kDealerLayout, "dealer_screen_rows");
    if (rows == nullptr || rows->row_texts.empty())
        return {};
    for (const std::string& text : rows->row_texts[0])
        if (!text.empty())
            return text;
    return {};
}

void db_draw_frame(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    dealer_screen_draw(front_end, ui, d, 0);
}

// kind is an index into d.boxes, so kDealerChooseGarage, which is -1, must not come here.
void db_show_message(DealerScreen& d, std::int32_t kind)
{
    d.message = kind;
    d.step = kDealerMessageStep;
}

// dealer_begin reads these three values back when the screen is entered again from the name entry.
void db_save_return(FrontEnd& front_end, const DealerScreen& d)
{
    front_end.dealer_return = {d.menu_cursor, d.plate, d.button_fade};
}

std::int32_t db_step_garage(std::int32_t garage, std::int32_t by)
{
    // The remainder is taken twice because C++ keeps the sign: with ten garages, 0 and -1 give -1,
    // then 9.
    return ((garage + by) % DealerScreen::kGarages + DealerScreen::kGarages) % DealerScreen::kGarages;
}

} // namespace

void dealer_buy_check(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    // The strip must start still, because dealer_choose_garage takes a new move only in that
    // state.
    d.strip_garage = 0;
    d.strip_shown = 0;
    d.strip_step = DealerScreen::kStripStill;
    const ResolvedBuild* machine = dealer_offer_machine(front_end, d, d.plate);
    const std::int32_t price = dealer_machine_price(front_end, d, d.plate);
    const DealerBuyCheck check =
        front_end.world != nullptr
            ? dealer_buy_check_of(*front_end.catalogue, front_end.world->garages, machine, d.money, price)
            : DealerBuyCheck{{}, kDealerNoRoom};
    // Kept on the screen because the garage choice runs over many updates and buys by these flags
    // without checking the stock again.
    d.can_take = check.can_take;
    dealer_text_box(ui, d.garage_text, db_garage_choice_text(ui));
    dealer_machine_menu_draw(ui, d);
    db_draw_frame(front_end, ui, d);
    if (check.message == kDealerChooseGarage)
        d.step = kDealerChooseGarageStep;
    else
        db_show_message(d, check.message);
}

void dealer_choose_garage(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    if (d.strip_step == DealerScreen::kStripStill) {
        // The last scroll has ended, so the chosen garage becomes the one the next scroll starts
        // from.
        d.strip_shown = d.strip_garage;
        std::int32_t moved =
            ui_menu_move(ui, &d.strip_garage, 0, DealerScreen::kGarages, kDbGarageFlags, 0, kDbCueStep);
        // Asked only when the first call moved nothing, so at most one of the two changes the
        // garage in an update.
        if (moved == 0)
            moved = ui_cycle_choice(ui, d.strip_garage, 0, DealerScreen::kGarages, true, 0, kDbCueStep);
        if (moved != 0) {
            d.strip_step = 0;
        } else if (ui.pointer.clicked && (ui_pointer_in(ui.pointer, kDbPreviousGarageRect) ||
                                          ui_pointer_in(ui.pointer, kDbNextGarageRect))) {
            d.strip_garage =
                db_step_garage(d.strip_garage, ui_pointer_in(ui.pointer, kDbNextGarageRect) ? 1 : -1);
            ui_play_sound(ui, 0, kDbCueStep);
            // The click is used up here, so the accept test further down does not find it still
            // set.
            ui.pointer.clicked = false;
            // As a key's move does: the highlight's pulse starts again.
            ui_restart_pulse(ui);
            d.strip_step = 0;
        }
    } else {
        ++d.strip_step;
    }
    db_draw_frame(front_end, ui, d);
    dealer_garage_labels_draw(front_end, ui, d, 1);
    ui_draw_icon_plate(ui, 336, 263, 261, kDbGaragePlate, 23);
    ui_draw_text_box(ui, d.garage_text, kDbHelpColour, 257);
    // Accepting does not wait for the scroll: strip_garage already holds the target while the
    // labels are still moving.
    if (ui_accept_pressed(ui, &kDbGarageAcceptRect)) {
        ui_play_sound(ui, 0, kDbCueAccept);
        const ResolvedBuild* machine = dealer_offer_machine(front_end, d, d.plate);
        if (front_end.world == nullptr || machine == nullptr) {
            db_show_message(d, kDealerGarageLocked);
            return;
        }
        DealerBuyCheck check;
        // Only can_take is carried over, as dealer_buy_into does not read the check's message.
        check.can_take = d.can_take;
        const std::int32_t price = dealer_machine_price(front_end, d, d.plate);
        const std::int32_t kind = dealer_buy_into(*front_end.catalogue, front_end.world->garages, d.money,
                                                  check, *machine, price, d.strip_garage);
        if (kind == kDealerBought) {
            // dealer_buy_into lowered d.money, the screen's own copy; the world's money changes
            // only with this line.
            front_end.world->story.money = d.money;
            ui_play_sound(ui, 0, kDbCuePaid);
            d.chosen_garage = d.strip_garage;
        }
        db_show_message(d, kind);
    } else if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kDbCueBack);
        d.step = kDealerMachineMenu;
    }
}

void dealer_message(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    const std::int32_t kind = std::clamp(d.message, 0, DealerScreen::kBoxes - 1);
    // Kinds 3 and up follow the garage choice, so the strip stays visible behind them; the first
    // three refusals come straight from the check.
    if (kind > kDealerShortOfMoney)
        dealer_garage_labels_draw(front_end, ui, d, 0);
    db_draw_frame(front_end, ui, d);
    TextBlock& box = d.boxes[std::size_t(kind)];
    ui_draw_text_block_confirm(ui, box);
    if (!ui_accept_pressed(ui, nullptr))
        return;
    ui_play_sound(ui, 0, kDbCueAccept);
    ui_hide_text_block(box);
    switch (kind) {
    case kDealerGarageFull:
    case kDealerGarageLocked:
        // The strip and can_take are left as they were, so the player goes on from the refused
        // garage.
        d.step = kDealerChooseGarageStep;
        break;
    case kDealerBought:
        d.message = kDealerAskCurrent;
        // Answer 1 leaves the current machine alone, so accepting at once changes nothing.
        d.answer = 1;
        d.step = kDealerQuestion;
        break;
    case kDealerBeforeName: {
        // Must come before the leave, since the screen's state is reset when it is entered again.
        db_save_return(front_end, d);
        const std::int32_t g = d.chosen_garage;
        // The build's chip is an index into the owned parts, not a catalogue row, hence the test
        // against kOwnedPartSlotCount below.
        const std::int32_t chip = front_end.world != nullptr && g >= 0 && g < DealerScreen::kGarages
                                      ? front_end.world->garages.builds[std::size_t(g)].chip
                                      : -1;
        if (chip < 0 || chip >= kOwnedPartSlotCount) {
            d.step = kDealerMainMenu;
            break;
        }
        front_end_name_target(front_end, 2, front_end.world->garages.owned[std::size_t(chip)].name);
        dealer_begin_leave(front_end, ui, d, 2);
        break;
    }
    case kDealerMadeCurrent:
        // d.step stays at the message step, so the next update shows the next box.
        d.message = kDealerBeforeName;
        break;
    default:
        d.step = kDealerMainMenu;
        break;
    }
}

void dealer_question(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    TextBlock& box = d.boxes[kDealerAskCurrent];
    std::array<SpriteRect, 2> rects{};
    // The choices have rectangles only once the box is done; until then the pointer is given
    // nothing to hit.
    if (box.done)
        ui_text_block_choice_rects(ui, box, rects);
    ui_menu_move(ui, &d.answer, 0, 2, kDbAnswerFlags, 0, kDbCueStep,
                 box.done ? std::span<const SpriteRect>(rects) : std::span<const SpriteRect>());
    dealer_garage_labels_draw(front_end, ui, d, 0);
    db_draw_frame(front_end, ui, d);
    ui_draw_text_block_choice(ui, box, d.answer == 1);
    const bool accepted =
        ui_accept_pressed(ui, box.done ? &rects[std::size_t(std::clamp(d.answer, 0, 1))] : nullptr);
    if (accepted) {
        ui_play_sound(ui, 0, kDbCueAccept);
        ui_hide_text_block(box);
        // Answer 0 selects the new garage and shows one more message. Both ways end at
        // kDealerBeforeName, as kDealerMadeCurrent turns into it.
        if (d.answer == 0 && front_end.world != nullptr) {
            front_end.world->garages.selected = d.chosen_garage;
            db_show_message(d, kDealerMadeCurrent);
        } else {
            db_show_message(d, kDealerBeforeName);
        }
    } else if (ui_back_pressed(ui) && d.answer != 1) {
        d.answer = 1;
        ui_play_sound(ui, 0, kDbCueMove);
    }
}

// Result 0 goes through the farewell, which starts its own fade when its count runs out; other
// results fade at once. ds_step_leaving later hands the result on as the exit index.
void dealer_begin_leave(FrontEnd& front_end, Ui& ui, DealerScreen& d, std::int32_t result)
{
    (void)front_end;
    d.result = result;
    if (result == 0) {
        // The farewell counts up from here, and the greeting uses the same counter.
        d.frame_count = 0;
        d.step = kDealerFarewell;
        return;
    }
    d.countdown = ui_cadence_span(ui.cadence, 0.5);
    ui_begin_fade(ui, 0, float(d.countdown));
    d.step = kDealerLeaving;
}

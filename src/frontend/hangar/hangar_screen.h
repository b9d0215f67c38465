#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/screen_head.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"
#include "ui/widgets/pop_timer.h"
#include "ui/widgets/slide_row.h"

struct FrontEnd;
struct SceneFighter;
struct Garages;
struct StoryProgress;
struct Ui;

// The hangar (state 14): ten garage cards and the exit card sliding under the machines on the
// stand, the panel of the chosen garage's machine and the unlock question.
struct HangarScreen : ScreenHead {
    static constexpr std::int32_t kCards = 11; // ten garages, then the exit card
    static constexpr std::int32_t kExitCard = 10;
    static constexpr std::int32_t kGarages = 10;
    static constexpr std::int32_t kBoxes = 8;
    static constexpr std::int32_t kPanelItems = 5;

    std::int32_t caller_state = -1; // replaced by the origin on the way back from a sub-screen
    std::int32_t countdown = 0;     // updates left in the fade-in or fade-out
    std::int32_t cursor = 0;
    std::int32_t previous_cursor = 0;
    std::int32_t panel_cursor = 0; // machine panel 0..4, keep panel 0..2, unlock question 0 yes 1 no
    SlideRow tabs;                 // the garage tabs sliding in
    std::int32_t list_ready_tick = -1;
    std::int32_t pending_exit = -1;
    std::array<std::int32_t, kGarages> marks{};
    bool marks_valid = false;
    std::array<std::int32_t, kGarages> machine_class{};
    std::int32_t slide_counter = 8; // updates since the last cursor change
    std::array<float, kCards> card_x{};
    float slide_offset = 0.0f;         // where the cursor card stood from its rest x when the cursor changed
    std::int32_t selected_garage = -1; // the player's machine, written back on leave
    std::array<TickerBox, kCards> help_lines;
    PopTimer panel_timer;
    std::array<TextBlock, kBoxes> boxes;
    std::int32_t message = -1;
    std::int32_t step_after_message = 0;
    std::array<SpriteRect, kCards> list_rects{};
    std::array<SpriteRect, kPanelItems> panel_rects{};
    // The stand's machine of each garage, pointing into the stand's cache; null until loaded.
    std::array<const SceneFighter*, kGarages> stand_models{};
    std::array<float, kGarages> machine_angle{}; // radians
    std::array<float, kGarages> machine_spin{};  // degrees an update
};

// What a locked garage costs, and the message boxes its purchase answers with.
inline constexpr std::int32_t kHangarGaragePrice = 10000;
inline constexpr std::int32_t kHangarBoughtMessage = 3;
inline constexpr std::int32_t kHangarNoMoneyMessage = 4;

// Help line modes: the card list, the panel of a complete and of an incomplete machine, the
// unlock question and the keep panel.
enum HangarHelpMode : std::int32_t {
    kHangarHelpList = 0,
    kHangarHelpComplete,
    kHangarHelpIncomplete,
    kHangarHelpUnlock,
    kHangarHelpKeep,
};

void hangar_enter(FrontEnd& front_end, Ui& ui);
void hangar_screen_update(FrontEnd& front_end, Ui& ui);
void hangar_leave(FrontEnd& front_end, Ui& ui);
// Everything but the panel and the messages; pulse makes the cursor tab pulse.
void hangar_screen_draw(FrontEnd& front_end, Ui& ui, HangarScreen& screen, bool pulse);
// The machine panel (or the keep panel) popping in, and its pointer rectangles.
void hangar_garage_card_draw(Ui& ui, HangarScreen& screen);

// The garages whose machines stand on the stand: the cursor garage, then its neighbours one
// and two cards away on either side, leaving out the exit card and locked or empty garages.
std::vector<std::int32_t> hangar_stand_garages(const HangarScreen& screen);
// Garage n's machine follows its card: the cursor's turns on from 0.4 by 0.25 degrees an
// update, a neighbour stands still at (1 + p) x 0.4 for p cards off the rest place. Its x
// offset on the stand, 7 p.
float hangar_stand_pose(HangarScreen& screen, std::int32_t garage);

// Updates a card slide needs to complete: 8 x (60 / cadence).
std::int32_t hangar_slide_limit(std::int32_t cadence);
// The cursor card's x less its rest x of 149; beyond -1345..1345 one whole turn of the eleven
// cards (2959) brings it back.
float hangar_slide_offset(const HangarScreen& screen);
// One update of the slide: the counter runs on to its limit and every card takes its place
// 269 apart from the cursor card, which slides from its offset to 149.
void hangar_cards_slide(HangarScreen& screen, std::int32_t cadence);
// A new cursor card starts its slide from where it stands.
void hangar_cursor_set(HangarScreen& screen, std::int32_t cursor);
// Help line item from row base(mode) + item of "hangar_list_lines"; the exit card's line of the
// list comes from the messages when the hangar was opened from the area select or keep_sv.
void hangar_help_line_set(Ui& ui, HangarScreen& screen, std::int32_t mode, std::int32_t item);
// The machine sheet's machine from garage n (0..9): its build resolved through the owned parts,
// its name and the name kept with its chip (none without one). Other garages change nothing.
void hangar_spec_machine_set(FrontEnd& front_end, std::int32_t garage);
// Buys garage n (0..9) when the money is at least the price: the money less the price and the
// garage opened, message 3; otherwise nothing changes, message 4. -1 for another garage.
std::int32_t hangar_buy_garage(StoryProgress& story, Garages& garages, std::int32_t garage);

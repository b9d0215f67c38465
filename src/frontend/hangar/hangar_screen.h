#pragma once

#include <array>
#include <cstdint>

#include "frontend/screen_head.h"
#include "ui/ticker_box.h"

struct FrontEnd;
struct Garages;
struct StoryProgress;
struct Ui;

// The hangar (state 14): ten garage cards and the exit card sliding under the machines on the
// stand. These are its card row and help lines.
struct HangarScreen : ScreenHead {
    static constexpr std::int32_t kCards = 11; // ten garages, then the exit card
    static constexpr std::int32_t kExitCard = 10;

    std::int32_t caller_state = -1;
    std::int32_t cursor = 0;
    std::int32_t previous_cursor = 0;
    std::int32_t slide_counter = 8; // updates since the last cursor change
    std::array<float, kCards> card_x{};
    float slide_offset = 0.0f; // where the cursor card stood from its rest x when the cursor changed
    std::array<TickerBox, kCards> help_lines;
};

// Help line modes: the card list, the panel of a complete and of an incomplete machine, the
// unlock question and the keep panel.
// What a locked garage costs, and the message boxes its purchase answers with.
inline constexpr std::int32_t kHangarGaragePrice = 10000;
inline constexpr std::int32_t kHangarBoughtMessage = 3;
inline constexpr std::int32_t kHangarNoMoneyMessage = 4;

enum HangarHelpMode : std::int32_t {
    kHangarHelpList = 0,
    kHangarHelpComplete,
    kHangarHelpIncomplete,
    kHangarHelpUnlock,
    kHangarHelpKeep,
};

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

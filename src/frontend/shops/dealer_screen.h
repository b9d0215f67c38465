#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/screen_head.h"
#include "story/talk_player.h"
#include "story/talk_script.h"
#include "tables/resolved_build.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// A menu button of the dealer: its picture and the one drawn over it when it has the cursor.
struct DealerButton {
    std::int32_t highlight_texture = -1;
    std::int32_t texture = -1;
};

// What the dealer keeps across its trips to the machine sheet and the name entry.
struct DealerReturn {
    std::int32_t cursor = 0;
    std::int32_t offer = -1;
    float crossfade = 1.0f;
};

// The dealer's steps.
enum DealerStep : std::int32_t {
    kDealerBegin = 0,
    kDealerArrival,
    kDealerGreeting,
    kDealerMainMenu,
    kDealerBeforeTalk,
    kDealerTalk,
    kDealerMachineMenu,
    kDealerBuyCheck,
    kDealerChooseGarageStep,
    kDealerMessageStep,
    kDealerQuestion,
    kDealerFarewell,
    kDealerLeaving,
    kDealerDone,
};

// The dealer (state 34), which sells whole ready-made machines; its frame draws from these
// fields, its update moves them. The state it came from is the head's return_state.
struct DealerScreen : ScreenHead {
    static constexpr std::int32_t kOffers = 3;
    static constexpr std::int32_t kButtons = 5;
    static constexpr std::int32_t kLogoTrail = 15;
    static constexpr std::int32_t kStripStill = 8;
    static constexpr std::int32_t kGarages = 10;
    static constexpr std::int32_t kMachineItems = 3;
    static constexpr std::int32_t kBoxes = 9;

    std::int32_t countdown = 0;                                   // updates left in a timed step
    std::int32_t dealer = 0;                                      // which of the three dealers, 0..2
    std::int32_t plate = -1;                                      // the offer shown, 0..2; -1 none
    std::array<std::int32_t, kOffers> machines{-1, -1, -1};       // ready-made machine ids on offer
    std::array<std::int32_t, kOffers> offer_textures{-1, -1, -1}; // their display pictures
    std::int32_t menu_cursor = 1;                                 // 0 talk, 1..3 the offers, 4 leave
    std::int32_t previous_menu_cursor = 1;                        // the cursor before the last change
    std::int32_t cursor_at_start = 0;                             // the cursor as the update began
    std::array<DealerButton, kButtons> buttons{};
    std::int32_t machine_menu_cursor = 0; // 0 specification, 1 buy, 2 back
    std::int32_t money = 0;               // shown, lowered by a purchase
    std::int32_t result = 0;              // the exit index to leave with
    std::int32_t frame_count = 0;
    std::int32_t pause = 0;
    // The garage strip: the garage chosen, the one shown and the scroll step toward it.
    std::int32_t strip_garage = 0;
    std::int32_t strip_shown = 0;
    std::int32_t strip_step = kStripStill;
    float backdrop_x = 0.0f;
    std::int32_t backdrop_phase = 0;           // 0..3
    std::array<float, kLogoTrail> logo_fade{}; // newest first
    float bar_slide = 0.0f;                    // 0..1, the first of the menu's fades
    float button_slide = 0.0f;                 // 0..1, the second
    float button_fade = 0.0f;                  // 0..1, the offer pictures' crossfade
    std::int32_t pop_in = 0;
    // The purchase.
    std::int32_t message = 0; // the box shown, 0..8
    std::int32_t answer = 1;  // 0 yes, 1 no
    std::array<bool, kGarages> can_take{};
    std::int32_t chosen_garage = -1;
    // Pictures of the menu buttons.
    std::int32_t menu_button_texture = 1209;
    std::int32_t plain_button_texture = 1208;
    std::array<std::array<std::int32_t, 2>, kOffers> leg_buttons{{{-1, -1}, {-1, -1}, {-1, -1}}};
    std::array<std::int32_t, 2> machine_button_textures{1211, 1210};
    std::array<TickerBox, kButtons> menu_help;
    std::array<TickerBox, kMachineItems> machine_help;
    TickerBox garage_text;
    std::array<TextBlock, kBoxes> boxes;
    // The dealer's talk.
    TalkScript talk;
    TalkPlayer talk_player;
    bool talk_running = false;
};

void dealer_enter(FrontEnd& front_end, Ui& ui);
void dealer_update(FrontEnd& front_end, Ui& ui);
void dealer_leave(FrontEnd& front_end, Ui& ui);
void dealer_begin(FrontEnd& front_end, Ui& ui, DealerScreen& dealer);
// The machine-list row of offer 0..2; the first row for an index outside the list; null for
// another offer or an empty list.
const ResolvedBuild* dealer_offer_machine(const FrontEnd& front_end, const DealerScreen& dealer,
                                          std::int32_t offer);
// Sets up the machine menu's help lines with its cursor on the first item.
void dealer_machine_menu_help(Ui& ui, DealerScreen& dealer);
// Every dealer text goes into one box at (280, 45), clipped to (280, 45)-(622, 63).
void dealer_text_box(Ui& ui, TickerBox& box, std::string_view text);
// The first count strings of a table of the dealer's layout.
std::vector<std::string> dealer_table_strings(Ui& ui, std::string_view table, std::int32_t count);

// The purchase, steps 7 to 10.
void dealer_buy_check(FrontEnd& front_end, Ui& ui, DealerScreen& dealer);
void dealer_choose_garage(FrontEnd& front_end, Ui& ui, DealerScreen& dealer);
void dealer_message(FrontEnd& front_end, Ui& ui, DealerScreen& dealer);
void dealer_question(FrontEnd& front_end, Ui& ui, DealerScreen& dealer);
// Leaves with result: the farewell first for 0, a fade-out at once for any other.
void dealer_begin_leave(FrontEnd& front_end, Ui& ui, DealerScreen& dealer, std::int32_t result);

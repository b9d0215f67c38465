#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The club (state 8): a drum of six items leading to the jobs, the help talk, the records,
// the schedule, the name entry and back to the town map; the item chosen is the exit index.
struct ClubScreen : ScreenHead {
    static constexpr std::int32_t kItems = 6;
    static constexpr std::int32_t kTownMapItem = 5;

    std::int32_t caller_state = -1;
    std::int32_t item = 0;
    std::int32_t previous_item = 0; // the drum turns from this one
    std::int32_t turn_count = 0;    // 0..8
    std::uint8_t turning = 0;
    std::int32_t countdown = 0;
    std::array<TickerBox, kItems> labels;
    std::int32_t ready_tick = -1; // start of the garage banner's slide
};

enum ClubStep : std::int32_t {
    kClubStart = 0,
    kClubFadeIn,
    kClubChoosing,
    kClubFadeOut,
    kClubDone,
};

void club_wired_enter(FrontEnd& front_end, Ui& ui);
void club_wired_update(FrontEnd& front_end, Ui& ui);
void club_wired_leave(FrontEnd& front_end, Ui& ui);

// The item the drum starts on, by the state the club was entered from.
std::int32_t club_first_item(std::int32_t caller_state);
// The drum texture of each item, six of them; empty when the table is missing.
std::vector<std::int32_t> club_item_sprites(Ui& ui);
// Label of an item from its row of "club_wired_item_lines", at "club_wired_label_pos".
void club_label_set(Ui& ui, ClubScreen& screen, std::int32_t item);
void club_wired_screen_draw(FrontEnd& front_end, Ui& ui, ClubScreen& screen);

#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The garage hub (state 13): eight items on a dial; the item chosen is the exit index.
struct GarageMenuScreen : ScreenHead {
    static constexpr std::int32_t kItems = 8;

    std::int32_t caller_state = -1;
    std::int32_t countdown = 0; // updates left in the fade-in
    std::int32_t item = 0;      // under the cursor
    std::int32_t from_item = 0; // the dial turns from this one
    bool turning = false;
    std::int32_t turn_count = 0; // updates into the turn, 0..8
    std::int32_t clock = -1;     // the Ui tick input began at; -1 before
    std::array<TickerBox, kItems> help;
};

void garage_menu_enter(FrontEnd& front_end, Ui& ui);
void garage_menu_update(FrontEnd& front_end, Ui& ui);
void garage_menu_leave(FrontEnd& front_end, Ui& ui);
// Help box i from its line of the "garage" layout, clipped to 180 x 18 at its place.
void garage_menu_help_set(Ui& ui, GarageMenuScreen& screen, std::int32_t i);
// A table of the "garage" layout as whole numbers, at least eight; empty when it is missing.
std::vector<std::int32_t> garage_table_ints(Ui& ui, std::string_view table);
void garage_menu_screen_draw(FrontEnd& front_end, Ui& ui, GarageMenuScreen& screen);

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"
#include "ui/timelines/timeline_player.h"

struct FrontEnd;
struct Ui;

// The system menu's record: the state it was opened from, the cursor over its five items,
// the Ui clock its banner slides in from (-1 before the fade-in ends) and one help line per
// item; its step runs 0 start, 1 fading in, 2 running, 3 fading out, 4 done.
struct SystemMenuScreen : ScreenHead {
    static constexpr std::int32_t kItems = 5;

    std::int32_t entered_from = -1;
    std::int32_t cursor = 0;
    std::int32_t banner_start = -1;
    std::array<TickerBox, kItems> help;
    TimelinePlayer level_meter;
};

// The item pictures, (selected, normal) per item, and the items' places, the (x, y) of items
// 0 to 4 in turn; the places are empty when the layout holds fewer than ten numbers.
struct SystemItemPictures {
    std::array<std::pair<std::int32_t, std::int32_t>, SystemMenuScreen::kItems> textures;
    std::vector<double> positions;
};

// The system menu (state 39), opened from the garage menu: save, load, versus machines,
// options and back to the garage; the item chosen is the exit index.
void system_enter(FrontEnd& front_end, Ui& ui);
void system_update(FrontEnd& front_end, Ui& ui);
void system_leave(FrontEnd& front_end, Ui& ui);
void system_draw_screen(FrontEnd& front_end, Ui& ui);
SystemItemPictures system_item_pictures(Ui& ui);
// The help text of an item 0 to 4; empty when its table lacks it.
std::string system_help_text(Ui& ui, std::int32_t item);
// The item the cursor starts on when the menu is opened from a state.
std::int32_t system_start_item(std::int32_t entered_from);

#pragma once

#include <array>
#include <cstdint>

#include "frontend/garage/part_list.h"
#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"
#include "ui/widgets/pop_timer.h"
#include "ui/widgets/slide_row.h"

struct FrontEnd;
struct Ui;

inline constexpr std::int32_t kStockLeave = 8;

// The parts stock screen: everything owned, by kind, read only.
struct StockScreen : ScreenHead {
    std::int32_t counter = 0; // the fade's updates left
    std::int32_t tab_col = 0; // 0..4; column 4 has only the lower row
    std::int32_t tab_row = 0; // 0..1
    std::int32_t kind = 0;    // the tab's part kind, 8 leave
    std::int32_t cursor = 0;  // 0..5
    std::int32_t first = 0;
    SlideRow header_top;
    SlideRow header_bottom;
    std::array<PopTimer, 3> pops; // the list panel, then the card's two
    std::array<PartList, kPartListKinds> lists;
    TickerBox help;
};

// The kind of tab (column, row): 0..7 a part kind, 8 leave.
std::int32_t stock_tab_kind(std::int32_t column, std::int32_t row);

void stock_module_enter(FrontEnd& front_end, Ui& ui);
void stock_module_update(FrontEnd& front_end, Ui& ui);
void stock_module_leave(FrontEnd& front_end, Ui& ui);
void stock_module_draw(FrontEnd& front_end, Ui& ui, StockScreen& screen, bool blink, bool list_shown);
// The help line of the selected entry; empty off the list.
void stock_module_help_line(Ui& ui, StockScreen& screen);

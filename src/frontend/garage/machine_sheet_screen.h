#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

// The machine sheet screen (state 36): the front end's sheet machine on the
// stand with its figures (page 0) or its weapons (page 1).
struct SpecScreen : ScreenHead {
    std::int32_t caller_state = -1;
    std::int32_t countdown = 0;
    std::int32_t page = 0;
    std::array<TickerBox, 2> help; // one per page
};

void spec_screen_enter(FrontEnd& front_end, Ui& ui);
void spec_screen_update(FrontEnd& front_end, Ui& ui);
void spec_screen_leave(FrontEnd& front_end, Ui& ui);
// The rows of "spec_sprites" from first to the next negative texture; rows 3, 6 and 10 stand
// at fixed places.
void spec_sprites_draw(Ui& ui, std::int32_t first);
// The help line of a page; empty when the layout has none.
std::string spec_help_text(Ui& ui, std::int32_t page);
void spec_screen_draw(FrontEnd& front_end, Ui& ui, SpecScreen& screen);

#pragma once

#include <cstdint>

struct FrontEnd;
struct Ui;

// The options screen over a paused fight.

// Opens it on a page, from a fresh screen state.
void options_overlay_open(FrontEnd& front_end, Ui& ui, std::int32_t page);
void options_overlay_close(FrontEnd& front_end, Ui& ui);
// Once per front-end update before the state's own: input and drawing while it is open;
// closes it when the pause or the fight ended.
void options_overlay_tick(FrontEnd& front_end, Ui& ui);

#pragma once

#include <cstdint>

struct FrontEnd;
struct Ui;

// The versus area pick's set-up (step 7): the cursor on the first offered entry, the
// question closed and the entries sliding in from now; then step 10.
void vs_area_pick_set_up(FrontEnd& front_end, Ui& ui);
// The entries' start places and the slide's start tick.
void vs_area_select_screen_step7(FrontEnd& front_end, Ui& ui);
// One update of the pick (step 10): every seat that may act moves and answers, the first
// that presses accept or back decides; a chosen area is handed over in the same update.
void vs_area_pick_update(FrontEnd& front_end, Ui& ui);
// Draws the area pick.
void vs_area_select_draw(FrontEnd& front_end, Ui& ui);

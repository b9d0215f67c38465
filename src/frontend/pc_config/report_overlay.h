#pragma once

#include <string>

union SDL_Event;
struct FrontEnd;
struct Ui;

// The bug-report overlay over every front-end state: the consent question on the title
// and the note screen.

// Offered every key and text event first; true when the note screen used it.
bool report_screen_event(FrontEnd& front_end, const SDL_Event& event);
// One front-end update of the overlay, before the screen underneath, which then gets no
// pad or pointer presses while the overlay is open. Its drawing is draw_report_screen.
void report_screen_update(FrontEnd& front_end, Ui& ui);
// Asked once per frame by the game loop: the file to capture this frame into for the
// note screen's picture, once; empty otherwise.
std::string report_shot_request(FrontEnd& front_end);
// True while the note screen waits for a picture of the fight alone.
bool report_shot_pending(const FrontEnd& front_end);
// Empties this update's pad words, clicks and wheel steps, so the screens underneath act
// on none of them.
void report_clear_input(Ui& ui);

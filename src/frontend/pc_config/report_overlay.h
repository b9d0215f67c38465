#pragma once

union SDL_Event;
struct FrontEnd;
struct Ui;

// The bug-report overlay over every front-end state: its key handling, its flow and its
// drawing once per tick. The overlay's screens come with the report screens; until then
// it takes no keys and shows nothing.
bool report_screen_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event);
void report_screen_update(FrontEnd& front_end, Ui& ui);
void draw_report_screen(FrontEnd& front_end, Ui& ui);
// True while the note screen waits for a screenshot of the game picture.
bool report_shot_pending(const FrontEnd& front_end);

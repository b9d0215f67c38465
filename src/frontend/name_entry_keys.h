#pragma once

union SDL_Event;
struct FrontEnd;
struct Ui;

// A key typed into the name entry while it takes input: typed text becomes the grid's
// letters, Backspace and Return their commands, all queued in the front end's typed
// letters. True when it took the event.
bool key_to_name_letter(FrontEnd& front_end, Ui& ui, const SDL_Event& event);

#pragma once

union SDL_Event;
struct FrontEnd;
struct Ui;

// A key typed into the name entry; true when it took the event. The name entry's keys
// come with its screen: until then it takes none.
bool key_to_name_letter(FrontEnd& front_end, Ui& ui, const SDL_Event& event);

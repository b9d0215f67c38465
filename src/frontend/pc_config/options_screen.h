#pragma once

#include <cstdint>

union SDL_Event;
struct FrontEnd;
struct Ui;

// PC CONFIG, front-end state 160, and the same screen over a paused fight.

// Enter, update and leave handlers of state 160.
void options_screen_enter(FrontEnd& front_end, Ui& ui);
void options_state_update(FrontEnd& front_end, Ui& ui);
void options_state_leave(FrontEnd& front_end, Ui& ui);
// One update of input: listening, calibrating, the item rows or the tabs, in that order.
void options_input_step(FrontEnd& front_end, Ui& ui);
void options_tabs_update(FrontEnd& front_end, Ui& ui);
void options_items_update(FrontEnd& front_end, Ui& ui);
// The screen's key hook while it takes input; true when the event was used.
bool options_key_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event);
// The PC CONFIG row of the game's own OPTION menu.
void pc_config_menu_label_draw(FrontEnd& front_end, Ui& ui, bool selected, std::int32_t label_flags,
                               std::uint32_t colour_flags, float x, float y);

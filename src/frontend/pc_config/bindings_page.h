#pragma once

#include <cstdint>

#include "frontend/pc_config/options_item_text.h"

union SDL_Event;
struct FrontEnd;
struct Ui;

// The BINDINGS page of PC CONFIG: the PLAYER row, 28 action rows, six analog rows and
// DEFAULT, listening for one input to bind, clearing and the reset to the defaults.
OptionsItemText bindings_item_text(FrontEnd& front_end, std::int32_t row);
// Left or right on a row; true when something changed.
bool bindings_adjust(FrontEnd& front_end, std::int32_t row, std::int32_t step);
// Accept on a row.
void bindings_activate(FrontEnd& front_end, Ui& ui, std::int32_t row);
// A key, mouse-button or pad-button event while the page shows; true when used.
bool bindings_page_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event);
// Binds the input (kind 0 key by scancode, 1 mouse button, 2 pad button) to the current
// row's action; ends listening.
void binding_capture(FrontEnd& front_end, Ui& ui, std::int32_t kind, std::int32_t code);
// The first game key number that names this input; -1 none.
std::int32_t game_key_number(std::int32_t kind, std::int32_t code);

#pragma once

#include <cstdint>

#include "pc/options_item_text.h"

union SDL_Event;
struct FrontEnd;
struct Ui;

// The BINDINGS page's hooks. Its rows, capture and reset come with the bindings pages;
// until then the rows are empty and nothing is taken.
OptionsItemText bindings_item_text(FrontEnd& front_end, std::int32_t row);
// Left or right on a row; true when something changed.
bool bindings_adjust(FrontEnd& front_end, std::int32_t row, std::int32_t step);
// Accept on a row.
void bindings_activate(FrontEnd& front_end, Ui& ui, std::int32_t row);
// A key, mouse-button or pad-button event while the page shows; true when used.
bool bindings_page_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event);

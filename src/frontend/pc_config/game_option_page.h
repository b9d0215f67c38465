#pragma once

#include <cstdint>

#include "frontend/pc_config/options_item_text.h"

struct FrontEnd;
struct Ui;

// The game's own options a paused fight can take (the OPTIONS page of the overlay):
// vibration, music and effects volumes, the screen adjust, and the refused BUTTON CONFIG.
std::int32_t game_option_item_count();
OptionsItemText game_option_item_text(const FrontEnd& front_end, std::int32_t item);
// Left (-1) or right (+1) on an item; true when the game options changed.
bool game_option_change(FrontEnd& front_end, Ui& ui, std::int32_t item, std::int32_t step);

#pragma once

#include <cstdint>
#include <string>

#include "frontend/pc_config/options_item_text.h"

struct FrontEnd;
struct Ui;

// The text record of one item of a page of the options screen, with what the screen's
// form allows applied (CHEATS out of reach, STICK CALIBRATION's pad, next-fight items).
OptionsItemText options_item_text(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item);
// The help of a page while the tab column has the focus.
std::string options_tab_help_text(FrontEnd& front_end, std::int32_t page);

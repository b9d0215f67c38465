#pragma once

#include <cstdint>

#include "ui/pointer/sprite_rect.h"

struct OptionsScreenState;

inline constexpr std::int32_t kOptionsRows = 10; // item rows shown at once

// A page's item count; 0 for EXIT and unknown pages.
std::int32_t options_page_item_count(std::int32_t page);
// The tab column of the screen's form: music-only, fight overlay or plain.
std::int32_t options_tab_count(const OptionsScreenState& state);
std::int32_t options_tab_page(const OptionsScreenState& state, std::int32_t tab);
// A page's tab position; the cheats page is on GAME's, a page not listed on 0.
std::int32_t options_tab_of_page(const OptionsScreenState& state, std::int32_t page);
SpriteRect options_tab_rect(std::int32_t tab);
SpriteRect options_row_rect(std::int32_t row);
// The tab name of a page ("GAME" for the cheats page).
const char* options_tab_name(std::int32_t page);
// The step a click at x on an item row gives: a wide value steps down from 370 to 478 and
// up from there, and leaves clicks on its label (left of 370) as they were; a narrow value
// steps down left of 517 (its label included) and up from there.
std::int32_t options_click_step(bool wide_value, float x, std::int32_t step);

#pragma once

#include <cstdint>

struct Ui;

// Starts a fade-out towards a target at a speed; refused (false) while a fade runs.
bool ui_begin_fade(Ui& ui, std::int32_t target, std::int32_t speed);
// When the picture is black, starts the fade back in at a speed.
void ui_fade_second_half(Ui& ui, std::int32_t speed);

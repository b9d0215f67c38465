#pragma once

#include <cstdint>

struct Ui;

// The pause picture: the dim cover, then (unless the options screen is open over it) the
// caption for cursor -1, else the menu box with continue and quit.
void pause_draw(Ui& ui, std::int32_t cursor, bool options_open);
// The two black bars of a letterbox of 16.16 size 0..30.
void letterbox_draw(Ui& ui, std::int32_t letterbox);

#pragma once

#include <cstdint>

struct FrontEnd;
struct Ui;

// Plays a state's music row; the rows come with the states table's music.
void front_end_play_state_music(FrontEnd& front_end, Ui& ui, std::int32_t state);

#pragma once

#include <cstdint>

struct Ui;

// Plays a cue of a sound bank slot through the Ui's audio and notes it among this
// update's cues; nothing for a negative bank or cue.
void ui_play_sound(Ui& ui, std::int32_t bank, std::int32_t cue);
// Starts the pulsing highlights bright: the last-action clock takes the Ui clock.
void ui_restart_pulse(Ui& ui);

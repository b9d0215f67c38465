#pragma once

#include <cstdint>

struct Ui;

// Menu sound through the Ui's Audio; each does nothing when the game runs silent.
// Plays a cue unplaced, only for a bank slot and a cue of 0 or more.
void ui_play_sound(Ui& ui, std::int32_t bank, std::int32_t cue);
// Starts a music track at once, at full volume.
void ui_play_music(Ui& ui, std::int32_t track, bool looped);
void ui_stop_music(Ui& ui);
// The track playing; -1 when none or silent.
std::int32_t ui_playing_music(const Ui& ui);

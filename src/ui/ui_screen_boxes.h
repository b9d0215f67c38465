#pragma once

#include <cstdint>
#include <string_view>

struct Ui;

// The boxes and widgets the menu screens share. Their layouts come with the screens that
// own them; until then they draw nothing.

// The playing song's caption shown at a place, and refreshed when the song changes.
void ui_show_song(Ui& ui, float x, float y);
void ui_update_song(Ui& ui);

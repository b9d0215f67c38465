#pragma once

#include <cstdint>

struct SongCaption;
struct Ui;

// Shows the caption at (x, y), cells wide, for the track playing now.
void ui_show_song(Ui& ui, SongCaption& caption, std::int32_t x, std::int32_t y, std::int32_t cells);
// Sets the caption's ticker to a track's title and artist (a single ideographic space for a
// track the music table lacks), reading the table on first use.
void ui_song_text(Ui& ui, SongCaption& caption, std::int32_t track);
// Once per update: draws a shown caption, or, when the playing track changed, rebuilds it and
// draws nothing this update.
void ui_update_song(Ui& ui, SongCaption& caption);

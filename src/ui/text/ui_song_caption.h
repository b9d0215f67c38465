#pragma once

#include <cstdint>

struct SongCaption;
struct Ui;

// Where every menu screen shows the caption: from the left edge, 23 cells wide, on the bottom
// row, or higher up over the bottom panel of the screens that have one.
inline constexpr std::int32_t kMenuSongX = 0;
inline constexpr std::int32_t kMenuSongY = 419;
inline constexpr std::int32_t kMenuSongPanelY = 339;
inline constexpr std::int32_t kMenuSongCells = 23;

// Shows the caption at (x, y), cells wide, for the track playing now.
void ui_show_song(Ui& ui, SongCaption& caption, std::int32_t x, std::int32_t y, std::int32_t cells);
// ui_show_song at the menu screens' place, at row y (kMenuSongY or kMenuSongPanelY).
void ui_show_menu_song(Ui& ui, SongCaption& caption, std::int32_t y = kMenuSongY);
// Sets the caption's ticker to a track's title and artist (a single ideographic space for a
// track the music table lacks), reading the table on first use.
void ui_song_text(Ui& ui, SongCaption& caption, std::int32_t track);
// Once per update: draws a shown caption, or, when the playing track changed, rebuilds it and
// draws nothing this update.
void ui_update_song(Ui& ui, SongCaption& caption);

#pragma once

#include <cstdint>
#include <string>

#include "frontend/pc_config/options_item_text.h"

struct FrontEnd;
struct Ui;

// The options screen's MUSIC and SONGS pages: the fight music's song, picker and mode,
// and the editor of the playlist the fights play.

// Keeps the pages' song playing and the picker in step with the music.
void music_page_sync_cursor(FrontEnd& front_end, Ui& ui);
// Leaves the music-only form for the SOUND page, on its MUSIC item.
void close_music_pages(FrontEnd& front_end, Ui& ui);
// Opens the music-only form on the MUSIC page; return_to_sound: its EXIT goes to SOUND.
void open_music_pages(FrontEnd& front_end, Ui& ui, bool return_to_sound);
// A row of page 8 or of the playlist editor.
OptionsItemText music_page_dispatch(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t row);
OptionsItemText music_page_row_text(FrontEnd& front_end, Ui& ui, std::int32_t row);
OptionsItemText playlist_editor_row_text(FrontEnd& front_end, std::int32_t row);
std::int32_t options_page_row_limit(std::int32_t page);
// Left or right on a row; true when something changed.
bool music_page_update(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t row,
                       std::int32_t direction);
// Accept on a row; true when it acted.
bool music_page_accept(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t row);
std::string music_page_help_text(FrontEnd& front_end, std::int32_t page);

#pragma once

#include <cstdint>
#include <string>

#include "frontend/pc_config/options_item_text.h"

struct FrontEnd;
struct Ui;

// The music pages of the options screen (MUSIC and SONGS). The songs table and the play
// order come with the music player; until then the pages list nothing and change nothing.

// Keeps the pages' current song in step with the one playing.
void music_page_sync_cursor(FrontEnd& front_end, Ui& ui);
// Leaves the music-only form for the SOUND page, on its MUSIC item.
void music_page_open(FrontEnd& front_end, Ui& ui);
// Opens the music-only form on the MUSIC page; from_options: its EXIT returns to SOUND.
void music_page_open_picker(FrontEnd& front_end, Ui& ui, bool from_options);
OptionsItemText music_page_item_text(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item);
// Left or right on an item; true when something changed.
bool music_page_update(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item, std::int32_t step);
// Accept on an item; true when it acted.
bool music_picker_update(FrontEnd& front_end, Ui& ui, std::int32_t page, std::int32_t item);
std::string music_page_help_text(FrontEnd& front_end, std::int32_t page);

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frontend/fight/battle_screen.h"
#include "ui/song_caption.h"
#include "ui/text_block.h"

// One panel of a screen: its items and caption.
struct ScreenPanel {
    std::vector<std::int32_t> items;
    std::string caption;
};

// Everything that belongs to the screen of the current front-end state. Replaced by a
// fresh one on every state entry; plain values only, so replacing it frees the old one.
struct ScreenRecord {
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::vector<std::int32_t>> tables;
    std::map<std::string, std::vector<std::int32_t>> values;
    std::array<ScreenPanel, 4> panels;
    std::array<TextBlock, 2> texts;
    SongCaption song;           // the playing song's caption, where the screen shows one
    const void* link = nullptr; // points into other records; never owned
    std::int32_t cursor = 0;
    BattleScreen battle; // the battle state and the screens that run a fight
};

// Destroys the record's members, freeing every string, vector and map it holds; the
// record is left at its defaults.
void screen_record_release(ScreenRecord& record);

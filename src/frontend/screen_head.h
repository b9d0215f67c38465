#pragma once

#include <cstdint>

#include "ui/text/song_caption.h"
#include "ui/timelines/timeline_player.h"

// The part of the per-screen record that every screen has.
struct ScreenHead {
    std::int32_t step = 0; // the screen's own step, 0 at entry
    TimelinePlayer list;   // the screen's scrolling list widget
    SongCaption song;      // the playing song's caption, built for track -2 at entry
    // The state the screen came from, for the states whose entry only notes it.
    std::int32_t return_state = -1;
};

#pragma once

#include <cstdint>

#include "ui/text/ticker_box.h"

// The caption of the playing song on a screen: a ticker of its title and artist.
struct SongCaption {
    bool shown = false;
    std::int32_t track = -2; // the track the box holds; -2 none yet
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cells = 0; // the ticker's width in 18-pixel cells
    TickerBox box;
};

#pragma once

#include <cstdint>
#include <vector>

#include "ui/sprites/sprite_draw.h"
#include "ui/timelines/timeline.h"

// A screen's player of one cached timeline, looping while the screen draws it. Slot i
// shows part i of the timeline.
struct TimelinePlayer {
    const Timeline* timeline = nullptr; // owned by the Ui's cache
    bool loaded = false;
    std::int32_t mode = 0; // 0 (re)starts on the next draw, 1 plays
    std::int32_t frame = 0;
    std::int32_t tick = 0;                // draws spent in the current frame
    std::vector<std::int32_t> slot_marks; // per slot, the depth it was last placed with
    std::vector<SpriteDraw> slots;
};

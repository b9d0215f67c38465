#pragma once

#include <cstdint>

// One owned part of the player, as the part stats read it.
struct OwnedPart {
    // 0 body, 1 leg, 2 arm weapon, 3 back weapon, 4 chip, 5 option, 6 colour, 7 sticker.
    int16_t kind = 0;
    // Catalogue row, -1 none.
    int16_t row = -1;
    // -99..99.
    int8_t tune = 0;
};

// The player's owned parts are a plain array of this many slots, indexed by slot number.
constexpr int kOwnedPartSlotCount = 255;

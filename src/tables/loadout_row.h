#pragma once

#include <cstdint>

// A machine an opponent fields: parts by roster row, with their tunes (-99..99).
struct LoadoutRow {
    struct Weapon {
        int16_t row = 0;
        int8_t tune = 0;
    };

    int16_t unused_00 = 0;
    int16_t body = 0;
    int8_t body_tune = 0;
    int16_t leg = 0;
    int8_t leg_tune = 0;
    // Slots 0 and 1 name arm weapons, 2 and 3 back weapons.
    Weapon weapons[4];
    int16_t chip = 0;
    int8_t chip_tune = 0;
    int16_t color = 0;
    int16_t sticker = 0;
    int16_t options[10] = {}; // -1 = empty slot
};

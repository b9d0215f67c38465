#pragma once

#include <cstdint>
#include <string>

// A roster machine as an entrant takes it: its build with tunes, and the facts the entry
// rules ask of it, worked out by the loaders from the roster's part rows.
struct BattleLoadoutRow {
    struct Part {
        std::int16_t id = 0;
        std::int8_t tune = 0;
    };

    std::int16_t f_00 = 0;
    Part body;
    Part leg;
    Part weapons[4];
    Part chip;
    std::int16_t color = 0;
    std::int16_t sticker = 0;
    std::int16_t options[10] = {};
    std::int32_t body_class = -1; // -1 without a body
    std::int32_t leg_class = 0;   // of the leg kind; 0 without legs
    float weight = 0.0f;
    std::int32_t camo_frames = 0; // summed over the options
    std::string name;
};

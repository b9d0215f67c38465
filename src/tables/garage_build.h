#pragma once

#include <array>
#include <cstdint>

// One machine build of the garage: slot numbers into the owned-part slots. A slot
// number outside 0..254 (negative ones included) means the place is empty.
struct GarageBuild {
    int16_t body = -1;
    int16_t leg = -1;
    int16_t arm_a = -1;
    int16_t arm_b = -1;
    int16_t back_a = -1;
    int16_t back_b = -1;
    int16_t chip = -1;
    std::array<int16_t, 10> options = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Catalogue rows.
    uint8_t color = 0;
    uint8_t sticker = 0;
};

#pragma once

#include <cstdint>

struct PilotRow {
    int16_t identity = 0; // row of the identity names
    int16_t gantrek_identity = 0;
    int16_t team = 0; // team names index after adding 1
    int16_t unused_06 = 0;
    // The five values of the destruction value, in order.
    int32_t destruction_value[3] = {0, 0, 0};
    uint8_t destruction_mid = 0;
    uint8_t destruction_negative = 0;
    int16_t reaction = 0; // reaction profile
    int16_t unused_1a = 0;
};

/*
 * Plain data for one pilot; every field defaults to zero, which is what roster_pilot hands out
 * when the roster has no pilots.
 */
#pragma once

#include <cstdint>

// A roster pilot as an entrant takes it.
struct BattlePilotRow {
    std::int16_t identity = 0;
    std::int16_t gantrek_identity = 0;
    std::int16_t team = 0;
    std::int16_t f_06 = 0;
    float destruction_base = 0.0f;
    float destruction_at_mid = 0.0f;
    float destruction_at_max = 0.0f;
    std::uint8_t destruction_mid = 0;
    std::int8_t destruction_negative = 0;
    std::int16_t reaction = 0;
    std::int16_t f_1a = 0;
};

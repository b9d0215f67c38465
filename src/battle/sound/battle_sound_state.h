#pragma once

#include <cstdint>

// The stage side of a fight's sound: ambience countdowns, reverb zone and craft loops.
struct BattleSoundState {
    struct Ambience {
        std::int32_t countdown = 0; // simulation steps
        std::int32_t bank_slot = -1;
        std::int32_t cue = -1;
    };

    std::int32_t stage = -1; // -1 stopped
    std::int32_t reverb_zone = 0;
    Ambience ambience[3];
    std::uint8_t air_loop_playing = 0;
    std::uint8_t zone_loop_playing = 0;
    std::int32_t zone_loop_voice = -1;
    std::int32_t craft_loop_voice = -1;
    std::int32_t sky_loop_voice = -1;
    std::int32_t last_craft_state = 0;
    std::uint32_t seed = 1;
};

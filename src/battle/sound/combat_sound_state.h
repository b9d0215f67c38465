#pragma once

#include <cstdint>

// Looped cues of the fight's combat events, one record per fighter and weapon slot.
struct CombatSoundState {
    static constexpr int kWeapons = 24; // six fighters, four weapon slots each

    struct Weapon {
        std::int32_t muzzle_voice = -1;
        std::uint8_t beam_playing = 0;
        std::int32_t beam_bank_slot = -1;
        std::int32_t beam_cue = -1;
        std::int32_t beam_voice = -1;
        std::int32_t beam_frames = 0;
    };

    Weapon weapons[kWeapons];
    std::uint32_t seed = 1;
    std::int64_t impact_hold[6] = {}; // step counts
};

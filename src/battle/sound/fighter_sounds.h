#pragma once

#include <cstdint>

// Each fighter's own sounds (steps, engine loops, warnings), one record per slot.
struct FighterSounds {
    struct Loop {
        std::int32_t bank_slot = -1;
        std::int32_t cue = -1; // -1 none
        std::int32_t voice = -1;
    };
    struct Record {
        std::uint8_t active = 0;
        std::int32_t signal_countdown = 0;
        std::int32_t warning_countdown = 0;
        std::int32_t alarm_countdown = 0;
        std::int32_t alarm_voice = -1;
        std::uint8_t alarm_playing = 0;
        std::uint8_t moving = 0;
        Loop loop_a; // states 0 and 1
        Loop loop_b; // states 2 and 3
        std::int32_t motion_voice = -1;
        std::int32_t loop_pitch = -500; // 1/4096 octave
        std::int32_t pitch_mark = -500;
    };

    Record records[6];
    std::uint32_t seed = 1;
};

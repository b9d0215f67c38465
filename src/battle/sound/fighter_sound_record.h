#pragma once

#include <cstdint>

// One fighter's own sounds (steps, engine loops, warnings) between steps.
struct FighterSoundRecord {
    struct Loop {
        std::int32_t bank_slot = -1;
        std::int32_t cue = -1; // -1 none
        std::int32_t voice = -1;
    };

    std::uint8_t active = 0;
    std::int32_t signal_countdown = 0; // steps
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

// The record of a fighter first seen or restarted.
inline FighterSoundRecord fighter_sound_record_fresh()
{
    FighterSoundRecord r;
    r.active = 1;
    r.signal_countdown = 302;
    r.warning_countdown = 301;
    r.alarm_countdown = 65;
    return r;
}

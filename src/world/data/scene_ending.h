#pragma once

#include <cstdint>

// The story's ending: one camera shot per battle state 8..18, and the last shot's beeps.
struct SceneEnding {
    static constexpr std::int32_t kFirstState = 8;
    static constexpr std::int32_t kLastState = 18;
    static constexpr int kShots = kLastState - kFirstState + 1;
    static constexpr int kBeeps = 16;
    static constexpr int kPapers = 3;

    struct Shot {
        std::int32_t length = 0;      // 16.16 steps
        std::int32_t fade_in = 0;     // 16.16 steps
        std::int32_t fade_out_at = 0; // 16.16 steps
        std::int32_t capture = 0;     // 16.16 steps
        std::int32_t route = -1;      // supply-craft ending flight, -1 none
        std::uint8_t script = 0;      // 1 when the shot has a talk script
        std::int32_t script_at = 0;   // 16.16 steps
        std::int32_t paper_ids[kPapers] = {-1, -1, -1};
        std::int32_t paper_frames[kPapers] = {0, 0, 0};
        std::int32_t paper_end_frame = 0;
    };

    std::uint8_t loaded = 0;
    Shot shots[kShots];
    std::int32_t beeps[kBeeps] = {}; // whole steps
    std::int32_t beep_count = 0;
};

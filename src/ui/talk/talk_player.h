#pragma once

#include <cstdint>

// Bit 31 of a player's flags: the talk ignores the skip chord.
inline constexpr std::uint32_t kTalkIgnoreChord = 0x80000000u;

// The interpreter state of one running talk; it holds only indices into its script.
struct TalkPlayer {
    bool running = false;
    std::uint32_t flags = 0;
    std::int32_t pc = 0;
    std::int32_t high_pc = 0;   // ops below it have completed before
    std::int32_t resume_pc = 0; // each run starts here: after the last completed wait
    std::int32_t op_type = 0;
    std::int32_t wait_count = 0;
    std::int32_t delay_count = 0;
    std::int32_t page_wait_count = 0;
    std::uint32_t seed = 0;
};

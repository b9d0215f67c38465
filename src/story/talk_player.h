#pragma once

#include <array>
#include <cstdint>

// Bits of a player's flags word.
inline constexpr std::uint32_t kTalkSilent = 0x1;
inline constexpr std::uint32_t kTalkMetrics = 0x2;
inline constexpr std::uint32_t kTalkFadeInStarted = 0x4;
inline constexpr std::uint32_t kTalkFadeOutStarted = 0x8;
inline constexpr std::uint32_t kTalkIgnoreChord = 0x80000000u;

inline constexpr std::size_t kTalkCastPositions = 6;

// The interpreter state of one running talk; it holds only indices into its script.
struct TalkPlayer {
    bool running = false;
    std::uint32_t flags = 0;
    std::int32_t pc = 0;
    std::int32_t high_pc = 0;   // ops below it have completed before
    std::int32_t resume_pc = 0; // each run starts here: after the last completed wait
    std::int32_t op_type = 0;
    std::int32_t type_clock = 0;
    std::int32_t wait_count = 0;
    std::int32_t delay_count = 0;
    std::int32_t page_wait_count = 0;
    std::int32_t timer_1 = 0;
    std::int32_t timer_2 = 0;
    std::int32_t typed = 0;
    bool rush = false;
    std::uint32_t timer_flags = 0; // bit 1: timer_1 armed, bit 0: timer_2 armed
    std::int32_t fade_in_count = 0;
    std::int32_t fade_out_count = 0;
    std::array<std::int32_t, kTalkCastPositions> blink_left{};
    std::array<std::int32_t, kTalkCastPositions> blink_wait{};
    std::array<std::int32_t, kTalkCastPositions> mouth_hold{};
    std::array<std::int32_t, kTalkCastPositions> mouth_frame{};
    // The same four for portraits of actors outside the cast.
    std::int32_t outside_blink_left = 0;
    std::int32_t outside_blink_wait = 0;
    std::int32_t outside_mouth_hold = 0;
    std::int32_t outside_mouth_frame = 0;
    bool talking = false;
    bool press_icon_shown = false;
    std::uint32_t seed = 0;

    friend bool operator==(const TalkPlayer&, const TalkPlayer&) = default;
};

#pragma once

#include <cstdint>

// One op of a compiled talk: its type and the operands its form gave (absent keys 0).
struct TalkOp {
    std::uint8_t type = 13;
    std::int32_t text_index = -1;
    std::int32_t speed = 0;
    std::uint32_t flags = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t colour = 0xFFFFFFFFu;
    std::int32_t texture = 0;
    std::int32_t sprite = -1;
    std::int32_t order = 0;
    std::int32_t actor = 0;
    std::int32_t expression = 0;
    std::int32_t arg = 0;

    friend bool operator==(const TalkOp&, const TalkOp&) = default;
};

// The op types the player times.
inline constexpr std::uint8_t kTalkOpClear = 0;
inline constexpr std::uint8_t kTalkOpText = 1;
inline constexpr std::uint8_t kTalkOpWait = 2;
inline constexpr std::uint8_t kTalkOpSprite = 3;
inline constexpr std::uint8_t kTalkOpPortrait = 4;
inline constexpr std::uint8_t kTalkOpDelay = 5;
inline constexpr std::uint8_t kTalkOpPageWait = 10;
inline constexpr std::uint8_t kTalkOpTimer1 = 11;
inline constexpr std::uint8_t kTalkOpTimer2 = 12;
inline constexpr std::uint8_t kTalkOpEnd = 13;

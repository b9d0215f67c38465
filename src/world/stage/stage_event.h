#pragma once

#include <cstddef>
#include <cstdint>

// One stage happening of this step for the scene: sounds, effects, the craft.
struct StageEvent {
    std::uint8_t kind;
    std::uint8_t reserved_1[7];
    std::int64_t step; // stamped by the step driver
    std::int32_t a;
    std::int32_t b;
    std::int32_t c;
    std::int32_t position[3];
    std::int32_t d;
    std::int32_t e;
};
static_assert(sizeof(StageEvent) == 48);
static_assert(offsetof(StageEvent, step) == 8);
static_assert(offsetof(StageEvent, a) == 16);
static_assert(offsetof(StageEvent, position) == 28);
static_assert(offsetof(StageEvent, d) == 40);

// Values of a stage event's kind that the steps queue.
inline constexpr std::uint8_t kEventSoundStart = 0;
inline constexpr std::uint8_t kEventSoundStop = 1;
inline constexpr std::uint8_t kEventEffect = 2;
inline constexpr std::uint8_t kEventPickup = 8; // a: fighter, b: item kind

#pragma once

// The small helpers every decision of the computer pilot uses.

#include <cstdint>

#include "world/ai/ai_context.h"
#include "world/fixed/fixed_point.h"

inline constexpr std::int32_t kAiPi = 205887;
inline constexpr std::int32_t kAiHalfPi = 102943;

// Buttons of the fighter's word as the pilot presses them.
inline constexpr std::uint32_t kAiButtonFixed = 0x1;
inline constexpr std::uint32_t kAiButtonBoost = 0x2;
inline constexpr std::uint32_t kAiButtonJump = 0x4;
inline constexpr std::uint32_t kAiButtonCamo = 0x8;
inline constexpr std::uint32_t kAiButtonDashLeft = 0x10;
inline constexpr std::uint32_t kAiButtonDashRight = 0x20;
inline constexpr std::uint32_t kAiButtonRecentre = 0x4000;
inline constexpr std::int32_t kAiMoveJump = 4;
inline constexpr std::int32_t kAiMoveFall = 5;

// 99 in demo fights (battle phase 1), else the pilot's own level.
std::int32_t ai_level(const AiPilotContext& c);
// The next value of the rand table.
std::int32_t ai_rand(const AiPilotContext& c);
// Chance p out of n; draws only when 0 < p < n.
bool ai_chance(const AiPilotContext& c, std::int16_t p, std::int16_t n);
// a stretched by a random factor in 1 .. 1 + b / 10.
std::int32_t ai_stretch(const AiPilotContext& c, std::int32_t a, std::int32_t b);
// A random index weighted by the search-move weights.
std::int32_t ai_weighted_pick(const AiPilotContext& c);
void ai_press(const AiPilotContext& c, std::uint32_t bits);
void ai_release(const AiPilotContext& c, std::uint32_t bits);

bool ai_has_target(const AiPilotContext& c);
bool ai_in_air(const AiPilotContext& c);
// The view record of a fighter in the pilot's HUD; null outside 0..5.
const HudState::View* ai_view(const AiPilotContext& c, std::int32_t fighter);
void ai_clear_wants(const AiPilotContext& c);

// Radians in 16.16 of a 32-bit angle taken as signed.
std::int32_t ai_radians(std::uint32_t angle);
// Length of a vector, rounded and saturated to the signed 32-bit range.
std::int32_t ai_length(std::int64_t x, std::int64_t y, std::int64_t z);
// The vector scaled to length (16.16), each component rounded half away from zero.
fixed::Vec3 ai_unit_vector(std::int64_t x, std::int64_t y, std::int64_t z, std::int32_t length);
// 16.16 dot product, rounded half away from zero.
std::int32_t ai_dot(const fixed::Vec3& a, const fixed::Vec3& b);
fixed::Vec3 ai_position(const FighterSlot& f);

#pragma once

#include <cstdint>

#include "world/ai/ai_context.h"
#include "world/fixed/fixed_point.h"

// Mode bits of ai_turn_toward.
inline constexpr std::int32_t kAiTurnKeepAim = 1;
inline constexpr std::int32_t kAiTurnSide = 4;
inline constexpr std::int32_t kAiTurnTurn = 8;

void ai_turn_toward(const AiPilotContext& c, std::int32_t mode);
void ai_turn_away(const AiPilotContext& c);
// 0 at the point, 1 steering to it, 2 when it lies behind.
std::int32_t ai_steer_to(const AiPilotContext& c, std::int32_t x, std::int32_t z);
// Unit vector from the fighter's position to its front point.
fixed::Vec3 ai_facing(const AiPilotContext& c);
// The fighter's pitch in radians (16.16).
std::int32_t ai_pitch(const AiPilotContext& c);

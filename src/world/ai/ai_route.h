/*
 * Declares the AI pilot's route following: picking points and nodes, stepping from one to the next
 * and driving toward them.
 */
#pragma once

#include <cstdint>

#include "world/ai/ai_context.h"
#include "world/fixed/fixed_point.h"

// As bit masks, 61 sets bits 0, 2, 3, 4 and 5, and the ground value adds bit 7 to them (61 + 128 =
// 189).
inline constexpr std::uint32_t kAiRouteKindsAir = 61;
inline constexpr std::uint32_t kAiRouteKindsGround = 189;

std::int32_t ai_route_node_kind(const AiPilotContext& c);
void ai_route_pick(const AiPilotContext& c, bool mirror);
void ai_nearest_route_point(const AiPilotContext& c, const fixed::Vec3& position,
                            const fixed::Vec3& direction, std::uint32_t kind_mask, bool wide,
                            bool use_direction);
// 0 nothing done, 1 moved to the next point, 2 entered a new node (or no link to follow).
std::int32_t ai_route_advance(const AiPilotContext& c, std::int32_t mode, std::uint32_t avoid_mask);
std::int32_t ai_route_step(const AiPilotContext& c, std::int32_t mode, std::uint32_t avoid_mask);
void ai_route_drive(const AiPilotContext& c);
bool ai_needs_jump(const AiPilotContext& c);

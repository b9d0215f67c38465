#pragma once

#include <cstdint>

#include "world/ai/ai_context.h"

// The inner loop of the route-run state; target revenge and triggers skip it.
inline constexpr std::uint8_t kAiStepRouteRun = 15;

void ai_run_behaviour(const AiPilotContext& c);
void ai_enter_state(const AiPilotContext& c, std::int32_t state);
// A state to enter, or -1.
std::int32_t ai_choose_state(const AiPilotContext& c);
void ai_check_triggers(const AiPilotContext& c);
void ai_random_buttons(const AiPilotContext& c);
// The timer of a state at a level, read from the flat table (a state past 6 reads 6).
std::int32_t ai_level_timer(const AiTables& tables, std::int32_t level, std::int32_t state);

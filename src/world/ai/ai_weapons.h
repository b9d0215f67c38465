/*
 * Declares the weapon side of the AI pilot: setting up entries and permits, tracking ammo and
 * range, and pressing the fire buttons.
 */
#pragma once

#include "world/ai/ai_context.h"

void ai_init_weapons(const AiPilotContext& c);
void ai_init_permits(const AiPilotContext& c);
void ai_roll_fire_flags(const AiPilotContext& c);
void ai_clear_fire_flags(const AiPilotContext& c);
void ai_clear_fire_requests(const AiPilotContext& c);
bool ai_has_melee(const AiPilotContext& c);
void ai_refresh_ammo(const AiPilotContext& c);
void ai_fire_check(const AiPilotContext& c);
void ai_press_fire(const AiPilotContext& c);

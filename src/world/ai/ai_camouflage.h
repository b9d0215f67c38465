#pragma once

#include "world/ai/ai_context.h"

// Starts or holds camouflage when locked on or by chance.
void ai_update_camouflage(const AiPilotContext& c);

#pragma once

#include "world/ai/ai_context.h"

// Chooses the fighter the pilot engages and the one whose view it follows.
void ai_select_target(const AiPilotContext& c);

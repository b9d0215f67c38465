#pragma once

#include "world/ai/ai_context.h"
#include "world/fighter/threat_view.h"
#include "world/fixed/fixed_point.h"

// What the threat tests of one step share.
struct AiThreatSense {
    bool defensive = false;
    std::int32_t cone = 0; // cosine of the cone's half angle, 16.16
    fixed::Vec3 facing{};
};

// Dodges the first threat judged dangerous with a side step.
void ai_evade_threats(const AiPilotContext& c);
bool ai_threat_test(const AiPilotContext& c, const AiThreatSense& sense, const ThreatView::Summary& entry,
                    bool quick);
// Cosine of (min(level, 45) + 15) degrees.
std::int32_t ai_threat_cone(std::int32_t level);

#pragma once

#include <cstdint>

#include "battle/scene/frame_lighting.h"
#include "battle/scene/frame_settings.h"
#include "battle/scene/stage_lighting.h"

// The selector's lighting row (selector & 7) as the frame's lighting and settings at
// frame counter: fog (flickering on night stages, odd selectors), light, tint, gamma
// ramps, shadow, depth of field and the heat haze's small oscillations. The views and
// the heat phase are the scene frame's to write.
// The stage's lighting table of a frame's lighting, or the table's initial values when the
// frame has none.
const StageLighting& frame_lighting_table(const FrameLighting& lighting);
// The table's point light, which every point light of a frame starts as.
FrameLighting::PointLight stage_default_point_light(const StageLighting& table);

void stage_lighting_apply(const StageLighting& table, std::int32_t selector, std::int32_t counter,
                          FrameLighting& lighting, FrameSettings& settings);

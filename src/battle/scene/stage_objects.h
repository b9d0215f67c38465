#pragma once

#include <vector>

#include "battle/scene/prop_draw_record.h"
#include "battle/scene/sky_craft.h"

struct StageState;

// The stage's moving objects as the scene draws them.
struct StageObjects {
    std::vector<PropDrawRecord> props; // one per simulation prop
    SkyCraft sky_craft;
};

// The props' draw transforms refreshed from the World's stage block: the last tick's
// become the previous ones. Once per tick and once when a fight or a replay starts.
void stage_object_matrices_update(StageObjects& objects, const StageState& stage);

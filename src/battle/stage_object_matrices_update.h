#pragma once

struct StageObjects;
struct StageState;

// One draw transform per prop of the stage block, from its rotation and position.
void stage_object_matrices_update(StageObjects& objects, const StageState& stage);

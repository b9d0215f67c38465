#pragma once

#include <cstdint>
#include <vector>

#include "battle/scene/stage_anim_mesh.h"

// The stage's animated phases, advanced once per simulation tick and blended per frame, and the
// meshes they move.
struct StageAnimState {
    float angle = 0.0f; // radians, this tick
    float previous_angle = 0.0f;
    float drawn_angle = 0.0f; // the blend of the two for the frame being drawn
    float blink = 1.0f;       // 1.0 down to 0
    float scroll[2] = {};     // each in [0, 1)
    std::uint8_t refresh = 1; // set each tick, cleared once the animated vertices are rewritten
    std::vector<StageAnimMesh> meshes;
};

// One simulation tick of the stage animation.
void stage_anim_phases_advance(StageAnimState& state);
// The first animated mesh of that model-set object index, or null.
const StageAnimMesh* stage_anim_mesh_find(const StageAnimState& state, std::int32_t object);

#pragma once

#include <cstdint>
#include <vector>

#include "battle/scene/stage_anim_state.h"
#include "packs/cooked_model_set.h"
#include "packs/stage_table.h"

struct Renderer;

// Resets state to its first values and lists the row's objects of animate kind 3 and above
// (one entry per model-set object, the first row wins), each with its own mesh where its
// vertices move or are edited once.
void stage_anim_meshes_build(StageAnimState& state, const StageEntry& row, const CookedModelSet& set,
                             const std::vector<std::int32_t>& mesh_ids, Renderer& renderer);
// Once per drawn frame: the drawn angle for frame fraction t and, only after a tick, the
// rewrite of the scrolling and blinking meshes' vertices.
void stage_anim_meshes_refresh(StageAnimState& state, Renderer& renderer, float t);

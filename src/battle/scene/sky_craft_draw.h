#pragma once

#include <vector>

#include "model/scene_camera.h"
#include "model/scene_draw_record.h"

struct Renderer;
struct StageObjects;

// The sky craft's parts blended between its last two ticks by t; after a tick its two
// screen meshes are rewritten first.
void sky_craft_draw(StageObjects& objects, Renderer& renderer, const SceneCamera& view,
                    std::vector<SceneDrawRecord>& list, float t);

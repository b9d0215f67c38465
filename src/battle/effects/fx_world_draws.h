#pragma once

#include <vector>

#include "battle/scene/model/draw_item.h"
#include "battle/scene/model/mat4.h"
#include "battle/scene/model/vec3f.h"

struct FxState;
struct Renderer;

// The effects' step-to-step blend: (steps since the last effects update + the frame's fraction
// of a step) / 2, within 0..1.
float fx_update_fraction(const FxState& fx, float fraction);

// One view's ribbon trails, shot models, shells, ground decals and shield bubbles, in that
// order, appended to the view's items; nothing until the effects are loaded. eye is in the
// scene's orientation.
void fx_world_draws(const FxState& fx, Renderer& renderer, const Mat4& view, const Vec3f& eye, int view_index,
                    float fraction, std::vector<DrawItem>& items);

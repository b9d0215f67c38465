#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct FxState;

// What one view of a frame gives every effects draw pass.
struct FxViewPass {
    const Mat4& view;
    Vec3f eye; // drawing space
    float t;   // between the last two effects updates
    std::vector<DrawItem>& items;
};

// The visible sprites between their last two places, at their animation frame: bucket 9.
void fx_sprites_draw(const FxState& fx, const FxViewPass& pass);
// The marks in use: bucket 8.
void fx_marks_draw(const FxState& fx, const FxViewPass& pass);
// The effect models placed in this update, models or facing quads: bucket 9.
void fx_models_draw(const FxState& fx, const FxViewPass& pass);

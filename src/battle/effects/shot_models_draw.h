#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct FxState;

// The shots of this step blended with the previous step's by the frame fraction f: shot looks,
// blast spheres and beams. eye is in the effects' space.
void shot_models_draw(const FxState& fx, const Mat4& view, const Vec3f& eye, std::vector<DrawItem>& items,
                      float f);

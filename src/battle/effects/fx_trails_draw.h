#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct FxState;
struct Renderer;

// Every active trail rebuilt as a strip of quads facing the eye (the effects' space) into its
// own vertex buffer of this view (view index 0..3, else 0's), then drawn as one draw item.
void trails_draw(const FxState& fx, Renderer& renderer, const Mat4& view, const Vec3f& eye, int view_index,
                 float t, std::vector<DrawItem>& items);

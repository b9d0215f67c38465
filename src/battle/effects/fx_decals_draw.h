#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"

struct FxState;

// Every shown decal as its animation frame's effect model, with its place and fade in the
// items' effect words.
void decals_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items);

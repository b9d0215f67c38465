#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"

struct FxState;

// Every shown bubble at its place blended by the raw step fraction, with its opacity, scroll
// and wave in the items' effect words.
void bubbles_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items, float fraction);

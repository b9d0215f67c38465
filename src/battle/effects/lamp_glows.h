#pragma once

#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"

struct FxState;
struct World;

// One update of the fighters' lamp glows.
void lamp_glows_update(FxState& fx, const World& world);
// The active glows as models, each moved from its previous placement towards its current
// one by t (0..1).
void lamp_glows_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items, float t);

#pragma once

#include <cstdint>
#include <vector>

#include "battle/scene/model/draw_item.h"
#include "battle/scene/model/mat4.h"

struct FxAssets;

// Appends the effect model of this id as draw items placed by matrix (drawing space) with
// the tint; nothing for an id the loaded sets lack.
void fx_model_draw(const FxAssets& assets, std::int32_t model, const Mat4& matrix, std::int32_t bucket,
                   std::uint32_t draw_flags, std::int32_t tint, const Mat4& view,
                   std::vector<DrawItem>& items);

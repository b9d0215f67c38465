#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/billboard.h"
#include "battle/effects/billboard_vertex.h"
#include "battle/scene/model/draw_item.h"
#include "battle/scene/model/mat4.h"
#include "battle/scene/model/vec3f.h"

struct FxAssets;

// The view's particle vertices from the update's billboards, between the last two updates
// by t.
void billboards_build_vertices(const std::vector<Billboard>& billboards, const Mat4& view,
                               std::vector<BillboardVertex>& out, float t);

// An effect model object by id as draw items with the tint; nothing for an unknown id.
void fx_model_draw(const FxAssets& assets, std::int32_t model, const Mat4& matrix, std::int32_t bucket,
                   std::uint32_t draw_flags, std::int32_t tint, const Mat4& view,
                   std::vector<DrawItem>& items);
// A textured quad placed by matrix, the texture key as its texture base.
void fx_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix, std::uint32_t draw_flags,
                  std::int32_t tint, std::int32_t bucket, const Mat4& view, std::vector<DrawItem>& items);
// A quad at the matrix's translation turned to the eye, sized by the matrix's diagonal.
void fx_facing_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                         std::uint32_t draw_flags, std::int32_t tint, std::int32_t bucket, const Mat4& view,
                         const Vec3f& eye, std::vector<DrawItem>& items);

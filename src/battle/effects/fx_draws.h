#pragma once

#include <cstdint>
#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct FxAssets;

// The effects' model parts as draw items. Each matrix is in the simulation's orientation and
// is mirrored into the drawing's; view gives the items' depth; every appended item gets tint.
// The model and quad draws give the index of the first item they appended, so a pass can
// patch the effect words of what it added.

// The effect model object of that id (the first loaded); nothing for an id no set has.
std::size_t fx_model_draw(const FxAssets& assets, std::int32_t id, const Mat4& matrix, std::int32_t bucket,
                          std::uint32_t draw_flags, std::int32_t tint, const Mat4& view,
                          std::vector<DrawItem>& items);
// The textured quad with the texture key (its second copy with draw flag 0x8000).
std::size_t fx_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                         std::uint32_t draw_flags, std::int32_t tint, std::int32_t bucket, const Mat4& view,
                         std::vector<DrawItem>& items);
// The quad turned to the eye at the matrix's translation, scaled by the matrix's diagonal.
void fx_facing_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                         std::uint32_t draw_flags, std::int32_t tint, std::int32_t bucket, const Mat4& view,
                         const Vec3f& eye, std::vector<DrawItem>& items);

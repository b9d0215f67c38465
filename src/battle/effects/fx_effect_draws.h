#pragma once

#include <cstdint>
#include <vector>

#include "battle/scene/model/draw_item.h"
#include "battle/scene/model/mat4.h"

struct FxAssets;

// The effect-model and quad draws that the shot, shell, trail, decal and bubble passes append
// through: one object of the effect model sets (by its id) or the textured quad, placed in the
// effects' space and mirrored into the scene's, every appended item tinted. Nothing for an
// id no set holds or before the quad's mesh exists. Both return the index of the first item
// they appended, so a pass can patch the effect words of what it added.
std::size_t fx_pass_model_draw(const FxAssets& assets, std::int32_t id, const Mat4& matrix,
                               std::int32_t bucket, std::uint32_t draw_flags, std::uint32_t tint,
                               const Mat4& view, std::vector<DrawItem>& items);
std::size_t fx_pass_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                              std::uint32_t draw_flags, std::uint32_t tint, std::int32_t bucket,
                              const Mat4& view, std::vector<DrawItem>& items);

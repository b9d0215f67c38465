#pragma once

#include <cstdint>
#include <vector>

#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/scene_camera.h"
#include "model/scene_draw_record.h"

struct ModelObject;

// Appends a model's parts as draw items, one per non-empty group of a part's primitives:
// roots hang from base, children from their parent's world matrix, depth first in array
// order. view is the eye's view matrix, used only for the depth. Nothing for a model without
// parts. The caller may patch texture_override, tint, heading, warp_sphere and the effect
// words of what was appended.
void part_draw_prepare(const ModelObject& model, std::int32_t mesh, std::int32_t texture_base,
                       const Mat4& base, std::int32_t bucket, std::uint32_t draw_flags, const Mat4& view,
                       std::vector<DrawItem>& items);

// The stage draws' whole-object record: its world transform (its first node's local transform
// under transform), its depth from the view's eye, list kind layer, extra word flags and the
// texture base its sections' texture slots count from. Nothing for an object without nodes.
// The caller may patch the texture override and colour of what was appended.
void part_draw_prepare(const ModelObject& object, std::int32_t mesh, std::int32_t texture_base,
                       const Mat4& transform, std::int32_t layer, std::int32_t flags, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list);

#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/billboard.h"
#include "battle/scene/billboard_vertex.h"
#include "model/mat4.h"

struct SceneDrawList;

// The most billboard vertices one view draws; billboards past it are left out.
inline constexpr std::int32_t kBillboardVertexCap = 2440;

// The view's vertices of the update's billboards, replacing out: each billboard placed at t
// (0..1) between its tail and its position, taken to camera space by view, streaks filled in
// with segment vertices, then sorted back to front without those behind the eye.
void billboards_build_vertices(const std::vector<Billboard>& billboards, const Mat4& view,
                               std::vector<BillboardVertex>& out, float t);

// One instanced draw of the particle program over all the vertices, appended to the list
// with the 64-byte block (the view's projection); nothing for no vertices. A negative
// texture id samples texture 0.
void billboard_vertices_append(const std::vector<BillboardVertex>& vertices, std::int32_t texture,
                               const Mat4& block, SceneDrawList& list);

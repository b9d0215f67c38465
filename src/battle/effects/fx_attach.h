#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/effects/lamp_light.h"
#include "battle/scene/billboard_vertex.h"
#include "model/draw_item.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct FxState;
struct Renderer;

// Everything the effects show in one view of a frame, appended to the view's draw items and
// billboard vertices, and the lamps that are on handed back for the scene's lights (the
// others keep what they held). eye is in the scene's orientation; fraction runs 0..1
// between two simulation steps. Nothing before the effects are loaded.
void fx_attach_to_pose(FxState& fx, Renderer& renderer, const Mat4& view, const Mat4& projection,
                       const Vec3f& eye, std::int32_t view_index, float fraction,
                       std::vector<DrawItem>& items, std::vector<BillboardVertex>& billboard_vertices,
                       std::array<LampLight, 6>& lamps);

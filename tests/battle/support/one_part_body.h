#pragma once

#include <cstdint>

#include "model/scene_fighter.h"
#include "render/renderer.h"

namespace qt_test {

// A fighter's body as one part, for the draw tests: the fight packs carry no fighter
// models. One root node of unit scale with one opaque section of the given triangles,
// drawn by mesh.
void one_part_body(SceneFighter& fighter, std::int32_t mesh, std::int32_t triangles);

// one_part_body of one triangle, on a mesh made on the started renderer; returns the mesh.
std::int32_t one_triangle_body(Renderer& renderer, SceneFighter& fighter);

} // namespace qt_test

/*
 * Gives a SceneFighter the least body that can be drawn: one node, one section and one mesh, tied
 * together by index 0.
 */
#include "battle/support/one_part_body.h"

#include <vector>

#include "model/fighter_part.h"
#include "render/renderer_meshes.h"

namespace qt_test {

void one_part_body(SceneFighter& fighter, std::int32_t mesh, std::int32_t triangles)
{
    CookedModelSet& body = fighter.part_sets[kPartBody];
    body.objects.resize(1);
    ModelNode node{};
    node.parent = -1;
    // The node starts zeroed, and a zero scale would collapse the part to a point.
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    body.objects[0].nodes = {node};
    body.objects[0].sections.resize(1);
    body.objects[0].sections[0].triangle_count = triangles;
    fighter.part_meshes[kPartBody].mesh_ids = {mesh};
    fighter.part_present[kPartBody] = 1;
}

std::int32_t one_triangle_body(Renderer& renderer, SceneFighter& fighter)
{
    const std::vector<std::uint8_t> vertices(36 * 3, 0);
    // Three little-endian 16-bit indices, 0, 1 and 2. The vertices are all alike, so the triangle
    // covers no area.
    const std::vector<std::uint8_t> indices = {0, 0, 1, 0, 2, 0};
    const std::int32_t mesh = renderer_create_mesh(renderer, vertices, indices);
    one_part_body(fighter, mesh, 1);
    return mesh;
}

} // namespace qt_test

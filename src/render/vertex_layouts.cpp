/*
 * Describes, for a layout number, the vertex buffer bindings, attributes and primitive topology a
 * pipeline is built with. Each offset has to match the vertex structure and each location the
 * shader's inputs.
 */
#include "render/vertex_layouts.h"

namespace {

void add_mesh_attributes(VertexLayout& out)
{
    // The fields fill the stride without gaps: 12 + 12 + 4 + 8 = 36 bytes.
    out.bindings.push_back({0, kMeshVertexBytes, VK_VERTEX_INPUT_RATE_VERTEX});
    out.attributes.push_back({0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0});
    out.attributes.push_back({1, 0, VK_FORMAT_R32G32B32_SFLOAT, 12});
    out.attributes.push_back({2, 0, VK_FORMAT_R8G8B8A8_UNORM, 24});
    out.attributes.push_back({3, 0, VK_FORMAT_R32G32_SFLOAT, 28});
}

} // namespace

VertexLayout vertex_layout(std::uint8_t layout)
{
    VertexLayout out;
    switch (layout) {
    case 0:
        add_mesh_attributes(out);
        break;
    case 1:
        add_mesh_attributes(out);
        // Adds a second buffer that advances once per instance and holds one 4-byte float.
        out.bindings.push_back({1, 4, VK_VERTEX_INPUT_RATE_INSTANCE});
        out.attributes.push_back({4, 1, VK_FORMAT_R32_SFLOAT, 0});
        break;
    case 2:
        out.bindings.push_back({0, kScreenQuadVertexBytes, VK_VERTEX_INPUT_RATE_VERTEX});
        out.attributes.push_back({0, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 0});
        // Locations 1 to 4 lie at 16, 24, 32 and 40; the last ends at 48, the stride.
        for (std::uint32_t i = 0; i < 4; ++i)
            out.attributes.push_back({1 + i, 0, VK_FORMAT_R32G32_SFLOAT, 16 + 8 * i});
        out.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
        break;
    case 3:
        out.bindings.push_back({0, kScreenVertexBytes, VK_VERTEX_INPUT_RATE_VERTEX});
        out.attributes.push_back({0, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 0});
        // Location 1 is left out, so colour and coordinates keep the mesh's locations 2 and 3.
        out.attributes.push_back({2, 0, VK_FORMAT_R8G8B8A8_UNORM, 16});
        out.attributes.push_back({3, 0, VK_FORMAT_R32G32_SFLOAT, 20});
        out.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
        break;
    default:
        break;
    }
    return out;
}

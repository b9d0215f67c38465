#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

// What the pipeline reads from vertex buffers for one of the five vertex layouts: 0 mesh,
// 1 skinned, 2 screen quad, 3 screen, 4 particle (no vertex input).
struct VertexLayout {
    std::vector<VkVertexInputBindingDescription> bindings;
    std::vector<VkVertexInputAttributeDescription> attributes;
    VkPrimitiveTopology topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
};

inline constexpr std::uint32_t kMeshVertexBytes = 36;
inline constexpr std::uint32_t kScreenQuadVertexBytes = 48;
inline constexpr std::uint32_t kScreenVertexBytes = 28;

// Layouts past 4 read nothing, as the particle layout.
VertexLayout vertex_layout(std::uint8_t layout);

#pragma once

#include <array>
#include <cstdint>

#include <vulkan/vulkan.h>

struct Renderer;
struct RendererCore;
struct SceneDrawList;

// Asks for the depth under base point (x, y) in the next recorded frame (x below 0: nothing)
// and returns the depth read for the request before. 0 for a renderer that was never started.
float renderer_probe_depth(Renderer& renderer, float x, float y);
// The depth target's pixel under the base point, moved by the scaled offset and kept inside.
std::array<std::int32_t, 2> depth_probe_pixel(std::int32_t width, std::int32_t height, float x, float y,
                                              const float offset[2]);
// At the head of a frame: the depth the last probe copied, when one is waiting.
void depth_probe_read(RendererCore& core);
// After the scene pass: the asked pixel's depth into the readback buffer (made on first use).
void vk_record_depth_probe(RendererCore& core, VkCommandBuffer commands, const SceneDrawList& list);

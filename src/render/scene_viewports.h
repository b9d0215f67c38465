#pragma once

#include <array>
#include <cstdint>

#include <vulkan/vulkan.h>

struct FrameParams;

// How the 640 x 480 base screen lands on a W x H target. Rectangles are x, y, w, h and
// offsets x, y, in base units; with fit the base screen keeps its 4:3 shape, centred.

// Flipped (negative height): the base screen's y axis points down.
VkViewport scene_viewport(bool fit, std::int32_t width, std::int32_t height, const float rect[4],
                          const float offset[2]);
VkRect2D viewport_scissor(const VkViewport& viewport);
// The offset in pixels, scaled as the fitted picture is whatever the fit setting.
std::array<float, 2> base_offset_scale(std::int32_t width, std::int32_t height, const float offset[2]);
// The safe area, grown towards the overscan border and beside it on wider targets.
VkRect2D safe_area_scissor(bool fit, std::int32_t width, std::int32_t height, const float offset[2]);
// The view that draws record i: the first of views 1..3 whose range holds it, else view 0.
int scene_record_view(const FrameParams& params, std::uint32_t record);

/*
 * Maps rectangles and offsets in base units to pixel viewports and scissors, and finds the view a
 * draw record belongs to. The viewport adds the offset through base_offset_scale, and
 * viewport_scissor turns such a flipped viewport back into an upright rectangle. Nothing here
 * keeps state, so results depend on the arguments alone.
 */
#include "render/scene_viewports.h"

#include <algorithm>
#include <cmath>

#include "render/frame_params.h"

VkViewport scene_viewport(bool fit, std::int32_t width, std::int32_t height, const float rect[4],
                          const float offset[2])
{
    const float w = float(width);
    const float h = float(height);
    float sx = w / 640.0f;
    float sy = h / 480.0f;
    float bx = 0.0f;
    float by = 0.0f;
    if (fit) {
        // Both axes take the smaller scale and the spare room is halved: at 1280 x 720 the scales
        // 2 and 1.5 become 1.5, so bx is 160 and by is 0.
        sx = sy = std::min(sx, sy);
        by = (h - 480.0f * sy) / 2.0f;
        bx = (w - 640.0f * sx) / 2.0f;
    }
    const std::array<float, 2> p = base_offset_scale(width, height, offset);
    VkViewport viewport{};
    viewport.x = rect[0] * sx + bx + p[0];
    // With a negative height, y has to be the rectangle's lower edge, hence the added rect[3] *
    // sy.
    viewport.y = rect[1] * sy + by + p[1] + rect[3] * sy;
    viewport.width = rect[2] * sx;
    viewport.height = -rect[3] * sy;
    viewport.minDepth = 0.0f;
    viewport.maxDepth = 1.0f;
    return viewport;
}

VkRect2D viewport_scissor(const VkViewport& v)
{
    VkRect2D out{};
    out.offset.x = std::int32_t(std::max(0.0f, std::floor(v.x)));
    // The height is negative, so y + height is the top edge. Vulkan forbids negative scissor
    // offsets, hence the clamp to 0.
    out.offset.y = std::int32_t(std::max(0.0f, std::floor(v.y + v.height)));
    out.extent.width = std::uint32_t(std::max(0.0f, std::ceil(v.width)));
    out.extent.height = std::uint32_t(std::max(0.0f, std::ceil(-v.height)));
    return out;
}

std::array<float, 2> base_offset_scale(std::int32_t width, std::int32_t height, const float offset[2])
{
    const float s = std::min(float(width) / 640.0f, float(height) / 480.0f);
    return {offset[0] * s, offset[1] * s};
}

VkRect2D safe_area_scissor(bool fit, std::int32_t width, std::int32_t height, const float offset[2])
{
    const float w = float(std::max(width, 1));
    const float h = float(std::max(height, 1));
    const float s = std::min(w / 640.0f, h / 480.0f);
    const float bx = (w - 640.0f * s) / 2.0f;
    const float by = (h - 480.0f * s) / 2.0f;
    // Width of one side bar in base units: 1280 x 720 gives 160 / 1.5, about 106.7. The branches
    // below meet at their limits: at m = 16 both give 0, 0, 640, 480, and at m = 32 both give left
    // -32.
    const float m = bx / s;
    float left = 32.0f;
    float top = 16.0f;
    float right = 608.0f;
    float bottom = 464.0f;
    if (!fit && m > 0.0f) {
        if (m <= 16.0f) {
            left = 32.0f - 2.0f * m;
            top = 16.0f - m;
            right = 608.0f + 2.0f * m;
            bottom = 464.0f + m;
        } else if (m <= 32.0f) {
            left = 32.0f - 2.0f * m;
            top = 0.0f;
            right = 608.0f + 2.0f * m;
            bottom = 480.0f;
        } else {
            left = -m;
            top = 0.0f;
            right = 640.0f + m;
            bottom = 480.0f;
        }
    }
    const float ox = offset[0] * s;
    const float oy = offset[1] * s;
    const float x0 = std::max(0.0f, std::floor(left * s + bx + ox));
    const float y0 = std::max(0.0f, std::floor(top * s + by + oy));
    const float x1 = std::ceil(right * s + bx + ox);
    const float y1 = std::ceil(bottom * s + by + oy);
    // Each far edge is held between its near edge and the target size, so the unsigned extents
    // below cannot wrap when the offset pushes the area off the target.
    const float cx0 = std::min(w, x0);
    const float cx1 = std::min(w, std::max(cx0, x1));
    const float cy0 = std::min(h, y0);
    const float cy1 = std::min(h, std::max(cy0, y1));
    VkRect2D out{};
    out.offset = {std::int32_t(cx0), std::int32_t(cy0)};
    out.extent = {std::uint32_t(cx1 - cx0), std::uint32_t(cy1 - cy0)};
    return out;
}

int scene_record_view(const FrameParams& params, std::uint32_t record)
{
    const auto in = [&](int v) {
        const FrameView& view = params.views[v];
        // The sum is taken in 64 bits so that first + count cannot wrap.
        return record >= view.first && std::uint64_t(record) < std::uint64_t(view.first) + view.count;
    };
    const int count = std::min(params.view_count, kFrameMaxViews);
    if (count <= 1 || in(0))
        return 0;
    for (int v = 1; v < count; ++v) {
        if (in(v))
            return v;
    }
    return 0;
}

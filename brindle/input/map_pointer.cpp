#include "brindle/input/map_pointer.h"

#include <algorithm>

namespace {

constexpr float kSafeAreaLimit = 0.45f;
constexpr float kMinimumAvailableSize = 4.0f;
constexpr float kMinimumZoom = 0.1f;

float to_signed_unit(float position, float extent)
{
    return std::clamp(position / extent * 2.0f - 1.0f, -1.0f, 1.0f);
}

} // namespace

void clear_pointer(InputSnapshot& snapshot)
{
    snapshot.pointer_window_x = 0.0f;
    snapshot.pointer_window_y = 0.0f;
    snapshot.pointer_render_x = 0.0f;
    snapshot.pointer_render_y = 0.0f;
    snapshot.pointer_render_pixel_x = 0.0f;
    snapshot.pointer_render_pixel_y = 0.0f;
    snapshot.pointer_over_render_target = false;
}

void map_pointer(InputSnapshot& snapshot, const PointerGeometry& geometry)
{
    clear_pointer(snapshot);
    const float x = static_cast<float>(snapshot.mouse_x);
    const float y = static_cast<float>(snapshot.mouse_y);
    const float w = static_cast<float>(std::max(geometry.window_width, 2));
    const float h = static_cast<float>(std::max(geometry.window_height, 2));
    snapshot.pointer_window_x = to_signed_unit(x, w - 1.0f);
    snapshot.pointer_window_y = to_signed_unit(y, h - 1.0f);

    if (geometry.render_width <= 1 || geometry.render_height <= 1)
        return;
    const float rw = static_cast<float>(geometry.render_width);
    const float rh = static_cast<float>(geometry.render_height);

    float u = 0.0f;
    float v = 0.0f;
    if (geometry.scale_mode == kRenderScaleStretch) {
        u = std::clamp(x / w, 0.0f, 1.0f);
        v = std::clamp(y / h, 0.0f, 1.0f);
    } else {
        const float aspect = rw / rh;
        float fw = w;
        float fh = h;
        float ox = 0.0f;
        float oy = 0.0f;
        if (w / h >= aspect) {
            fw = aspect * h;
            ox = (w - fw) / 2.0f;
        } else {
            fh = w / aspect;
            oy = (h - fh) / 2.0f;
        }
        const float left = std::clamp(geometry.safe_left, 0.0f, kSafeAreaLimit) * w;
        const float right = std::clamp(geometry.safe_right, 0.0f, kSafeAreaLimit) * w;
        const float top = std::clamp(geometry.safe_top, 0.0f, kSafeAreaLimit) * h;
        const float bottom = std::clamp(geometry.safe_bottom, 0.0f, kSafeAreaLimit) * h;
        float aw = fw - left - right;
        if (!(aw > kMinimumAvailableSize))
            aw = kMinimumAvailableSize;
        float ah = fh - top - bottom;
        if (!(ah > kMinimumAvailableSize))
            ah = kMinimumAvailableSize;
        const float zoom = geometry.preview_zoom > kMinimumZoom ? geometry.preview_zoom : kMinimumZoom;
        const float sw = aw * zoom;
        const float sh = ah * zoom;
        const float x0 = ox + left + aw / 2.0f - sw / 2.0f + geometry.pan_x;
        const float y0 = oy + top + ah / 2.0f - sh / 2.0f + geometry.pan_y;
        if (x < x0 || y < y0 || x > x0 + sw || y > y0 + sh)
            return;
        u = std::clamp((x - x0) / sw, 0.0f, 1.0f);
        v = std::clamp((y - y0) / sh, 0.0f, 1.0f);
    }

    snapshot.pointer_render_pixel_x = u * (rw - 1.0f);
    snapshot.pointer_render_pixel_y = v * (rh - 1.0f);
    snapshot.pointer_over_render_target = true;
    snapshot.pointer_render_x = to_signed_unit(snapshot.pointer_render_pixel_x, rw - 1.0f);
    snapshot.pointer_render_y = to_signed_unit(snapshot.pointer_render_pixel_y, rh - 1.0f);
}

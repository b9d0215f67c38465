/*
 * Works out where the render target is drawn in an output. The steps build on each other:
 * letterbox, inset by the safe area, zoom about the centre of what is left, then pan. Letterboxing
 * uses the window size held in VideoState, while the insets are fractions of the output size
 * passed in.
 */
#include "brindle/video/composite_rect.h"

#include <algorithm>

#include "brindle/video/video_state.h"

namespace {

// Two opposite insets together take at most 0.9 of the output side.
constexpr float kMaxSafeInset = 0.45f;
constexpr float kMinAvailableSide = 4.0f;
constexpr float kMinZoom = 0.1f;

float clamp_inset(float inset)
{
    // Written so that not-a-number also ends at 0.
    return inset > 0.0f ? std::min(inset, kMaxSafeInset) : 0.0f;
}

} // namespace

SDL_FRect composite_rect_for(const VideoState& video, int ow, int oh)
{
    const float out_w = static_cast<float>(ow);
    const float out_h = static_cast<float>(oh);
    if (video.scale_mode == 1)
        return {0.0f, 0.0f, out_w, out_h};
    const float W = static_cast<float>(video.window_width);
    const float H = static_cast<float>(video.window_height);
    const float tw = static_cast<float>(video.target_width);
    const float th = static_cast<float>(video.target_height);
    float content_w = W;
    float content_h = H;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    // A zero side would make the divisions below meaningless, so the content then stays the full
    // window.
    if (W != 0.0f && H != 0.0f && tw != 0.0f && th != 0.0f) {
        const float aspect = tw / th;
        // A 2000 x 1000 window with a square target takes this branch: content_w is 1000 and
        // offset_x is 500.
        if (W / H >= aspect) {
            content_w = aspect * H;
            offset_x = (W - aspect * H) * 0.5f;
        } else {
            content_h = W / aspect;
            offset_y = (H - W / aspect) * 0.5f;
        }
    }
    const float left = clamp_inset(video.safe_area_left) * out_w;
    const float right = clamp_inset(video.safe_area_right) * out_w;
    const float top = clamp_inset(video.safe_area_top) * out_h;
    const float bottom = clamp_inset(video.safe_area_bottom) * out_h;
    float avail_w = content_w - left - right;
    float avail_h = content_h - top - bottom;
    // The insets are measured on the whole output, so they can exceed a narrow letterboxed
    // content; this floor keeps the side positive.
    if (avail_w <= kMinAvailableSide)
        avail_w = kMinAvailableSide;
    if (avail_h <= kMinAvailableSide)
        avail_h = kMinAvailableSide;
    const float zoom = video.preview_zoom > kMinZoom ? video.preview_zoom : kMinZoom;
    const float drawn_w = avail_w * zoom;
    const float drawn_h = avail_h * zoom;
    // With avail_w 1000 and zoom 2, drawn_w is 2000 and the left edge moves 500 pixels left of the
    // available area.
    return {offset_x + left + avail_w / 2.0f - drawn_w / 2.0f + video.preview_pan_x,
            offset_y + top + avail_h / 2.0f - drawn_h / 2.0f + video.preview_pan_y, drawn_w, drawn_h};
}

/*
 * Finishes a frame: the current screen is drawn, composited into the window, covered with overlays
 * and presented. Drawing lands in whatever target the renderer holds, so the order of target
 * switches decides where each piece goes. The composite stores the window size that the toasts
 * then use, and the present step updates the frame rate that later frames show.
 * finish_framework_frame runs the steps in the order they depend on.
 */
#include "brindle/video/frame_end.h"

#include <SDL3/SDL_timer.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/core/screen_registry.h"
#include "brindle/video/colour_word.h"
#include "brindle/video/composite_rect.h"
#include "brindle/video/draw_2d.h"
#include "brindle/video/text_texture_cache.h"
#include "brindle/video/toast_box.h"
#include "brindle/video/ui_font.h"

namespace {

constexpr std::uint32_t kWindowClear = rgba_word(5, 5, 10, 255);
constexpr std::uint32_t kToastFill = rgba_word(16, 18, 26, 205);
constexpr std::uint32_t kFpsColour = rgba_word(235, 245, 210, 255);
constexpr std::uint32_t kAlphaMask = 0xFF000000u;
constexpr std::uint32_t kOutlineAlpha = 230u << 24;
constexpr int kToastTop = 18;
constexpr int kToastPitch = 40;
constexpr float kToastHeight = 34.0f;
constexpr int kToastTextDrop = 7;
constexpr int kFpsX = 16;
constexpr int kFpsY = 14;
constexpr std::uint64_t kNanosPerSecond = 1000000000ull;
constexpr double kFpsWindowSeconds = 0.5;

TTF_Font* overlay_font(const VideoState& video)
{
    return video.ui_font != nullptr ? video.ui_font : load_ui_font();
}

// Takes an Int or a Float setting, a float counting as on from 0.5. A missing setting or one of
// another kind counts as off.
bool show_fps(const BrindleContext& context)
{
    const SettingValue* value = context.settings.top_level.find("brindle.video.show_fps");
    if (value == nullptr)
        return false;
    if (value->kind() == SettingValueKind::Int)
        return std::get<std::int32_t>(value->value) != 0;
    if (value->kind() == SettingValueKind::Float)
        return std::get<float>(value->value) >= 0.5f;
    return false;
}

// The current screen's callback, into whatever the renderer targets now.
void frame_end_draw_screen(BrindleContext& context)
{
    const ScreenEntry* screen = find_screen(context, context.current_screen);
    // An unknown current screen, or one without a draw callback, draws nothing.
    if (screen != nullptr && screen->draw != nullptr)
        screen->draw(context, context.screen_user_data);
}

} // namespace

std::int32_t frame_end_side(float side)
{
    // Written as a negation so that not-a-number also gives 0.
    if (!(side > 0.0f))
        return 0;
    // 2147483520 is the largest float below 2^31, so the cast cannot overflow. INT32_MAX itself
    // would round up to 2^31 as a float.
    return static_cast<std::int32_t>(std::min(std::round(side), 2147483520.0f));
}

void frame_end_text(SDL_Renderer* renderer, const std::string& text, float x, float y, std::uint32_t colour)
{
    // The casts cut toward zero: a line at x 10.9 starts at pixel 10.
    draw_text(renderer, text, static_cast<int>(x), static_cast<int>(y), colour);
}

void draw_notifications(BrindleContext& context, SDL_Renderer* renderer, int output_width)
{
    const VideoState* video = context.video();
    if (context.notifications.empty() || video == nullptr)
        return;
    TTF_Font* font = overlay_font(*video);
    if (font == nullptr)
        return;
    // The toast fill and outline are translucent, so blending is needed while they are drawn. The
    // renderer's own mode is saved here and put back after the loop.
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const std::size_t shown = std::min<std::size_t>(context.notifications.size(), kMaxToasts);
    for (std::size_t i = 0; i < shown; ++i) {
        const Notification& notification = context.notifications[i];
        // The third toast (i = 2) starts at 18 + 80 = 98 and ends at 132, leaving a 6-pixel gap
        // before the next at 138.
        const int y = kToastTop + kToastPitch * static_cast<int>(i);
        // toast_box receives -1 when there is no measured width, either because the text is empty
        // or because measuring failed.
        int text_width = -1;
        int text_height = 0;
        if (!notification.text.empty() &&
            !TTF_GetStringSize(font, notification.text.c_str(), 0, &text_width, &text_height))
            text_width = -1;
        const ToastBox box = toast_box(output_width, text_width);
        const std::uint32_t colour = notification_colour(notification.kind);
        const SDL_FRect rect{static_cast<float>(box.x), static_cast<float>(y), static_cast<float>(box.width),
                             kToastHeight};
        // The outline takes the notification colour with its alpha byte replaced by 230, while the
        // text below keeps the full colour word.
        fill_rect_outlined(renderer, rect, kToastFill, (colour & ~kAlphaMask) | kOutlineAlpha);
        draw_text_texture(font, renderer, notification.text, box.text_x, y + kToastTextDrop, colour);
    }
    SDL_SetRenderDrawBlendMode(renderer, previous);
}

void draw_fps_overlay(BrindleContext& context, SDL_Renderer* renderer)
{
    const VideoState* video = context.video();
    if (!context.config.fps_overlay || !show_fps(context) || video == nullptr)
        return;
    // The figure is the one present_frame last measured, so it changes only when a measuring
    // window closes.
    draw_text_texture(overlay_font(*video), renderer, "FPS: " + std::to_string(context.fps), kFpsX, kFpsY,
                      kFpsColour);
}

bool composite_render_target(BrindleContext& context)
{
    VideoState* video = context.video();
    if (video == nullptr || video->renderer == nullptr || video->target == nullptr)
        return false;
    SDL_Renderer* renderer = video->renderer;
    // Null selects the window, so the size query, the clear and the drawing below act on it. The
    // target must also be released before it can be drawn as a texture.
    SDL_SetRenderTarget(renderer, nullptr);
    int ow = 0;
    int oh = 0;
    SDL_GetCurrentRenderOutputSize(renderer, &ow, &oh);
    // Stored before composite_rect_for is called, since it letterboxes with these sizes. The floor
    // of 1 keeps them nonzero when the output reports no area.
    video->window_width = std::max(ow, 1);
    video->window_height = std::max(oh, 1);
    set_draw_colour(renderer, kWindowClear);
    SDL_RenderClear(renderer);
    const SDL_FRect rect = composite_rect_for(*video, ow, oh);
    SDL_RenderTexture(renderer, video->target, nullptr, &rect);
    video->composite_rect = rect;
    draw_fps_overlay(context, renderer);
    return true;
}

void present_frame(BrindleContext& context)
{
    const VideoState* video = context.video();
    if (video == nullptr || video->renderer == nullptr)
        return;
    SDL_RenderPresent(video->renderer);
    // Called once per present, after this frame's text has been drawn.
    text_texture_cache().end_frame();
    const std::uint64_t now = SDL_GetTicksNS();
    // Zero means that no measuring window has begun. The first present only marks the start and is
    // not counted, because the rate is based on the intervals between presents.
    if (context.fps_window_start == 0) {
        context.fps_window_start = now;
        return;
    }
    context.fps_frames += 1;
    const double elapsed = static_cast<double>(now - context.fps_window_start) / kNanosPerSecond;
    if (elapsed < kFpsWindowSeconds)
        return;
    // Divides by the time that really passed, not by the nominal half second: 31 frames in 0.516
    // seconds give 60.
    context.fps = static_cast<std::int32_t>(std::round(context.fps_frames / elapsed));
    context.fps_window_start = now;
    context.fps_frames = 0;
}

void finish_framework_frame(BrindleContext& context)
{
    VideoState* video = context.video();
    if (video == nullptr || video->renderer == nullptr)
        return;
    SDL_Renderer* renderer = video->renderer;
    // With a target the screen is drawn off-window and composited later; without one it draws
    // directly into the renderer's current target.
    if (video->target != nullptr) {
        SDL_SetRenderTarget(renderer, video->target);
        frame_end_draw_screen(context);
        SDL_SetRenderTarget(renderer, nullptr);
    } else {
        frame_end_draw_screen(context);
    }
    // Must precede the toasts, which use the window_width it refreshes. Without a target it
    // changes nothing, and the toasts use the width already stored.
    composite_render_target(context);
    draw_notifications(context, renderer, video->window_width);
    if (context.hooks.draw_frame_overlays != nullptr)
        context.hooks.draw_frame_overlays(context, renderer);
    // Comes last so that the toasts and the hook's overlays appear in the same frame as the screen
    // beneath them.
    present_frame(context);
}

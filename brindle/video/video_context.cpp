/*
 * Implements the context's operations on window size, window mode, render target and filtering,
 * and reports the sizes as packed words. Each works on the current VideoState and does nothing, or
 * returns false or 0, when there is none. The state's fields mirror what SDL was told, so changes
 * should go through these methods to keep both in step.
 */
#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/video/fullscreen_display_mode.h"

namespace {

// Mode 0 is nearest; every other number gives linear.
SDL_ScaleMode target_scale_mode(std::int32_t sample_mode)
{
    return sample_mode == 0 ? SDL_SCALEMODE_NEAREST : SDL_SCALEMODE_LINEAR;
}

std::uint64_t pack_size(std::int32_t low, std::int32_t high)
{
    // Low goes in bits 0 to 31 and high in bits 32 to 63, so 1280 by 720 is 720 * 2^32 + 1280.
    // Going through uint32 first stops a negative low from filling the high half with sign bits.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(low)) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32;
}

void read_window_size(VideoState& video)
{
    int w = 0;
    int h = 0;
    if (SDL_GetWindowSize(video.window, &w, &h)) {
        video.window_width = w;
        video.window_height = h;
    }
}

} // namespace

bool BrindleContext::set_window_size(std::int32_t width, std::int32_t height)
{
    VideoState* video = this->video();
    if (video == nullptr || video->window == nullptr)
        return false;
    const std::int32_t w = std::max(width, kMinVideoSide);
    const std::int32_t h = std::max(height, kMinVideoSide);
    SDL_SetWindowSize(video->window, w, h);
    // The requested size is stored first and then overwritten by what SDL reports, so it remains
    // only if that query fails.
    video->window_width = w;
    video->window_height = h;
    read_window_size(*video);
    return true;
}

bool BrindleContext::create_render_target(std::int32_t width, std::int32_t height)
{
    VideoState* video = this->video();
    if (video == nullptr || video->renderer == nullptr)
        return false;
    const std::int32_t w = std::max(width, kMinVideoSide);
    const std::int32_t h = std::max(height, kMinVideoSide);
    // The new target is made before the old one is destroyed, so a failure leaves the old target
    // and its recorded size in use.
    SDL_Texture* target =
        SDL_CreateTexture(video->renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
        SDL_Log("Failed to create render target %dx%d: %s", w, h, SDL_GetError());
        return false;
    }
    // Without blending, drawing the target replaces the pixels beneath, whatever its alpha.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, target_scale_mode(video->sample_mode));
    if (video->target != nullptr)
        SDL_DestroyTexture(video->target);
    video->target = target;
    video->target_width = w;
    video->target_height = h;
    return true;
}

void BrindleContext::set_scale_mode(std::int32_t mode)
{
    if (VideoState* video = this->video())
        video->scale_mode = mode;
}

void BrindleContext::set_sample_mode(std::int32_t mode)
{
    VideoState* video = this->video();
    if (video == nullptr)
        return;
    // Stored even without a target, because create_render_target reads it for the next one.
    video->sample_mode = mode;
    if (video->target != nullptr)
        SDL_SetTextureScaleMode(video->target, target_scale_mode(mode));
}

bool BrindleContext::set_window_mode(std::int32_t mode)
{
    VideoState* video = this->video();
    if (video == nullptr || video->window == nullptr)
        return false;
    // Starts from the present label, so going windowed keeps the last fullscreen choice.
    std::string applied = video->display_mode_label;
    // The display mode is picked before the switch below, so the window enters fullscreen with it
    // already set.
    if (mode == 1 && !apply_fullscreen_display_mode(video->window, "desktop", applied))
        return false;
    if (mode == 2 &&
        !apply_fullscreen_display_mode(video->window, display_mode_setting_helper(*this), applied))
        return false;
    if (!SDL_SetWindowFullscreen(video->window, mode == 1 || mode == 2)) {
        SDL_Log("Failed to change window mode: %s", SDL_GetError());
        return false;
    }
    // Recorded only after SDL accepted the change; a refusal keeps the old mode and label.
    video->window_mode = mode;
    video->display_mode_label = applied;
    read_window_size(*video);
    return true;
}

std::uint64_t BrindleContext::render_size() const
{
    const VideoState* video = this->video();
    return video == nullptr ? 0 : pack_size(video->target_width, video->target_height);
}

std::uint64_t BrindleContext::window_size() const
{
    const VideoState* video = this->video();
    return video == nullptr ? 0 : pack_size(video->window_width, video->window_height);
}

/*
 * Carries the stored settings over to the live video state and audio gains. The order matters:
 * window mode first, then window size, then render size, because the render target may have to
 * follow the size the window ended up with. Changes to the window and target go through the
 * context's methods, and only when a value differs, so applying the same settings again normally
 * costs little.
 */
#include "brindle/video/video_settings.h"

#include <climits>
#include <cstdlib>

#include "brindle/core/brindle_context.h"
#include "brindle/video/fullscreen_display_mode.h"

namespace {

// The pointer leads into the settings store, so it must not be kept across a change to that
// setting.
const std::string* stored_string(const BrindleContext& context, const char* key)
{
    const SettingValue* value = context.settings.top_level.find(key);
    if (value == nullptr || value->kind() != SettingValueKind::String)
        return nullptr;
    return &std::get<std::string>(value->value);
}

// A missing setting or one of another kind, even an Int, leaves the field as it was.
void copy_float(const BrindleContext& context, const char* key, float& field)
{
    const SettingValue* value = context.settings.top_level.find(key);
    if (value != nullptr && value->kind() == SettingValueKind::Float)
        field = std::get<float>(value->value);
}

bool positive_decimal(const std::string& text, std::int32_t& out)
{
    // strtol stops at the first character that is not a digit, so "720p" reads as 720. Text
    // without a number gives 0 and is refused.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value <= 0 || value > INT32_MAX)
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

void apply_window_mode(BrindleContext& context, VideoState& video)
{
    const std::string* mode = stored_string(context, "brindle.video.window_mode");
    if (mode == nullptr)
        return;
    if (*mode == "windowed") {
        if (video.window_mode != 0)
            context.set_window_mode(0);
    } else if (*mode == "borderless") {
        if (video.window_mode != 1)
            context.set_window_mode(1);
    } else if (*mode == "fullscreen" || video.window_mode == 2) {
        // Already being fullscreen is not enough: a changed display mode setting must be applied
        // too. If the stored mode was unavailable the label says "desktop", so the two differ and
        // the stored mode is tried again on each call.
        if (video.window_mode != 2 || display_mode_setting_helper(context) != video.display_mode_label)
            context.set_window_mode(2);
    }
}

} // namespace

bool parse_resolution(const std::string& text, std::int32_t& width, std::int32_t& height)
{
    const std::size_t x = text.find('x');
    if (text.empty() || x == std::string::npos)
        return false;
    std::int32_t w = 0;
    std::int32_t h = 0;
    // Both halves must parse before the outputs are written: "1920x1080" gives 1920 and 1080,
    // while "1920x" fails and leaves them untouched.
    if (!positive_decimal(text.substr(0, x), w) || !positive_decimal(text.substr(x + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

bool match_render_to_window(const BrindleContext& context)
{
    const SettingValue* value = context.settings.top_level.find("brindle.video.match_render_to_window");
    // Matching is the default when nothing is stored. A stored value of a kind other than Int or
    // Float turns it off.
    if (value == nullptr)
        return true;
    if (value->kind() == SettingValueKind::Int)
        return std::get<std::int32_t>(value->value) != 0;
    if (value->kind() == SettingValueKind::Float)
        return std::get<float>(value->value) >= 0.5f;
    return false;
}

void sync_render_to_window(BrindleContext& context)
{
    VideoState* video = context.video();
    if (video == nullptr || !match_render_to_window(context))
        return;
    const std::int32_t w = video->window_width == 0 ? 1 : video->window_width;
    const std::int32_t h = video->window_height == 0 ? 1 : video->window_height;
    // An equal size ends here, which avoids rebuilding the target and rewriting the setting.
    if (w == video->target_width && h == video->target_height)
        return;
    context.create_render_target(w, h);
    // Keeps the stored resolution in line with the window, replacing what was there before.
    context.settings.top_level.set_string("brindle.video.render_resolution",
                                          std::to_string(w) + "x" + std::to_string(h));
}

void apply_video_settings(BrindleContext& context, bool manage_window_mode)
{
    VideoState* video = context.video();
    if (video == nullptr)
        return;
    // May change the window size, so it runs before the sizes are compared below.
    if (manage_window_mode)
        apply_window_mode(context, *video);
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (const std::string* size = stored_string(context, "brindle.video.window_resolution")) {
        if (parse_resolution(*size, w, h) && (w != video->window_width || h != video->window_height))
            context.set_window_size(w, h);
    }
    // While matching is on, the stored render resolution is not read as a request; it is only
    // written by the sync.
    if (match_render_to_window(context)) {
        sync_render_to_window(context);
    } else if (const std::string* size = stored_string(context, "brindle.video.render_resolution")) {
        if (parse_resolution(*size, w, h) && (w != video->target_width || h != video->target_height))
            context.create_render_target(w, h);
    }
    copy_float(context, "brindle.video.preview_zoom", video->preview_zoom);
    copy_float(context, "brindle.video.preview_pan_x", video->preview_pan_x);
    copy_float(context, "brindle.video.preview_pan_y", video->preview_pan_y);
    copy_float(context, "brindle.video.safe_area_left", video->safe_area_left);
    copy_float(context, "brindle.video.safe_area_right", video->safe_area_right);
    copy_float(context, "brindle.video.safe_area_top", video->safe_area_top);
    copy_float(context, "brindle.video.safe_area_bottom", video->safe_area_bottom);
    // Any other text leaves the present scale mode alone.
    if (const std::string* scale = stored_string(context, "brindle.video.render_scale_mode")) {
        if (*scale == "fit")
            video->scale_mode = 0;
        else if (*scale == "stretch")
            video->scale_mode = 1;
    }
    // Goes through set_sample_mode so that an existing target changes its filter at once.
    if (const std::string* sample = stored_string(context, "brindle.video.render_sample_mode")) {
        if (*sample == "nearest")
            context.set_sample_mode(0);
        else if (*sample == "linear")
            context.set_sample_mode(1);
    }
    // The gains live on the context, so they outlast a video that is destroyed and made again.
    copy_float(context, "brindle.audio.master_volume", context.master_gain);
    copy_float(context, "brindle.audio.music_volume", context.music_gain);
    copy_float(context, "brindle.audio.sfx_volume", context.sfx_gain);
}

#include "brindle/pages/settings/video_setting_rows.h"

#include <algorithm>
#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_sounds.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/video/fullscreen_display_mode_choices.h"
#include "brindle/video/video_settings.h"
#include "brindle/video/video_state.h"

namespace {

constexpr std::int32_t kWindowed = 0;
constexpr std::int32_t kBorderless = 1;
constexpr std::int32_t kFullscreen = 2;
constexpr std::int32_t kRenderTextLength = 5;

constexpr PageColour kAppliedBackground{22, 36, 26, 255};
constexpr PageColour kAppliedFocus{100, 210, 150, 255};
constexpr PageColour kAppliedDetail{140, 220, 150, 255};
constexpr PageColour kPendingWindowBackground{40, 32, 18, 255};
constexpr PageColour kPendingBackground{48, 34, 18, 255};
constexpr PageColour kPendingFocus{230, 200, 90, 255};
constexpr PageColour kPendingDetail{240, 205, 120, 255};

void set_look(Widget& out, bool applied, const PageColour& pending_background)
{
    out.bg_color = applied ? kAppliedBackground : pending_background;
    out.focus_color = applied ? kAppliedFocus : kPendingFocus;
    out.value_text_color = applied ? kAppliedDetail : kPendingDetail;
}

const std::string* string_of(const SettingRow& row)
{
    return row.value != nullptr ? std::get_if<std::string>(&row.value->value) : nullptr;
}

const char* window_mode_text(std::int32_t mode)
{
    if (mode == kBorderless)
        return "borderless";
    if (mode == kFullscreen)
        return "fullscreen";
    return "windowed";
}

std::int32_t current_render_width(const BrindleContext& ctx)
{
    return static_cast<std::int32_t>(ctx.render_size() & 0xffffffffu);
}

std::int32_t current_render_height(const BrindleContext& ctx)
{
    return static_cast<std::int32_t>(ctx.render_size() >> 32);
}

// Tells of a failure both in the status, which the next build replaces, and as a
// notification, which the user sees.
void fail_video_row(BrindleContext& ctx, SettingsPageState& state, const char* text)
{
    state.status = text;
    ctx.push_notification(text, kFailureNotification);
}

void build_window_mode_row(Widget& out, BrindleContext& ctx, const SettingRow& row, std::int32_t index)
{
    bool applied = true;
    const std::string* value = string_of(row);
    if (ctx.video() != nullptr && value != nullptr)
        applied = *value == window_mode_text(ctx.video()->window_mode);
    set_look(out, applied, kPendingWindowBackground);
    out.on_activate = settings_handler_action(g_settings_handler_ids.apply_window_mode, index);
}

void build_fullscreen_row(Widget& out, BrindleContext& ctx, const SettingRow& row, std::int32_t index)
{
    const VideoState* video = ctx.video();
    bool in_use = false;
    if (const SettingValue* chosen = ctx.settings.top_level.find(kWindowModeKey)) {
        const std::string* text = std::get_if<std::string>(&chosen->value);
        in_use = text != nullptr && *text == "fullscreen";
    } else {
        in_use = video != nullptr && video->window_mode == kFullscreen;
    }
    if (!in_use) {
        out.secondary_text = video != nullptr && video->window_mode == kBorderless
                                 ? "Borderless uses the desktop display mode."
                                 : "Only used by exclusive fullscreen.";
        out.confirm_sound = 0;
        out.bg_color = PageColour{24, 24, 28, 255};
        out.text_color = PageColour{140, 140, 150, 255};
        out.value_text_color = PageColour{130, 130, 145, 255};
        out.on_activate = PageAction{};
        out.on_left = PageAction{};
        out.on_right = PageAction{};
        return;
    }
    const std::string* value = string_of(row);
    bool applied = true;
    if (video != nullptr && value != nullptr && *value != video->display_mode_label) {
        applied = false;
        out.secondary_text = "Press Enter to apply this fullscreen mode.";
    }
    set_look(out, applied, kPendingBackground);
    if (value != nullptr && *value == "desktop") {
        std::string label = desktop_display_mode_label(ctx);
        if (!label.empty())
            out.secondary_text = pool_settings_text("Uses desktop mode: " + label);
    }
    out.on_activate = settings_handler_action(g_settings_handler_ids.apply_fullscreen_display_mode, index);
}

void build_render_resolution_row(Widget& out, BrindleContext& ctx, const SettingRow& row, std::int32_t index,
                                 SettingsPageState& state)
{
    out.edit_text = &state.width_text;
    out.edit_max_len = kRenderTextLength;
    out.placeholder = "Width";
    out.alt_edit_text = &state.height_text;
    out.alt_edit_max_len = kRenderTextLength;
    out.alt_placeholder = "Height";
    out.has_step_buttons = 1;
    out.confirm_edits_text = 0;
    out.confirm_sound = 0;
    set_look(out, !state.resolution_pending, kPendingBackground);
    const std::string* value = string_of(row);
    out.value_text = row.entry->label.c_str();
    if (value != nullptr) {
        for (const SettingChoice& choice : row.entry->choices) {
            if (choice.value == *value && !choice.label.empty()) {
                out.value_text = pool_settings_text(choice.label);
                break;
            }
        }
        std::int32_t w = 0;
        std::int32_t h = 0;
        const std::uint64_t window = ctx.window_size();
        if (ctx.video() != nullptr && parse_resolution(*value, w, h) &&
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(w)) == (window & 0xffffffffu) &&
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(h)) == (window >> 32))
            out.secondary_text = "Matches the current window size";
    }
    out.on_activate = settings_handler_action(g_settings_handler_ids.apply_render_resolution, index);
}

} // namespace

bool build_video_choice_row(Widget& out, BrindleContext& ctx, const SettingRow& row, std::int32_t index,
                            SettingsPageState& state)
{
    const std::string& key = row.entry->key;
    if (key == kWindowModeKey) {
        build_window_mode_row(out, ctx, row, index);
        return true;
    }
    if (key == kFullscreenDisplayModeKey) {
        build_fullscreen_row(out, ctx, row, index);
        return true;
    }
    if (key == kRenderResolutionKey && index == state.render_resolution_item) {
        build_render_resolution_row(out, ctx, row, index, state);
        return true;
    }
    return false;
}

void refresh_render_resolution_texts(BrindleContext& ctx, SettingsPageState& state, std::int32_t edited_item)
{
    const std::int32_t item = state.render_resolution_item;
    if (item < 0 || static_cast<std::size_t>(item) >= state.items.size())
        return;
    const std::int32_t width = current_render_width(ctx);
    const std::int32_t height = current_render_height(ctx);
    const std::string* value = string_of(state.items[static_cast<std::size_t>(item)]);
    if (value != nullptr && item != edited_item) {
        std::int32_t w = 0;
        std::int32_t h = 0;
        if (!parse_resolution(*value, w, h)) {
            w = width;
            h = height;
        }
        state.width_text = std::to_string(w);
        state.height_text = std::to_string(h);
    }
    const std::int32_t w = std::min(parse_int_or(state.width_text, width), kMaxRenderWidth);
    const std::int32_t h = std::min(parse_int_or(state.height_text, height), kMaxRenderHeight);
    state.resolution_pending = width != std::max(w, kMinRenderSide) || height != std::max(h, kMinRenderSide);
}

void follow_render_resolution_choice(BrindleContext& ctx, SettingsPageState& state, std::int32_t index)
{
    if (index != state.render_resolution_item || index < 0 ||
        static_cast<std::size_t>(index) >= state.items.size())
        return;
    const std::string* value = string_of(state.items[static_cast<std::size_t>(index)]);
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (value == nullptr || !parse_resolution(*value, w, h))
        return;
    state.width_text = std::to_string(w);
    state.height_text = std::to_string(h);
    state.resolution_pending = w != current_render_width(ctx) || h != current_render_height(ctx);
}

void clear_match_render_to_window(BrindleContext& ctx)
{
    ctx.settings.top_level.set_int(kMatchRenderToWindowKey, 0);
}

void on_apply_window_mode(PageContext* context, std::uint32_t index)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr || row->entry == nullptr || row->entry->key != kWindowModeKey)
        return;
    const std::string* value = string_of(*row);
    if (value == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    SettingsPageState& state = *settings_page_state(context);
    std::int32_t mode = kWindowed;
    if (*value == "windowed")
        mode = kWindowed;
    else if (*value == "borderless")
        mode = kBorderless;
    else if (*value == "fullscreen")
        mode = kFullscreen;
    else
        return fail_video_row(ctx, state, "Unknown display mode");
    if (!ctx.set_window_mode(mode))
        return fail_video_row(ctx, state, "Failed to apply display mode");
    state.status = "Display mode applied";
    if (ctx.video() != nullptr)
        ctx.video()->window_mode = mode;
    if (!save_top_level_settings(ctx))
        ctx.push_notification("Could not save settings", kFailureNotification);
}

void on_apply_fullscreen_display_mode(PageContext* context, std::uint32_t index)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr || row->entry == nullptr || row->entry->key != kFullscreenDisplayModeKey)
        return;
    BrindleContext& ctx = *context->ctx;
    SettingsPageState& state = *settings_page_state(context);
    if (!ctx.set_window_mode(kFullscreen))
        return fail_video_row(ctx, state, "Failed to apply fullscreen mode");
    state.status = "Fullscreen mode applied";
    if (!save_top_level_settings(ctx))
        ctx.push_notification("Could not save settings", kFailureNotification);
}

void on_apply_render_resolution(PageContext* context, std::uint32_t index)
{
    SettingRow* row = settings_handler_row(context, index);
    if (row == nullptr)
        return;
    SettingsPageState& state = *settings_page_state(context);
    if (static_cast<std::int32_t>(index) != state.render_resolution_item || row->value == nullptr)
        return;
    std::string* value = std::get_if<std::string>(&row->value->value);
    if (value == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    const std::int32_t w = std::clamp(parse_int_or(state.width_text, 0), kMinRenderSide, kMaxRenderWidth);
    const std::int32_t h = std::clamp(parse_int_or(state.height_text, 0), kMinRenderSide, kMaxRenderHeight);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    *value = size;
    clear_match_render_to_window(ctx);
    // Saved before the target is made, so the chosen size stays even when that fails.
    save_setting_row(ctx, state, *row);
    if (!ctx.create_render_target(w, h))
        return fail_video_row(ctx, state, "Failed to set render resolution");
    play_page_sound(ctx, kPageSoundConfirm);
    state.status = "Render resolution set to " + size;
    state.width_text = std::to_string(w);
    state.height_text = std::to_string(h);
    state.resolution_pending = false;
}

#pragma once

#include <cstdint>

#include "brindle/api/player_settings_view.h"
#include "brindle/core/widget.h"
#include "brindle/pages/settings/settings_page_state.h"

struct BrindleContext;
struct PageContext;

inline constexpr const char* kWindowModeKey = "brindle.video.window_mode";
inline constexpr const char* kFullscreenDisplayModeKey = "brindle.video.fullscreen_display_mode";
inline constexpr const char* kRenderResolutionKey = "brindle.video.render_resolution";
inline constexpr const char* kFrameCapKey = "brindle.video.frame_cap";
inline constexpr const char* kMatchRenderToWindowKey = "brindle.video.match_render_to_window";

inline constexpr std::int32_t kMinRenderSide = 16;
inline constexpr std::int32_t kMaxRenderWidth = 16384;
inline constexpr std::int32_t kMaxRenderHeight = 9216;

// The extra look and actions of the three video choice rows, after the generic choice
// row was built; false for any other row.
bool build_video_choice_row(Widget& out, BrindleContext& ctx, const SettingRow& row, std::int32_t index,
                            SettingsPageState& state);
// The typed render size against the current one, the last step of a rebuild.
void refresh_render_resolution_texts(BrindleContext& ctx, SettingsPageState& state, std::int32_t edited_item);
// After a choice handler's save on the render-resolution row: the texts follow the preset.
void follow_render_resolution_choice(BrindleContext& ctx, SettingsPageState& state, std::int32_t index);

// Sets "brindle.video.match_render_to_window" to the int 0 in the top-level store; no save.
void clear_match_render_to_window(BrindleContext& ctx);

void on_apply_window_mode(PageContext* context, std::uint32_t index);
void on_apply_fullscreen_display_mode(PageContext* context, std::uint32_t index);
void on_apply_render_resolution(PageContext* context, std::uint32_t index);

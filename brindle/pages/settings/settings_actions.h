#pragma once

#include <cstdint>

struct BrindleContext;

// The settings handlers' ids in the framework's handler table, in registration order;
// 0 until register_settings_actions has run.
struct SettingsHandlerIds {
    std::uint32_t toggle = 0;
    std::uint32_t step_up = 0;
    std::uint32_t step_down = 0;
    std::uint32_t choice_previous = 0;
    std::uint32_t choice_next = 0;
    std::uint32_t page_change = 0;
    std::uint32_t apply_window_mode = 0;
    std::uint32_t apply_fullscreen_display_mode = 0;
    std::uint32_t apply_render_resolution = 0;
    std::uint32_t delete_profile = 0;
    std::uint32_t reset_profile = 0;
    std::uint32_t text_commit = 0;
    std::uint32_t number_commit = 0;
};

// What the row builder and the settings list pages read.
extern SettingsHandlerIds g_settings_handler_ids;

// Appends the thirteen handlers once, at framework start, and keeps their ids.
void register_settings_actions(BrindleContext& ctx);

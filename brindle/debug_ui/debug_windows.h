#pragma once

// Two tools of the debug HUD: the loaded UI layouts as a tree, and the framework's
// video sizes, modes and preview values with resolution presets.

#include <array>
#include <cstdint>

struct BrindleContext;

struct ResolutionPreset {
    const char* label;
    std::int32_t width;
    std::int32_t height;
    std::int32_t form_factor; // a UiFormFactor
};

struct PresetGroup {
    const char* name;
    std::int32_t first;
    std::int32_t count;
};

inline constexpr std::size_t kResolutionPresetCount = 36;
inline constexpr std::size_t kPresetGroupCount = 7;

const std::array<ResolutionPreset, kResolutionPresetCount>& debug_resolution_presets();
const std::array<PresetGroup, kPresetGroupCount>& debug_preset_groups();
// The first preset of exactly that size, else -1.
std::int32_t match_resolution_preset(std::int32_t width, std::int32_t height);
// After a size change: portrait makes the active form factor Phone; landscape turns
// Phone into Tablet up to 1500 wide, Desktop above; sizes of 0 or less change nothing.
void follow_form_factor(std::int32_t width, std::int32_t height);

// The video window's fields; they outlive the window and are filled from the real sizes
// the first time it is drawn.
struct VideoWindowFields {
    std::int32_t render_width = 1280;
    std::int32_t render_height = 720;
    std::int32_t window_width = 1280;
    std::int32_t window_height = 720;
    std::int32_t render_preset = -1; // -1 "Custom"
    std::int32_t window_preset = -1;
    bool seeded = false;
};

VideoWindowFields& video_window_fields();

// "Debug: UI Layouts": the layouts by label, id and area, each object in a table.
void debug_ui_layouts_window(BrindleContext& context, bool* visible);
// "Debug: Video & Resolution".
void debug_video_window(BrindleContext& context, bool* visible);

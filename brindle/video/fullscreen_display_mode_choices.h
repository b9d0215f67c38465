#pragma once

#include <string>
#include <vector>

#include "brindle/api/setting_schema_entry.h"

struct BrindleContext;

// The label of the desktop mode of the framework window's display; empty without a
// window of the framework's or without SDL video.
std::string desktop_display_mode_label(const BrindleContext& context);

// The choices of "brindle.video.fullscreen_display_mode": "desktop" first, then one per
// distinct fullscreen mode value of the framework window's display, in SDL's order.
// Without a window the list is the desktop choice alone.
std::vector<SettingChoice> fullscreen_display_mode_choices(const BrindleContext& context);

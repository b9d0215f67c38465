#pragma once

#include <vector>

#include "brindle/settings/setting_schema_entry.h"

struct BrindleContext;

// The choices of "brindle.video.fullscreen_display_mode": ("desktop", "Desktop Default"),
// then the fullscreen modes of the framework window's display when it has a window of
// its own. The game never gives it one, so here the list is the desktop choice alone.
std::vector<SettingChoice> fullscreen_display_mode_choices(const BrindleContext& context);

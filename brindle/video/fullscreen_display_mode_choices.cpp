#include "brindle/video/fullscreen_display_mode_choices.h"

std::vector<SettingChoice> fullscreen_display_mode_choices(const BrindleContext&)
{
    return {{"desktop", "Desktop Default"}};
}

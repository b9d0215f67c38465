/*
 * Turns both focus flags on when loading and leaves the other settings alone.
 */
#include "pc/pc_settings.h"

void load_pc_settings(PcSettings& settings)
{
    settings.has_focus = true;
    settings.focus_pause = true;
}

void apply_window_settings(PcSettings& settings, bool apply_window)
{
    (void)settings;
    (void)apply_window;
}

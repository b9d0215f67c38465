#pragma once

struct BrindleContext;

// The "Debug: Binds Profiles" window: the loaded binds profiles with their bind counts.
// Draws nothing for a null or cleared flag; the window's close button clears it. Call
// inside an open ImGui frame.
void show_binds_profiles_debug(const BrindleContext& context, bool* open);

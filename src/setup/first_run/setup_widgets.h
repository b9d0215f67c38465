#pragma once

#include <string>

struct SetupCanvas;

// The accent fill's width for a per-mille progress (clamped to 0 .. 1000) in a bar this wide.
float progress_fill_width(int progress, float width);
// A white frame, a dark well, the accent fill and its stripes.
void draw_progress_bar(SetupCanvas& canvas, int progress, float x, float y, float width, float height);
// A rounded button with its label centred; the focused one is lit in the accent colour.
void draw_setup_button(SetupCanvas& canvas, const std::string& label, bool focused, float x, float y,
                       float width, float height);

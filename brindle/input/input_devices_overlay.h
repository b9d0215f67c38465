#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/input_source.h"

struct BrindleContext;
struct SDL_Renderer;

// One line of the input-devices overlay: top-left corner in window pixels, colour bytes
// red, green, blue, alpha from the lowest.
struct OverlayLine {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    std::uint32_t colour = 0;

    friend bool operator==(const OverlayLine&, const OverlayLine&) = default;
};

// Draws one text unscaled at a window position (the framework's UI-font text drawer).
using OverlayTextDrawer = void (*)(SDL_Renderer* renderer, const std::string& text, float x, float y,
                                   std::uint32_t colour);

// The title, then one row per source; a source of unknown kind keeps its row empty.
std::vector<OverlayLine> input_devices_overlay_lines(const std::vector<InputSource>& sources);
void draw_input_devices_overlay(const BrindleContext& context, SDL_Renderer* renderer,
                                OverlayTextDrawer draw_text);

#pragma once

#include <SDL3/SDL_render.h>

#include <cstdint>
#include <string>

struct BrindleContext;

// At most this many notification toasts are drawn, oldest first.
inline constexpr int kMaxToasts = 7;

// The notification toasts across the top of an output `output_width` wide, with the
// video's UI font (else the drawing font); nothing without video or a font.
void draw_notifications(BrindleContext& context, SDL_Renderer* renderer, int output_width);
// "FPS: n" in the top-left corner when the start configuration allows it and
// "brindle.video.show_fps" is on.
void draw_fps_overlay(BrindleContext& context, SDL_Renderer* renderer);
// Draws the render target into the window (see composite_rect_for), keeps the
// rectangle and the window size, then the FPS readout. False without a target.
bool composite_render_target(BrindleContext& context);
// A composite side as a whole pixel count: rounded, negatives 0, saturated.
std::int32_t frame_end_side(float side);
// A line of the overlays at its whole-pixel corner.
void frame_end_text(SDL_Renderer* renderer, const std::string& text, float x, float y, std::uint32_t colour);
// Presents and measures the frame rate over windows of at least half a second.
void present_frame(BrindleContext& context);
// The whole frame end: the current screen into the target, the composite with the FPS
// readout, the toasts, the context's frame overlays (the layout overlay, the
// input-devices overlay, the debug HUD and the debug UI's draw data) and the present.
void finish_framework_frame(BrindleContext& context);

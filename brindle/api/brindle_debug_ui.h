#pragma once

// The framework's debug UI, for a host that opens the framework's own window: nothing
// in the program makes these calls, so in the game no debug UI exists and every event
// and input reaches the framework as if there were none.
//
// A frame: each event to brindle_handle_event, then imgui_layer_new_frame,
// brindle_sample_input, brindle_update_layouts, the host's drawing, and at the end
// brindle_composite_frame, brindle_draw_debug, imgui_layer_render, brindle_present.

#include <cstdint>

#include "brindle/api/brindle_handle.h"

struct SDL_Renderer;
struct SDL_Window;

// Dear ImGui with its SDL3 and SDL_Renderer backends on the window; true also when
// already up. A backend that fails leaves the context made and answers false.
bool imgui_layer_init(SDL_Window* window, SDL_Renderer* renderer);
void imgui_layer_shutdown();
void imgui_layer_new_frame();
void imgui_layer_render();
bool imgui_layer_active();

// The UI scale is a whole 1, 2 or 3; it outlives a shutdown and applies at the next init.
void imgui_set_ui_scale(float scale);
void imgui_adjust_ui_scale(float delta);
float imgui_ui_scale();

// Stores the frame time, picks the current layout, runs the layout editor's keys,
// pointer and window (Ctrl+L switches the editor), then the debug HUD's keys (F10 all
// of it, F9 its bar, F2 to F4 its tools).
void brindle_update_layouts(BrindleHandle* handle, float dt);
// The layout overlay over the composited frame while the editor is on (without video,
// over width x height at the origin), then the debug HUD.
void brindle_draw_debug(BrindleHandle* handle, SDL_Renderer* renderer, std::int32_t width,
                        std::int32_t height);
// Switches the editor off and forgets the opened layout and its history; hides the
// debug HUD and drops its run-time tools.
void brindle_reset_debug_ui(BrindleHandle* handle);

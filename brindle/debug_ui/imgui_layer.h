#pragma once

// The host layer around Dear ImGui. Every query answers false and every call does
// nothing until imgui_layer_init succeeds, so callers never test for it.

#include <SDL3/SDL_events.h>

#include <cstdint>

#include "brindle/api/brindle_debug_ui.h"

// The ten gamepad events 0x650..0x659 are kept from ImGui; the framework reads pads itself.
void imgui_layer_process_event(const SDL_Event& event);
bool imgui_layer_forwards(std::uint32_t event_type);
// The saved base style scaled by the UI scale, and the font scale to match.
void imgui_apply_ui_scale();

bool imgui_wants_capture_mouse();
bool imgui_wants_capture_keyboard();
bool imgui_wants_text_input();

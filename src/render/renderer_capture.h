#pragma once

#include <string>

struct RendererCore;

// Saves the screen target, which the caller left in transfer-source layout, as an opaque PNG
// of the target's size; false with the reason in SDL_GetError(). Missing folders are made.
bool renderer_capture_png(RendererCore& core, const std::string& path);

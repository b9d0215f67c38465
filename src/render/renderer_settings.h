#pragma once

#include "render/render_settings.h"

struct Renderer;

// Copies the settings into the renderer and its core. A new vsync or render scale rebuilds the
// swapchain at the next frame, a new anisotropy empties the sampler cache now. Only on a
// started renderer.
void renderer_apply_settings(Renderer& renderer, const RenderSettings& settings);

#pragma once

#include <cstdint>

#include "render/video_options.h"

struct Renderer;

// Copies the options into the renderer. A new vsync or render scale marks the
// swapchain for rebuilding, a new anisotropy the samplers.
void renderer_apply_settings(Renderer& renderer, const VideoOptions& options);

// The frame-time recorder: the first call logs the time from start-up to the first
// frame; every call records the time since the previous frame's start, in ms.
void perf_first_frame(Renderer& renderer, std::uint64_t frame_start_ns);

#pragma once

// The flat interface's window and drawing entries; each forwards to the video code.

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

#include <cstdint>

#include "brindle/api/brindle_handle.h"
#include "brindle/video/brindle_video_info.h"

// attach_host_renderer.
bool brindle_attach_window(BrindleHandle* handle, SDL_Window* window, SDL_Renderer* renderer,
                           std::int32_t width, std::int32_t height);
// create_own_window.
bool brindle_create_window(BrindleHandle* handle);
// The window size read afresh from SDL (when both sides are positive), the render size
// brought in line with it while matching, then the snapshot.
BrindleVideoInfo brindle_video_info(BrindleHandle* handle);
// composite_render_target.
bool brindle_composite_frame(BrindleHandle* handle);
// present_frame.
void brindle_present(BrindleHandle* handle);
// draw_notifications.
void brindle_draw_notifications(BrindleHandle* handle, SDL_Renderer* renderer, std::int32_t width);

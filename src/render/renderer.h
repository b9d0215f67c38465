#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/frame_description.h"
#include "render/render_lists.h"
#include "render/split_view_table.h"
#include "render/video_options.h"

struct SDL_Window;

// Frame times kept for the timing report; the older half goes when it is full.
inline constexpr std::size_t kFrameTimesKept = 4096;

// What the frame-time recorder has seen.
struct FrameTimes {
    bool first_logged = false;
    std::uint64_t last_start_ns = 0;
    std::vector<float> ms; // time between frame starts
};

// The Vulkan renderer; one per run, started on the game window.
struct Renderer {
    std::string device_description; // handed to the report system after the start
    FrameDescription default_frame; // one 640 x 480 view, identity colour ramps
    RenderLists lists;              // what the menus handed over last
    bool running = false;           // started and not yet destroyed
    VideoOptions video;             // the picture options last applied
    bool swapchain_stale = false;   // rebuild before the next frame
    bool samplers_stale = false;
    FrameTimes frame_times;
    std::int32_t group_tag = 0; // tag of the meshes and textures made now; 0 none
    SplitViewTable split_views; // a versus fight's views; count 0 none
};

// On false the reason is in error ("vulkan: %s" has then been printed and logged).
bool renderer_start(Renderer& renderer, SDL_Window* window, std::string& error);
// Waits for the device and destroys every Vulkan object.
void renderer_destroy(Renderer& renderer);
// Records, submits and presents one frame, saving it as a PNG when capture_path is not
// empty; false with the reason in SDL_GetError().
bool renderer_draw_frame(Renderer& renderer, const FrameDescription& frame, const RenderLists& lists,
                         const std::string& capture_path);

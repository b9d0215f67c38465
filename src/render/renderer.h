#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "render/frame_params.h"
#include "render/render_settings.h"

struct RendererCore;
struct RendererRecorder;
struct SceneDrawList;
struct SpriteBatcher;
struct SDL_Window;

// The Vulkan renderer; one per run, started on the game window. A Renderer that was never
// started (no core) is what headless tests and tools hold.
struct Renderer {
    Renderer();
    ~Renderer(); // destroys what renderer_destroy has not
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    std::unique_ptr<RendererCore> core; // null before the start and after the teardown
    // The scene targets' size, written by every swapchain build; 0 before the first.
    std::int32_t target_width = 0;
    std::int32_t target_height = 0;
    RenderSettings settings;               // what renderer_apply_settings copied last
    std::int32_t frame_offset[2] = {0, 0}; // the menus' screen offset of this frame
    std::string description;               // the chosen device, empty until the start names it

    FrameParams default_frame; // one 640 x 480 view, identity colour ramps
    // The 2D path: views and sprite records, with its GPU objects once a frame has drawn it.
    // Null until the first view or sprite submission.
    std::unique_ptr<SpriteBatcher> sprites;
    // Without a core, where resource and frame calls go instead (tests); not owned.
    RendererRecorder* recorder = nullptr;
};

// Always true: a missing or unusable Vulkan driver is reported by renderer_start.
bool renderer_available();
// On false the reason is in error, "vulkan: %s" has been printed and logged and the user has
// been shown the message box. The partly built core stays for renderer_destroy.
bool renderer_start(Renderer& renderer, SDL_Window* window, std::string& error);
// Prints, logs and shows what a failed start says; renderer_start's failure path, also taken
// by the entry point when SDL refuses a Vulkan window.
void renderer_report_start_failure(SDL_Window* window, const std::string& error);
// Tears everything down in order; nothing happens without a core.
void renderer_destroy(Renderer& renderer);
// Records, submits and presents one frame of the list, saving it as a PNG when capture_path
// is not empty; false with the reason in SDL_GetError(). A window without area (minimised)
// and a swapchain found out of date skip the frame and give true.
bool renderer_draw_frame(Renderer& renderer, const FrameParams& params, const SceneDrawList& list,
                         const std::string& capture_path);

/*
 * Calls the debug entry points on a fresh handle and reads the results from the context behind it.
 * Drawing decides the layout editor's view rectangle, updating stores the frame time and marks the
 * current layout as known, and the reset undoes the editor's state. Most checks read the context's
 * fields; the pixels drawn are not looked at.
 */
#include "brindle/api/brindle_debug_ui.h"

#include <gtest/gtest.h>

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>

#include <memory>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/video/video_state.h"

namespace {

// A 64 by 64 software target that needs no window. The order of the members matters: the renderer
// is made from the surface, so the surface must be initialized first, and it is destroyed last
// because the renderer draws into it. Either may be null when creation fails, which the destructor
// allows for.
struct DebugUiSurface {
    SDL_Surface* surface = SDL_CreateSurface(64, 64, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~DebugUiSurface()
    {
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_DestroySurface(surface);
    }
};

// The overlay's view: the composite rectangle with its sides cut toward zero, or the
// given size at the origin without video; nothing while the editor is off.
TEST(BrindleDebugUi, DrawDebugPlacesTheOverlay)
{
    DebugUiSurface target;
    ASSERT_NE(target.renderer, nullptr);
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleContext& context = brindle_context(&handle);
    context.ui_layouts = {UiLayout{10000001, "menu", 1280, 720, UiFormFactor::Desktop, {}}};
    brindle_draw_debug(&handle, target.renderer, 40, 30);
    // With the editor off, the draw leaves the rectangle at its default.
    EXPECT_EQ(context.layout_editor.view_rect, UiLayoutRect{});
    context.layout_editor.editor_enabled = true;
    brindle_draw_debug(&handle, target.renderer, 40, 30);
    EXPECT_EQ(context.layout_editor.view_rect, (UiLayoutRect{0.0f, 0.0f, 40.0f, 30.0f}));
    context.video_state = std::make_unique<VideoState>();
    // Width and height are cut, 50.9 to 50 and 20.5 to 20, while x and y keep their fractions. The
    // 40 by 30 passed to the draw no longer counts.
    context.video_state->composite_rect = SDL_FRect{3.5f, 4.25f, 50.9f, 20.5f};
    brindle_draw_debug(&handle, target.renderer, 40, 30);
    EXPECT_EQ(context.layout_editor.view_rect, (UiLayoutRect{3.5f, 4.25f, 50.0f, 20.0f}));
    context.video_state.reset();
}

TEST(BrindleDebugUi, UpdateStoresTheFrameTimeAndResetForgetsTheLayout)
{
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleContext& context = brindle_context(&handle);
    context.ui_layouts = {UiLayout{10000001, "menu", 1280, 720, UiFormFactor::Desktop, {}}};
    brindle_update_layouts(&handle, 0.25f);
    EXPECT_EQ(context.frame_dt, 0.25f);
    EXPECT_TRUE(context.layout_editor.current_known);
    context.layout_editor.editor_enabled = true;
    // Gives the reset a status text to clear.
    set_layout_status(context, "Undo");
    brindle_reset_debug_ui(&handle);
    EXPECT_FALSE(context.layout_editor.editor_enabled);
    EXPECT_FALSE(context.layout_editor.current_known);
    EXPECT_TRUE(context.layout_editor.status_text.empty());
    EXPECT_EQ(context.layout_editor.status_time, 0.0f);
}

} // namespace

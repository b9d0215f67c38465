// A host as the debug UI expects one: the framework's own window, the layer on it,
// and the frame order of brindle_debug_ui.h, driven by pushed SDL events.

#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_render.h>

#include <imgui.h>

#include <cstdint>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/api/brindle_debug_ui.h"
#include "brindle/brindle_video.h"
#include "brindle/core/brindle_context.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/layouts/ui_layouts_file.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"

namespace {

class DebugUiHost : public brindle_test::VideoWindowTest {
protected:
    void TearDown() override
    {
        imgui_layer_shutdown();
        if (created)
            brindle_shutdown(&handle);
        VideoWindowTest::TearDown();
    }

    SDL_Event key(SDL_Keycode code, SDL_Scancode scancode, bool down) const
    {
        SDL_Event event{};
        event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.key = code;
        event.key.scancode = scancode;
        event.key.mod = SDL_KMOD_LCTRL;
        event.key.down = down;
        return event;
    }
    // Ctrl held with the key, then both let go, over two frames.
    void ctrl_key(SDL_Keycode code, SDL_Scancode scancode)
    {
        frame({key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true), key(code, scancode, true)});
        frame({key(code, scancode, false)});
        SDL_Event up = key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false);
        up.key.mod = SDL_KMOD_NONE;
        frame({up});
    }
    void frame(const std::vector<SDL_Event>& pushed, bool button = false)
    {
        for (SDL_Event event : pushed)
            SDL_PushEvent(&event);
        // The X server's focus is shared with every other window test too: a window another
        // test opens takes it, and the debug UI would forget the held Ctrl with it.
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type != SDL_EVENT_WINDOW_FOCUS_LOST)
                brindle_handle_event(&handle, &event);
        imgui_layer_new_frame();
        brindle_sample_input(&handle);
        // The pointer and the button are the snapshot's: the X server's one pointer is shared
        // with every other window test running at the same time.
        InputSnapshot& snapshot = brindle_context(&handle).input_devices.snapshot;
        if (pointer_set) {
            snapshot.mouse_x = static_cast<std::int32_t>(pointer_x);
            snapshot.mouse_y = static_cast<std::int32_t>(pointer_y);
        }
        if (button)
            snapshot.mouse_buttons |= 1u;
        brindle_update_layouts(&handle, 1.0f / 60.0f);
        brindle_composite_frame(&handle);
        brindle_draw_debug(&handle, renderer, 0, 0);
        picture = read_pixel(300, 130);
        imgui_layer_render();
        brindle_present(&handle);
    }
    std::uint32_t read_pixel(int x, int y) const
    {
        const SDL_Rect rect{x, y, 1, 1};
        SDL_Surface* surface = SDL_RenderReadPixels(renderer, &rect);
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        if (surface != nullptr) {
            SDL_ReadSurfacePixel(surface, 0, 0, &r, &g, &b, &a);
            SDL_DestroySurface(surface);
        }
        return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
               static_cast<std::uint32_t>(b) << 16;
    }
    void point_at(float x, float y)
    {
        pointer_set = true;
        pointer_x = x;
        pointer_y = y;
    }

    BrindleHandle handle;
    bool created = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::uint32_t picture = 0;
    bool pointer_set = false;
    float pointer_x = 0.0f;
    float pointer_y = 0.0f;
};

TEST_F(DebugUiHost, CtrlLThenADragThenCtrlSSavesTheMovedObject)
{
    brindle_create(&handle);
    created = true;
    brindle_context(&handle).config = context.config;
    ASSERT_TRUE(brindle_create_window(&handle));
    BrindleContext& framework = brindle_context(&handle);
    window = framework.video()->window;
    renderer = framework.video()->renderer;
    ASSERT_TRUE(imgui_layer_init(window, renderer));
    ImGui::GetIO().IniFilename = nullptr;
    UiLayout layout;
    layout.id = 10000001;
    layout.label = "menu";
    layout.width = 1280;
    layout.height = 720;
    layout.objects = {UiLayoutObject{5, "Start", 0.1f, 0.1f, 0.2f, 0.2f}};
    framework.ui_layouts = {layout};

    frame({});
    const std::uint32_t without_overlay = picture;
    ctrl_key(SDLK_L, SDL_SCANCODE_L);
    ASSERT_TRUE(layout_editor_enabled(framework));
    EXPECT_EQ(framework.layout_editor.status_text, "Layout editor activated");
    frame({});
    EXPECT_NE(picture, without_overlay);
    const UiLayoutRect view = framework.layout_editor.view_rect;
    ASSERT_GT(view.w, 0.0f);
    ASSERT_GT(view.h, 0.0f);

    // Grab the object's middle and move it a tenth of the frame right.
    const float x0 = view.x + 0.2f * view.w;
    const float y0 = view.y + 0.2f * view.h;
    point_at(x0, y0);
    frame({}, true);
    ASSERT_TRUE(framework.layout_editor.editor.dragging);
    point_at(x0 + 0.1f * view.w, y0);
    frame({}, true);
    frame({});
    EXPECT_NEAR(framework.ui_layouts[0].objects[0].x, 0.2f, 1e-5f);
    EXPECT_TRUE(framework.layout_editor.editor.changed);

    ctrl_key(SDLK_S, SDL_SCANCODE_S);
    EXPECT_EQ(framework.layout_editor.status_text, "Layout saved");
    const UiLayoutsLoadResult saved = load_ui_layouts_file(ui_layouts_path().string());
    ASSERT_TRUE(saved.ok);
    ASSERT_EQ(saved.layouts.size(), 1u);
    ASSERT_EQ(saved.layouts[0].objects.size(), 1u);
    EXPECT_NEAR(saved.layouts[0].objects[0].x, 0.2f, 1e-5f);

    // Reset: editor off, no overlay drawn.
    brindle_reset_debug_ui(&handle);
    EXPECT_FALSE(layout_editor_enabled(framework));
    EXPECT_TRUE(framework.layout_editor.editor.undo_stack.empty());
}

// Without the layer, as in the game: the key passes by and the editor stays off.
TEST_F(DebugUiHost, WithoutTheLayerCtrlLDoesNothing)
{
    brindle_create(&handle);
    created = true;
    brindle_context(&handle).config = context.config;
    ASSERT_TRUE(brindle_create_window(&handle));
    window = brindle_context(&handle).video()->window;
    renderer = brindle_context(&handle).video()->renderer;
    brindle_context(&handle).ui_layouts = {UiLayout{10000001, "menu", 1280, 720, UiFormFactor::Desktop, {}}};
    ctrl_key(SDLK_L, SDL_SCANCODE_L);
    EXPECT_FALSE(layout_editor_enabled(brindle_context(&handle)));
    EXPECT_FALSE(imgui_layer_active());
}

} // namespace

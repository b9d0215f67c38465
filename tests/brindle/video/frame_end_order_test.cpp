// The whole frame end in one picture on the framework's window: the current screen,
// the layout overlay over it, the input-devices text over that, and the debug HUD's bar
// over everything.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>

#include "brindle/api/brindle_debug_ui.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/screen_registry.h"
#include "brindle/debug_ui/debug_hud.h"
#include "brindle/video/frame_end.h"
#include "brindle/video/surface_video.h"
#include "brindle/video/ui_font.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"
#include "brindle/video/window_pixels.h"

namespace {

using brindle_test::Rgb;

class FrameEndOrder : public brindle_test::VideoWindowTest {
protected:
    // The layer goes before the renderer it draws with.
    void TearDown() override
    {
        imgui_layer_shutdown();
        debug_hud_reset();
        surface.reset();
        VideoWindowTest::TearDown();
    }

    std::optional<brindle_test::SurfaceVideo> surface;
};

void order_screen_red(BrindleContext& context, std::uint64_t)
{
    SDL_SetRenderDrawColor(context.video()->renderer, 255, 0, 0, 255);
    SDL_RenderClear(context.video()->renderer);
}

bool green_text(Rgb c)
{
    return c.g > 200 && c.r < 150 && c.b < 150;
}

int green_in(const brindle_test::WindowPixels& picture, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x)
            count += green_text(picture.at(x, y)) ? 1 : 0;
    return count;
}

TEST_F(FrameEndOrder, ScreenOverlayDevicesThenTheBar)
{
    surface.emplace(context, 320, 200, 160, 90);
    ASSERT_TRUE(surface->ok());
    VideoState& video = *context.video();
    ASSERT_TRUE(imgui_layer_init(video.window, video.renderer));
    ImGui::GetIO().IniFilename = nullptr;

    register_screen(context, "menu", 0, 0, order_screen_red);
    context.current_screen = "menu";
    context.ui_layouts = {UiLayout{
        10000001, "", 1280, 720, UiFormFactor::Desktop, {UiLayoutObject{-1, "", 0.9f, 0.55f, 0.09f, 0.4f}}}};
    context.layout_editor.editor_enabled = true;
    // Grid lines at the edges and the middle only.
    context.layout_editor.editor.grid_step = 0.5f;
    context.input_devices.show_overlay = true;
    for (int i = 0; i < 12; ++i)
        context.input_devices.sources.push_back({kInputSourceKeyboard, i});
    debug_hud_state().all_debug = true;
    const bool text_drawn = load_ui_font() != nullptr;
    for (int frame = 0; frame < 3; ++frame) {
        imgui_layer_new_frame();
        finish_framework_frame(context);
    }
    const brindle_test::WindowPixels picture = brindle_test::read_window_pixels(video.renderer);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    const ImGuiWindow* bar = ImGui::FindWindowByName("DebugHUD");
    ASSERT_NE(bar, nullptr);
    const int bar_right = static_cast<int>(bar->Pos.x + bar->Size.x);
    const int bar_bottom = static_cast<int>(bar->Pos.y + bar->Size.y);
    ASSERT_EQ(bar->Pos.x, 12.0f);
    ASSERT_LT(bar_bottom, 150) << "the bar leaves no device row below it";
    ASSERT_LT(bar_right, 288) << "the bar covers the object";

    // The screen, away from the grid lines, labels and rows.
    EXPECT_EQ(picture.at(250, 150), (Rgb{255, 0, 0}));
    // The object's fill over it, below its labels: (60, 170, 255) at alpha 40 over red.
    const Rgb object = picture.at(300, 170);
    EXPECT_NEAR(object.r, 224, 3);
    EXPECT_NEAR(object.g, 27, 3);
    EXPECT_NEAR(object.b, 40, 3);
    // The bar over the screen: its background at 0.85 over red, dark.
    const Rgb under_bar = picture.at(bar_right - 6, bar_bottom - 6);
    EXPECT_LT(under_bar.r, 90);
    EXPECT_LT(under_bar.g, 40);
    if (!text_drawn)
        GTEST_SKIP() << "no drawing font in this process for the device rows";
    // Device rows 33 + 18 k: green below the bar, none left through it.
    int below = 0;
    int covered = 0;
    for (int k = 0; k < 12; ++k) {
        const int top = 33 + 18 * k;
        if (top >= bar_bottom)
            below += green_in(picture, 20, top, 200, top + 16);
        else if (top + 16 <= bar_bottom)
            covered += green_in(picture, 20, top, bar_right - 2, top + 16);
    }
    EXPECT_GT(below, 20);
    EXPECT_EQ(covered, 0);
}

} // namespace

// The Video & Resolution window on the framework's own window on the test display, its
// widgets driven through a bare ImGui context by activation and typed characters.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>

#include "brindle/debug_ui/debug_windows.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/support/imgui_drive.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"

namespace {

using brindle_test::imgui_activate;
using brindle_test::imgui_id;

constexpr const char* kVideoWindow = "Debug: Video & Resolution";

// Packs a size as the context's size getters return it, width in the low 32 bits and height in the
// high 32: 1280 x 720 becomes 0x2D000000500.
std::uint64_t video_size(std::int32_t width, std::int32_t height)
{
    // The unsigned casts come first so that a negative width cannot sign-extend into the height's
    // half.
    return static_cast<std::uint32_t>(width) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(height))
                                                   << 32;
}

// The window's edit fields and the active form factor live outside the fixture, so both are put
// back before and after each test; otherwise one test's presets would show in the next.
class DebugVideoWindow : public brindle_test::VideoWindowTest {
protected:
    void SetUp() override
    {
        VideoWindowTest::SetUp();
        // A skip in the base's SetUp only returns from that function, so the check here keeps the
        // rest from running without a window.
        if (IsSkipped())
            return;
        video_window_fields() = {};
        set_active_form_factor(0);
        imgui.emplace();
        ASSERT_TRUE(create_own_window(context));
        // Seeding happens while the window is drawn, so the framework's window has to exist before
        // the first of these frames.
        frame();
        frame();
    }
    void TearDown() override
    {
        imgui.reset();
        video_window_fields() = {};
        set_active_form_factor(0);
        VideoWindowTest::TearDown();
    }

    std::string frame()
    {
        ImGui::NewFrame();
        const std::string text = brindle_test::imgui_logged([&] { debug_video_window(context, &open); });
        ImGui::EndFrame();
        return text;
    }
    ImGuiID item(const char* label) const
    {
        return imgui_id(brindle_test::imgui_window_id(kVideoWindow), label);
    }
    void press(ImGuiID id)
    {
        imgui_activate(id);
        frame();
    }
    // The field is opened by activation, the text is fed one character a frame, and Enter commits
    // it. The typed text replaces the old value: 1000 typed over 1280 reads 1000.
    void type_into(const char* label, const std::string& text)
    {
        press(item(label));
        for (const char c : text) {
            brindle_test::imgui_type(std::string(1, c));
            frame();
        }
        ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
        frame();
        // The release gets a frame of its own, so that Enter in the next call counts as a new
        // press.
        ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
        frame();
    }
    // Opens the combo and picks the item; `index` for the combos of plain items.
    void choose(const char* combo, const std::string& text, int index = -1)
    {
        press(item(combo));
        // ImGui names a combo's popup by its nesting depth, and 00 is one opened from a plain
        // window, so this works for whichever combo is open.
        const ImGuiID popup = brindle_test::imgui_window_id("##Combo_00");
        ASSERT_NE(popup, 0u) << combo;
        // Items submitted under a pushed index have it hashed in before their text; the preset
        // lists hash the text alone.
        press(index >= 0 ? imgui_id(imgui_id(popup, index), text.c_str()) : imgui_id(popup, text.c_str()));
        frame();
    }
    void apply_render(std::int32_t width, std::int32_t height)
    {
        video_window_fields().render_width = width;
        video_window_fields().render_height = height;
        press(item("Apply Render Resolution"));
    }

    std::optional<brindle_test::HeadlessImgui> imgui;
    bool open = true;
};

TEST_F(DebugVideoWindow, SizesAndFieldsSeededOnce)
{
    const std::string text = frame();
    EXPECT_NE(text.find("Window: 1280 x 720"), std::string::npos) << text;
    EXPECT_NE(text.find("Render: 1280 x 720"), std::string::npos) << text;
    EXPECT_TRUE(video_window_fields().seeded);
    EXPECT_EQ(video_window_fields().render_width, 1280);
    video_window_fields().render_width = 300;
    frame();
    EXPECT_EQ(video_window_fields().render_width, 300);
}

TEST_F(DebugVideoWindow, PresetsResetAndTypedSizes)
{
    choose("Render Preset", "[Mob] 720x1280 (HD Phone)");
    EXPECT_EQ(context.render_size(), video_size(720, 1280));
    EXPECT_EQ(video_window_fields().render_preset, 25);
    EXPECT_EQ(video_window_fields().render_width, 720);
    EXPECT_EQ(active_form_factor(), 2);

    press(item("Reset Render##render"));
    EXPECT_EQ(context.render_size(), video_size(1280, 720));
    EXPECT_EQ(active_form_factor(), 1);
    EXPECT_EQ(video_window_fields().render_preset, 0);

    type_into("Render Width", "1000");
    type_into("Render Height", "1000");
    press(item("Apply Render Resolution"));
    EXPECT_EQ(video_window_fields().render_preset, -1);
    // Typing alters only the fields: the render size stays 1000 x 1000 until Apply is pressed, and
    // then 1280 x 720 is matched back to preset 0.
    type_into("Render Width", "1280");
    type_into("Render Height", "720");
    EXPECT_EQ(context.render_size(), video_size(1000, 1000));
    press(item("Apply Render Resolution"));
    EXPECT_EQ(context.render_size(), video_size(1280, 720));
    EXPECT_EQ(video_window_fields().render_preset, 0);
    EXPECT_NE(frame().find("1280x720 (720p)"), std::string::npos);

    // Sides below 16 are raised to 16, and the fields take the raised value too.
    type_into("Render Width", "8");
    type_into("Render Height", "8");
    press(item("Apply Render Resolution"));
    EXPECT_EQ(context.render_size(), video_size(16, 16));
    EXPECT_EQ(video_window_fields().render_width, 16);
    EXPECT_EQ(video_window_fields().render_height, 16);

    choose("Render Preset", "Custom");
    EXPECT_EQ(video_window_fields().render_preset, -1);
}

TEST_F(DebugVideoWindow, FormFactorFollowsTheAppliedSize)
{
    struct Case {
        std::int32_t before;
        std::int32_t width;
        std::int32_t height;
        std::int32_t want;
    };
    // A tall size gives 2 from each start. A wide or square one keeps 0 and 1 as they are; from 2
    // it depends on the ratio, where 1500 / 900 = 1.667 still gives 1 and a single pixel more
    // gives 0.
    const Case cases[] = {
        {0, 720, 1280, 2}, {1, 720, 1280, 2}, {2, 720, 1280, 2}, {2, 1500, 900, 1},
        {2, 1501, 900, 0}, {1, 1501, 900, 1}, {0, 900, 900, 0},  {2, 900, 900, 1},
    };
    for (const Case& c : cases) {
        set_active_form_factor(c.before);
        apply_render(c.width, c.height);
        EXPECT_EQ(active_form_factor(), c.want) << c.before << " " << c.width << "x" << c.height;
    }
}

TEST_F(DebugVideoWindow, WindowSizeAndPresets)
{
    video_window_fields().window_width = 800;
    video_window_fields().window_height = 600;
    press(item("Apply Window Size"));
    // The expected size is read from the fields, not written as 800 x 600, so the check holds for
    // whatever size the display grants.
    EXPECT_EQ(context.window_size(),
              video_size(video_window_fields().window_width, video_window_fields().window_height));
    choose("Window Preset", "[PC] 640x480 (SD Consoles)");
    EXPECT_EQ(video_window_fields().window_preset, 18);
    EXPECT_EQ(context.window_size(),
              video_size(video_window_fields().window_width, video_window_fields().window_height));
    // A window size leaves the form factor alone; this is still the 0 set in SetUp.
    EXPECT_EQ(active_form_factor(), 0);
    choose("Window Preset", "Custom##window");
    EXPECT_EQ(video_window_fields().window_preset, -1);
}

TEST_F(DebugVideoWindow, ModeCombosReachTheSetters)
{
    choose("Render Scale", "Stretch", 1);
    EXPECT_EQ(context.video()->scale_mode, 1);
    choose("Render Sampling", "Linear (smooth)", 1);
    EXPECT_EQ(context.video()->sample_mode, 1);
    // Started at the opposite value, so the check can pass only if the texture really reports
    // linear.
    SDL_ScaleMode filtering = SDL_SCALEMODE_NEAREST;
    ASSERT_TRUE(SDL_GetTextureScaleMode(context.video()->target, &filtering));
    EXPECT_EQ(filtering, SDL_SCALEMODE_LINEAR);
    choose("Layout Form Factor", "Phone / Portrait", 2);
    EXPECT_EQ(active_form_factor(), 2);
    choose("Window Mode", "Borderless", 1);
    EXPECT_EQ(context.video()->window_mode, 1);
    choose("Window Mode", "Windowed", 0);
    EXPECT_EQ(context.video()->window_mode, 0);
}

TEST_F(DebugVideoWindow, PreviewValuesAndTheirReset)
{
    VideoState& video = *context.video();
    video.preview_zoom = 2.0f;
    video.preview_pan_x = 30.0f;
    video.safe_area_top = 0.1f;
    press(item("Reset Preview Adjustments"));
    EXPECT_EQ(video.preview_zoom, 1.0f);
    EXPECT_EQ(video.preview_pan_x, 0.0f);
    EXPECT_EQ(video.safe_area_top, 0.0f);
    EXPECT_NE(frame().find("Preview adjustments (debug)"), std::string::npos);
}

} // namespace

/*
 * Checks how the ImGui layer starts and stops, when it claims input, how its UI scale is rounded
 * and applied, and which SDL events it lets through. The layer is reached through free functions
 * and its scale outlives a test, so the scale tests set 1 back as their last step. Tests that need
 * a running layer make an ImguiLayerWindow, skip if it cannot serve, and then call init().
 * Forwarding is judged by the length of ImGui's input queue, which grows when an event is taken.
 */
#include "brindle/debug_ui/imgui_layer.h"

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <cstring>

#include "brindle/support/imgui_layer_window.h"

namespace {

TEST(ImguiLayerTest, AnswersFalseUntilInitialised)
{
    EXPECT_FALSE(imgui_layer_active());
    EXPECT_FALSE(imgui_wants_capture_mouse());
    // A context made by someone else is not the layer.
    ImGuiContext* bare = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With the flags set, a query that read ImGui alone would answer true.
    io.WantCaptureMouse = io.WantCaptureKeyboard = io.WantTextInput = true;
    EXPECT_FALSE(imgui_wants_capture_mouse());
    EXPECT_FALSE(imgui_wants_capture_keyboard());
    EXPECT_FALSE(imgui_wants_text_input());
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = "g";
    // Both calls have to leave the other context alone: no frame has begun there, and the event
    // must not land in its queue.
    imgui_layer_process_event(event);
    imgui_layer_render();
    EXPECT_EQ(ImGui::GetCurrentContext()->InputEventsQueue.Size, 0);
    ImGui::DestroyContext(bare);
}

TEST(ImguiLayerTest, InitTwiceKeepsTheContextAndShutdownMakesANewOne)
{
    brindle_test::ImguiLayerWindow layer;
    QT_SKIP_WITHOUT_LAYER(layer);
    ASSERT_TRUE(layer.init());
    EXPECT_TRUE(imgui_layer_active());
    ImGuiContext* first = ImGui::GetCurrentContext();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(imgui_layer_init(layer.window(), layer.renderer()));
    EXPECT_EQ(ImGui::GetCurrentContext(), first);
    ImGui::GetIO().WantCaptureMouse = true;
    EXPECT_TRUE(imgui_wants_capture_mouse());
    imgui_layer_shutdown();
    EXPECT_FALSE(imgui_layer_active());
    EXPECT_FALSE(imgui_wants_capture_mouse());
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    ASSERT_TRUE(imgui_layer_init(layer.window(), layer.renderer()));
    EXPECT_TRUE(imgui_layer_active());
    // Null keeps the new context from loading or saving an ini file in the frame below.
    ImGui::GetIO().IniFilename = nullptr;
    // A frame runs and renders on the software renderer.
    imgui_layer_new_frame();
    ImGui::Begin("layer test");
    ImGui::TextUnformatted("text");
    ImGui::End();
    imgui_layer_render();
}

TEST(ImguiLayerTest, ScaleIsAWholeOneToThree)
{
    struct Case {
        float from, set;
        bool adjust;
        float want;
    };
    // Halves round up, so 1.49 gives 1, 1.5 gives 2 and 2.5 gives 3, and the result is held to
    // 1..3. The adjusting row adds: 3 - 1 = 2.
    const Case cases[] = {{1, 0.4f, false, 1}, {1, 1.49f, false, 1}, {1, 1.5f, false, 2},
                          {1, 2.5f, false, 3}, {1, 2.6f, false, 3},  {1, 7.0f, false, 3},
                          {3, -1.0f, true, 2}, {1, -5.0f, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.set);
        imgui_set_ui_scale(c.from);
        if (c.adjust)
            imgui_adjust_ui_scale(c.set);
        else
            imgui_set_ui_scale(c.set);
        EXPECT_EQ(imgui_ui_scale(), c.want);
    }
    imgui_set_ui_scale(1.0f);
}

TEST(ImguiLayerTest, ScaleSetBeforeInitAppliesAtInitWithoutCompounding)
{
    ImGuiStyle base;
    ImGui::StyleColorsDark(&base);
    imgui_set_ui_scale(2.0f);
    {
        brindle_test::ImguiLayerWindow layer;
        QT_SKIP_WITHOUT_LAYER(layer);
        ASSERT_TRUE(layer.init());
        EXPECT_EQ(ImGui::GetIO().FontGlobalScale, 2.0f);
        // Only one of the two font factors may carry the scale.
        EXPECT_EQ(ImGui::GetStyle().FontScaleMain, 1.0f);
        EXPECT_FLOAT_EQ(ImGui::GetStyle().WindowPadding.x, base.WindowPadding.x * 2.0f);
        // Setting or applying a scale must start from the unscaled style: multiplying the already
        // doubled one by 3 below would give 6 times the padding.
        imgui_set_ui_scale(2.0f);
        imgui_apply_ui_scale();
        EXPECT_FLOAT_EQ(ImGui::GetStyle().WindowPadding.x, base.WindowPadding.x * 2.0f);
        imgui_set_ui_scale(3.0f);
        EXPECT_FLOAT_EQ(ImGui::GetStyle().FramePadding.y, base.FramePadding.y * 3.0f);
        EXPECT_EQ(ImGui::GetIO().FontGlobalScale, 3.0f);
    }
    // The scale outlives the shutdown.
    EXPECT_EQ(imgui_ui_scale(), 3.0f);
    imgui_set_ui_scale(1.0f);
}

// The gamepad events 0x650..0x659 stay with the framework; the rest reach ImGui's queue.
TEST(ImguiLayerTest, ForwardsEverythingButTheGamepadEvents)
{
    struct Case {
        std::uint32_t type;
        bool forwarded;
    };
    // The numbers just outside the range, 0x64F and 0x65A, pin both of its ends as inclusive.
    const Case cases[] = {{0x300, true},  {0x303, true},  {0x400, true},  {0x64F, true},
                          {0x650, false}, {0x653, false}, {0x659, false}, {0x65A, true}};
    for (const Case& c : cases)
        EXPECT_EQ(imgui_layer_forwards(c.type), c.forwarded) << std::hex << c.type;

    brindle_test::ImguiLayerWindow layer;
    QT_SKIP_WITHOUT_LAYER(layer);
    ASSERT_TRUE(layer.init());
    const SDL_WindowID id = SDL_GetWindowID(layer.window());
    const auto queued = [] { return ImGui::GetCurrentContext()->InputEventsQueue.Size; };
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    // The SDL backend drops events of windows it does not know, so each event carries this
    // window's id.
    key.key.windowID = id;
    key.key.key = SDLK_G;
    key.key.scancode = SDL_SCANCODE_G;
    key.key.down = true;
    SDL_Event text{};
    text.type = SDL_EVENT_TEXT_INPUT;
    text.text.windowID = id;
    text.text.text = "g";
    SDL_Event motion{};
    motion.type = SDL_EVENT_MOUSE_MOTION;
    motion.motion.windowID = id;
    motion.motion.x = 10.0f;
    motion.motion.y = 12.0f;
    for (const SDL_Event& event : {key, text, motion}) {
        // No frame runs in between, so nothing drains the queue and each event shows as growth.
        const int before = queued();
        imgui_layer_process_event(event);
        EXPECT_GT(queued(), before) << std::hex << event.type;
    }
    for (std::uint32_t type : {0x650u, 0x653u, 0x659u}) {
        SDL_Event pad{};
        pad.type = type;
        const int before = queued();
        imgui_layer_process_event(pad);
        EXPECT_EQ(queued(), before) << std::hex << type;
    }
}

} // namespace

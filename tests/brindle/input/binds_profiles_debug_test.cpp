// The binds debug window in an ImGui context of its own, with no display: its text is
// taken from ImGui's log, which also opens every tree node.

#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/input/binds_profiles_debug.h"

namespace {

// GoogleTest builds a new fixture object for each test, so settings, window state and open tree
// nodes in one test can't reach the next.
class BindsProfilesDebug : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        // With no ini file name ImGui neither loads nor saves window layout, so a run doesn't
        // depend on an earlier one.
        io.IniFilename = nullptr;
        // NewFrame needs a built font atlas. A renderer backend usually sees to that, and there is
        // none here.
        io.Fonts->Build();
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame with the window; the text it showed.
    std::string frame(bool* open)
    {
        ImGui::NewFrame();
        // Logging has to start inside the frame and before the window is drawn, or its text is
        // missed.
        ImGui::LogToBuffer();
        show_binds_profiles_debug(context, open);
        // The text is copied out here because LogFinish clears the log buffer.
        const std::string text = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        ImGui::EndFrame();
        return text;
    }
    bool window_shown() const
    {
        const ImGuiWindow* window = ImGui::FindWindowByName("Debug: Binds Profiles");
        // ImGui keeps a window object after the frames that drew it. NewFrame resets Active and
        // Begin sets it, so this tells whether the latest frame drew the window.
        return window != nullptr && window->Active;
    }

    BrindleContext context;
};

BindsProfile binds_profile(std::int32_t id, const std::string& name, int buttons, int axes_1d, int axes_2d)
{
    BindsProfile p;
    p.id = id;
    p.name = name;
    // Code and target both count up, so no two binds in a list are equal and the sizes are exactly
    // the ones asked for.
    for (int i = 0; i < buttons; ++i)
        p.add_button_bind({i, i});
    for (int i = 0; i < axes_1d; ++i)
        p.add_axis_1d_bind({i, i, 1.0f, 0.0f});
    for (int i = 0; i < axes_2d; ++i)
        p.add_axis_2d_bind({i, i, 1.0f, 1.0f, 0.0f});
    return p;
}

TEST_F(BindsProfilesDebug, ClosedOrMissingFlagDrawsNothing)
{
    EXPECT_EQ(frame(nullptr), "");
    EXPECT_FALSE(window_shown());
    bool open = false;
    EXPECT_EQ(frame(&open), "");
    EXPECT_FALSE(window_shown());
}

TEST_F(BindsProfilesDebug, EmptyListSaysSo)
{
    bool open = true;
    const std::string text = frame(&open);
    EXPECT_TRUE(window_shown());
    EXPECT_NE(text.find("No binds profiles loaded."), std::string::npos) << text;
    EXPECT_EQ(text.find("ID"), std::string::npos) << text;
    EXPECT_TRUE(open);
}

TEST_F(BindsProfilesDebug, EveryProfileWithItsBindCounts)
{
    context.settings.binds_profiles.push_back(binds_profile(100, "Pads", 3, 2, 1));
    context.settings.binds_profiles.push_back(binds_profile(7, "Keys", 0, 0, 4));
    bool open = true;
    const std::string text = frame(&open);
    EXPECT_EQ(text.find("No binds profiles loaded."), std::string::npos) << text;
    const std::string expected[] = {"Pads (ID 100)",      "Button binds: 3",   "1D analog binds: 2",
                                    "2D analog binds: 1", "Keys (ID 7)",       "Button binds: 0",
                                    "1D analog binds: 0", "2D analog binds: 4"};
    // Each search starts where the last match ended, which checks order as well as presence.
    // "Button binds: 0" must come after "Keys (ID 7)", so a count can't be credited to the wrong
    // profile, and 100 before 7 shows list order, not id order.
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << text;
        at = found + line.size();
    }
}

TEST_F(BindsProfilesDebug, NodesAreKeyedByProfileId)
{
    context.settings.binds_profiles.push_back(binds_profile(42, "Pads", 1, 0, 0));
    bool open = true;
    // Draws without the log, which would open the nodes by itself, and returns the lowest point
    // the content reached.
    const auto content_bottom = [&] {
        ImGui::NewFrame();
        show_binds_profiles_debug(context, &open);
        ImGui::EndFrame();
        return ImGui::FindWindowByName("Debug: Binds Profiles")->DC.CursorMaxPos.y;
    };
    const float closed = content_bottom();
    // Opened under the id as a pointer-sized value, the node shows its three lines.
    ImGuiWindow* window = ImGui::FindWindowByName("Debug: Binds Profiles");
    // The key must match the one the window makes: the profile id hashed as a pointer at the
    // window's own id level. The stored 1 means open.
    window->StateStorage.SetInt(window->GetID(reinterpret_cast<const void*>(static_cast<std::intptr_t>(42))),
                                1);
    // Renaming between the frames is the point of the test: a key made from the label would now
    // differ, the node would stay closed and the bottom wouldn't move.
    context.settings.binds_profiles[0].name = "Renamed";
    EXPECT_GT(content_bottom(), closed);
}

} // namespace

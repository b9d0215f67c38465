// The debug HUD and its UI Layouts window on a bare ImGui context without display; the
// windows' texts from ImGui's log.

#include "brindle/debug_ui/debug_hud.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/api/brindle_debug_ui.h"
#include "brindle/core/brindle_context.h"
#include "brindle/debug_ui/debug_windows.h"
#include "brindle/support/imgui_drive.h"

namespace {

using brindle_test::imgui_window_shown;

// Runs the HUD one ImGui frame at a time. The HUD's state lives outside the fixture and outlasts a
// test, so it is reset on both sides: flags or extra tools from one test would otherwise show up
// in the next.
class DebugHud : public ::testing::Test {
protected:
    void SetUp() override { debug_hud_reset(); }
    void TearDown() override { debug_hud_reset(); }

    // One frame with these keys held, its text; and one with them let go.
    std::string frame(const std::vector<ImGuiKey>& held = {}, int open_depth = 1)
    {
        // Key events are queued and taken in by NewFrame, so they must be added before it to count
        // in this frame.
        for (ImGuiKey key : held)
            ImGui::GetIO().AddKeyEvent(key, true);
        ImGui::NewFrame();
        const std::string text = brindle_test::imgui_logged(
            [&] {
                // Keys are read before drawing, so a toggle already shows in the text of the same
                // frame.
                debug_hud_keys();
                draw_debug_hud(context);
            },
            open_depth);
        ImGui::EndFrame();
        // The release is queued as well and takes effect only at the next NewFrame.
        for (ImGuiKey key : held)
            ImGui::GetIO().AddKeyEvent(key, false);
        return text;
    }
    // The second frame lets the release arrive; without it a following press of the same key would
    // look like one long hold. The text returned is that of the frame with the key down.
    std::string press(ImGuiKey key)
    {
        const std::string text = frame({key});
        frame();
        return text;
    }
    // Two frames: an auto-sized window shows from its second.
    std::string settled(int open_depth = 1)
    {
        frame({}, open_depth);
        return frame({}, open_depth);
    }
    DebugHudState& state() { return debug_hud_state(); }

    brindle_test::HeadlessImgui imgui;
    BrindleContext context;
};

// Each part is searched for from the end of the one before, so a part listed twice, such as
// "100x100", must occur twice. Other text may stand between the parts. A miss is reported with the
// whole text, and the caller's EXPECT_TRUE then fails as well.
bool contains_in_order(const std::string& text, const std::vector<std::string>& parts)
{
    std::size_t at = 0;
    for (const std::string& part : parts) {
        const std::size_t found = text.find(part, at);
        if (found == std::string::npos) {
            ADD_FAILURE() << "\"" << part << "\" not found in order in\n" << text;
            return false;
        }
        at = found + part.size();
    }
    return true;
}

TEST_F(DebugHud, AllDebugOffReadsOnlyF10)
{
    // While all_debug is off these keys are not acted on: F9 leaves the bar flag true and the
    // others leave their tools closed.
    for (ImGuiKey key : {ImGuiKey_F2, ImGuiKey_F3, ImGuiKey_F4, ImGuiKey_F9})
        press(key);
    EXPECT_FALSE(state().all_debug);
    EXPECT_TRUE(state().bar_visible);
    EXPECT_FALSE(state().binds_visible || state().ui_layouts_visible || state().video_visible);
    EXPECT_FALSE(imgui_window_shown("DebugHUD"));

    press(ImGuiKey_F10);
    EXPECT_TRUE(state().all_debug);
    const std::string text = settled();
    EXPECT_TRUE(imgui_window_shown("DebugHUD"));
    EXPECT_TRUE(
        contains_in_order(text, {"Debug Overlays", "[ ] Binds", "[F2]", "[ ] UI Layouts", "[F3]",
                                 "[ ] Video/Resolution", "[F4]", "Hide bar (F9)", "F10 toggles all debug"}));
    const ImGuiWindow* bar = ImGui::FindWindowByName("DebugHUD");
    EXPECT_EQ(bar->Pos.x, 12.0f);
    EXPECT_EQ(bar->Pos.y, 12.0f);

    press(ImGuiKey_F2);
    EXPECT_TRUE(state().binds_visible);
    settled();
    EXPECT_TRUE(imgui_window_shown("Debug: Binds Profiles"));
    press(ImGuiKey_F10);
    frame();
    EXPECT_FALSE(imgui_window_shown("DebugHUD"));
    EXPECT_FALSE(imgui_window_shown("Debug: Binds Profiles"));
    // F10 hides the tool windows without clearing their own flags, so switching debug on again
    // brings back the same tools.
    EXPECT_TRUE(state().binds_visible);
}

// A held key toggles again at ImGui's repeat rate.
TEST_F(DebugHud, HeldKeysRepeat)
{
    press(ImGuiKey_F10);
    // Added once and not released inside the loop, so ImGui sees one long hold.
    ImGui::GetIO().AddKeyEvent(ImGuiKey_F9, true);
    int flips = 0;
    bool last = state().bar_visible;
    for (int i = 0; i < 60; ++i) {
        frame();
        flips += state().bar_visible != last ? 1 : 0;
        last = state().bar_visible;
    }
    ImGui::GetIO().AddKeyEvent(ImGuiKey_F9, false);
    // Without repeat the hold would flip the bar just once. The loose bound keeps the test
    // independent of the exact repeat delay and rate.
    EXPECT_GT(flips, 5);
}

TEST_F(DebugHud, HiddenBarKeepsAnOpenToolThenDrawsNothing)
{
    context.ui_layouts = {UiLayout{10000001, "menu", 1280, 720, UiFormFactor::Desktop, {}}};
    press(ImGuiKey_F10);
    press(ImGuiKey_F3);
    settled();
    ASSERT_TRUE(imgui_window_shown("DebugHUD"));
    ASSERT_TRUE(imgui_window_shown("Debug: UI Layouts"));
    // The button is pressed by its id, the label hashed with the window's id, so changing the
    // label breaks this lookup.
    brindle_test::imgui_activate(
        brindle_test::imgui_id(brindle_test::imgui_window_id("DebugHUD"), "Hide bar (F9)"));
    // This frame still draws the bar, because the button has to be there to take the press. Only
    // the next frame is drawn without it.
    frame();
    EXPECT_FALSE(state().bar_visible);
    frame();
    EXPECT_FALSE(imgui_window_shown("DebugHUD"));
    EXPECT_TRUE(imgui_window_shown("Debug: UI Layouts"));
    // "#CLOSE" is the id ImGui gives the close button in a window's title bar.
    brindle_test::imgui_activate(
        brindle_test::imgui_id(brindle_test::imgui_window_id("Debug: UI Layouts"), "#CLOSE"));
    frame();
    EXPECT_FALSE(state().ui_layouts_visible);
    // With the bar hidden and no tool open nothing should be begun in this frame. ImGui's fallback
    // window is exempt below because NewFrame begins it itself.
    frame();
    EXPECT_FALSE(imgui_window_shown("DebugHUD"));
    EXPECT_FALSE(imgui_window_shown("Debug: UI Layouts"));
    // No window at all was begun.
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
        EXPECT_TRUE(!window->Active || window->IsFallbackWindow) << window->Name;
}

TEST_F(DebugHud, UiLayoutsByLabelIdAndArea)
{
    bool open = true;
    // Tall enough that every node and table is in view: a table out of view is not built.
    ImGui::GetIO().DisplaySize = ImVec2(800.0f, 4000.0f);
    // The depth of 8 lets the log open the nested nodes, so sizes and object tables reach the text
    // without any clicks.
    const auto window_text = [&] {
        ImGui::NewFrame();
        ImGui::SetNextWindowSize(ImVec2(600.0f, 3900.0f));
        const std::string text =
            brindle_test::imgui_logged([&] { debug_ui_layouts_window(context, &open); }, 8);
        ImGui::EndFrame();
        return text;
    };
    EXPECT_TRUE(window_text().find("No layouts loaded.") != std::string::npos);
    // Given out of order on purpose. The tree sorts by label, then id, then size: "Al" before
    // "Alpha" although both have id 9, Menu 3 before Menu 5, and 1280x720 before 1920x1080. The
    // two records with label "Menu" and id 5 share one node.
    context.ui_layouts = {
        UiLayout{5, "Menu", 1920, 1080, UiFormFactor::Desktop, {{3, "Start", 0.1f, 0.25f, 0.5f, 0.125f}}},
        UiLayout{5, "Menu", 1280, 720, UiFormFactor::Desktop, {}},
        UiLayout{3, "Menu", 640, 480, UiFormFactor::Desktop, {}},
        UiLayout{9, "Alpha", 100, 100, UiFormFactor::Desktop, {}},
        UiLayout{9, "Al", 100, 100, UiFormFactor::Desktop, {}},
    };
    window_text();
    const std::string text = window_text();
    EXPECT_TRUE(contains_in_order(text, {"Al (Layout ID 9)",
                                         "100x100",
                                         "Alpha (Layout ID 9)",
                                         "100x100",
                                         "Menu (Layout ID 3)",
                                         "640x480",
                                         "Menu (Layout ID 5)",
                                         "1280x720",
                                         "Objects: 0",
                                         "1920x1080",
                                         "Objects: 1",
                                         "ID",
                                         "Label",
                                         "X",
                                         "Y",
                                         "Size",
                                         "3",
                                         "Start",
                                         "0.100",
                                         "0.250",
                                         "0.500x0.125"}));
    EXPECT_EQ(text.find("No layouts loaded."), std::string::npos);
    // A false flag and a null flag both mean that no window is begun.
    bool closed = false;
    ImGui::NewFrame();
    debug_ui_layouts_window(context, &closed);
    debug_ui_layouts_window(context, nullptr);
    ImGui::EndFrame();
    EXPECT_FALSE(imgui_window_shown("Debug: UI Layouts"));
}

// The tree is kept between frames while the layouts read the same: each change to what
// it shows, in place or by moving the records, shows in the next frame.
TEST_F(DebugHud, UiLayoutsFollowEveryChange)
{
    // One change and its effect on the text: shown must appear in this order and gone must be
    // absent. An empty gone asks for nothing to be absent.
    struct Case {
        const char* name;
        void (*change)(std::vector<UiLayout>&);
        std::vector<std::string> shown;
        std::string gone;
    };
    // The rows build on one another, as each changes the list the previous one left, so their
    // order cannot be changed freely. After the rename the old name is looked for as "> b (Layout
    // ID 1)", with the mark the log puts before a node, because "b (Layout ID 1)" alone is also
    // part of "0b (Layout ID 1)".
    const Case cases[] = {
        {"as loaded",
         [](std::vector<UiLayout>&) {},
         {"a (Layout ID 2)", "1280x720", "Objects: 1", "b (Layout ID 1)", "640x480", "Objects: 0"},
         ""},
        {"label renamed",
         [](std::vector<UiLayout>& layouts) { layouts[1].label = "0b"; },
         {"0b (Layout ID 1)", "640x480", "a (Layout ID 2)", "1280x720"},
         "> b (Layout ID 1)"},
        {"id changed",
         [](std::vector<UiLayout>& layouts) { layouts[0].id = 7; },
         {"0b (Layout ID 1)", "a (Layout ID 7)"},
         "a (Layout ID 2)"},
        {"width changed",
         [](std::vector<UiLayout>& layouts) { layouts[0].width = 1920; },
         {"a (Layout ID 7)", "1920x720", "Objects: 1"},
         "1280x720"},
        {"height changed",
         [](std::vector<UiLayout>& layouts) { layouts[0].height = 1080; },
         {"a (Layout ID 7)", "1920x1080"},
         "1920x720"},
        {"object added",
         [](std::vector<UiLayout>& layouts) {
             // The new object lands at index 1, which the next row edits: its x goes from 0.5 to
             // 0.75 while the number of objects stays at 2.
             layouts[0].objects.push_back({4, "Quit", 0.5f, 0.5f, 0.25f, 0.25f});
         },
         {"a (Layout ID 7)", "1920x1080", "Objects: 2", "Start", "Quit"},
         "Objects: 1"},
        {"object edited",
         [](std::vector<UiLayout>& layouts) { layouts[0].objects[1].x = 0.75f; },
         {"Quit", "0.750", "0.500", "0.250x0.250"},
         ""},
        {"records swapped",
         [](std::vector<UiLayout>& layouts) { std::swap(layouts[0], layouts[1]); },
         {"0b (Layout ID 1)", "640x480", "Objects: 0", "a (Layout ID 7)", "1920x1080", "Objects: 2"},
         ""},
        {"same label and id joined",
         [](std::vector<UiLayout>& layouts) {
             // After the swap the front record is the 640x480 one. With label "a" and id 7 it
             // moves into the other record's node, ahead of 1920x1080.
             layouts.front().label = "a";
             layouts.front().id = 7;
         },
         {"a (Layout ID 7)", "640x480", "1920x1080"},
         "0b (Layout ID 1)"},
        {"layouts added",
         [](std::vector<UiLayout>& layouts) {
             // Adding twenty records to two may move them all to new memory, so a tree that held
             // on to old addresses would show here. Ids run from 100 to 119.
             for (int i = 0; i < 20; ++i)
                 layouts.push_back({100 + i, "c", 320, 200, UiFormFactor::Phone, {}});
         },
         {"a (Layout ID 7)", "640x480", "1920x1080", "c (Layout ID 100)", "c (Layout ID 119)"},
         ""},
        {"layout removed",
         [](std::vector<UiLayout>& layouts) { layouts.erase(layouts.begin()); },
         {"a (Layout ID 7)", "1920x1080", "c (Layout ID 100)"},
         "640x480"},
        {"all removed",
         [](std::vector<UiLayout>& layouts) { layouts.clear(); },
         {"No layouts loaded."},
         "(Layout ID"},
    };
    bool open = true;
    ImGui::GetIO().DisplaySize = ImVec2(800.0f, 4000.0f);
    const auto window_text = [&] {
        ImGui::NewFrame();
        ImGui::SetNextWindowSize(ImVec2(600.0f, 3900.0f));
        const std::string text =
            brindle_test::imgui_logged([&] { debug_ui_layouts_window(context, &open); }, 8);
        ImGui::EndFrame();
        return text;
    };
    context.ui_layouts = {
        UiLayout{2, "a", 1280, 720, UiFormFactor::Desktop, {{3, "Start", 0.1f, 0.25f, 0.5f, 0.125f}}},
        UiLayout{1, "b", 640, 480, UiFormFactor::Desktop, {}},
    };
    // Builds the tree once before the first row, so "as loaded" already reads a kept tree.
    window_text();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.change(context.ui_layouts);
        // Just one frame is drawn after each change, so a tree refreshed a frame late fails.
        const std::string text = window_text();
        EXPECT_TRUE(contains_in_order(text, test.shown));
        // Searching for an empty string succeeds at position 0, so these rows must skip the check.
        if (!test.gone.empty()) {
            EXPECT_EQ(text.find(test.gone), std::string::npos) << text;
        }
    }
}

// Scrolled into the middle of a long tree, the window leaves the lines out of its view
// unbuilt; what it shows and its scroll range stay those of the whole tree: the same
// content size, and each table in view where the whole tree has it.
TEST_F(DebugHud, UiLayoutsOutOfViewKeepsTheWholeTreesPlaces)
{
    for (int i = 0; i < 30; ++i) {
        UiLayout layout{
            10000100 + i, "layout_" + std::to_string(100 + i), 1280, 720, UiFormFactor::Desktop, {}};
        for (int j = 0; j < 3; ++j)
            layout.objects.push_back({j + 1, "Button", 0.1f * static_cast<float>(j), 0.2f, 0.05f, 0.04f});
        context.ui_layouts.push_back(layout);
    }
    // A second size in one node, and below the view a label of two lines and one wider
    // than the window.
    UiLayout wide = context.ui_layouts[3];
    // Label and id stay those of record 3, so both sizes hang under layout_103. It is a copy
    // because push_back may move the records.
    wide.width = 1920;
    context.ui_layouts.push_back(wide);
    context.ui_layouts.push_back({10000090, "m_two\nlines", 640, 480, UiFormFactor::Phone, {}});
    context.ui_layouts.push_back({10000091, "z_" + std::string(150, 'W'), 640, 480, UiFormFactor::Phone, {}});
    bool open = true;
    ImGui::GetIO().DisplaySize = ImVec2(800.0f, 9000.0f);
    // Draws one frame at a fixed place and width, so that positions from different calls can be
    // compared. A negative scroll sets none and leaves the window where it was.
    const auto draw = [&](float height, float scroll) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(600.0f, height));
        if (scroll >= 0.0f)
            ImGui::SetNextWindowScroll(ImVec2(0.0f, scroll));
        debug_ui_layouts_window(context, &open);
        ImGui::EndFrame();
    };
    // The window must exist before its stored node states can be written below.
    draw(8800.0f, 0.0f);
    // Every node open but every fourth size node.
    ImGuiWindow* window = ImGui::FindWindowByName("Debug: UI Layouts");
    ASSERT_NE(window, nullptr);
    int closed = 0;
    // Rebuilds the ids the window gives its nodes. The outer one hashes the label and id text with
    // the window's id; the inner one hashes the address of the layout record with the outer id.
    // The list must therefore not grow or be reordered from here on, or the stored states would no
    // longer match.
    for (const UiLayout& layout : context.ui_layouts) {
        const std::string run = std::string(layout.label.c_str()) + "_" + std::to_string(layout.id);
        const ImGuiID run_id = ImHashStr(run.c_str(), 0, window->ID);
        const UiLayout* address = &layout;
        window->StateStorage.SetInt(run_id, 1);
        // Stores 1 for open and 0 for closed: records 0, 4, 8 and so on are closed, so the
        // measured heights mix both kinds.
        window->StateStorage.SetInt(ImHashData(&address, sizeof(address), run_id), closed++ % 4 != 0 ? 1 : 0);
    }
    // Where each table stands in the window's content.
    const auto tables = [&] {
        // The tables are child windows of this one. Adding the scroll back gives a place that does
        // not depend on it: with the window at 0 and scrolled by 3000, a table at screen height
        // 100 stands at 3100.
        std::vector<std::pair<std::string, float>> places;
        for (const ImGuiWindow* child : ImGui::GetCurrentContext()->Windows)
            if (child->Active && child->ParentWindow == window)
                places.emplace_back(child->Name, child->Pos.y - window->Pos.y + window->Scroll.y);
        return places;
    };
    // ImGui works out ContentSize at the start of a frame from the frame before, so it takes a
    // second draw to read the size with the nodes open.
    draw(8800.0f, 0.0f);
    draw(8800.0f, 0.0f);
    const ImVec2 whole = window->ContentSize;
    const std::vector<std::pair<std::string, float>> every_table = tables();
    // Makes sure the comparison means something: the whole tree fits into the tall window, is long
    // enough to scroll to 3000 in a short one, and is wider than the 600 pixels of the window.
    ASSERT_LT(whole.y, 8700.0f);
    ASSERT_GT(whole.y, 4000.0f);
    ASSERT_GT(whole.x, 1000.0f);

    // The scroll is set just once. ImGui clamps it to the content's height, so it stays at 3000
    // over the next two frames only if the unbuilt lines still count towards that height.
    draw(400.0f, 3000.0f);
    draw(400.0f, -1.0f);
    draw(400.0f, -1.0f);
    EXPECT_EQ(window->Scroll.y, 3000.0f);
    EXPECT_EQ(window->ContentSize.x, whole.x);
    EXPECT_EQ(window->ContentSize.y, whole.y);
    const std::vector<std::pair<std::string, float>> in_view = tables();
    // Some tables must be drawn, but fewer than a quarter of them, which shows that lines out of
    // view were really left out.
    EXPECT_FALSE(in_view.empty());
    EXPECT_LT(in_view.size(), every_table.size() / 4);
    for (const auto& table : in_view) {
        // Matched by window name, since the short window holds only part of the list. The assert
        // ends the test before an end iterator could be read.
        const auto same = std::find_if(every_table.begin(), every_table.end(),
                                       [&](const auto& other) { return other.first == table.first; });
        ASSERT_NE(same, every_table.end()) << table.first;
        EXPECT_EQ(table.second, same->second) << table.first;
    }
}

// Lines out of view keep their measures between frames: the scroll range still follows a
// font drawn at another size, or one drawing a character wider.
TEST_F(DebugHud, UiLayoutsOutOfViewFollowsTheFont)
{
    for (int i = 0; i < 30; ++i)
        context.ui_layouts.push_back(
            {10000100 + i, "layout_" + std::to_string(100 + i), 1280, 720, UiFormFactor::Desktop, {}});
    // Last in the tree, below the view, and wider than the window.
    context.ui_layouts.push_back({10000091, "z_" + std::string(150, 'W'), 640, 480, UiFormFactor::Phone, {}});
    bool open = true;
    ImGui::GetIO().DisplaySize = ImVec2(800.0f, 20000.0f);
    // Three frames for each measurement let the content size catch up with the font and height
    // just set. The scroll is set anew in each of them.
    const auto draw = [&](float height, float scroll) {
        for (int i = 0; i < 3; ++i) {
            ImGui::NewFrame();
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(600.0f, height));
            ImGui::SetNextWindowScroll(ImVec2(0.0f, scroll));
            debug_ui_layouts_window(context, &open);
            ImGui::EndFrame();
        }
        return ImGui::FindWindowByName("Debug: UI Layouts")->ContentSize;
    };
    draw(19800.0f, 0.0f);
    ImGuiWindow* window = ImGui::FindWindowByName("Debug: UI Layouts");
    ASSERT_NE(window, nullptr);
    // Opens every node, using the same ids as the window. The inner ids come from record
    // addresses, so the list must stay untouched afterwards.
    for (const UiLayout& layout : context.ui_layouts) {
        const ImGuiID run_id =
            ImHashStr((layout.label + "_" + std::to_string(layout.id)).c_str(), 0, window->ID);
        const UiLayout* address = &layout;
        window->StateStorage.SetInt(run_id, 1);
        window->StateStorage.SetInt(ImHashData(&address, sizeof(address), run_id), 1);
    }
    // scale applies to the whole font; wider_w is added to the advance of the letter W, which
    // fills the widest line.
    struct Case {
        const char* name;
        float scale;
        float wider_w;
    };
    const Case cases[] = {{"as built", 1.0f, 0.0f},
                          {"twice the size", 2.0f, 0.0f},
                          {"W drawn wider", 1.0f, 3.0f},
                          {"as built again", 1.0f, 0.0f}};
    // Negative means not read yet. The first row reads the original advance, and later rows set it
    // from that value instead of adding to the current one, so the last row restores it.
    float w_advance = -1.0f;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Set before NewFrame so that the frame already starts with the font at this size.
        ImGui::GetStyle().FontScaleMain = test.scale;
        ImGui::NewFrame();
        // The advance ImGui measures with, of the font at its built size.
        ImFontBaked* baked = ImGui::GetFontBaked();
        if (w_advance < 0.0f)
            w_advance = baked->IndexAdvanceX['W'];
        // At twice the size GetFontBaked returns a different set of glyphs, whose advance is left
        // alone.
        if (test.scale == 1.0f)
            baked->IndexAdvanceX['W'] = w_advance + test.wider_w;
        ImGui::EndFrame();
        // The measure with every line in view is the reference for the one with most lines
        // scrolled out. Measures kept from the previous row's font would make the two differ.
        const ImVec2 whole = draw(19800.0f, 0.0f);
        ASSERT_LT(whole.y, 19700.0f);
        const ImVec2 scrolled = draw(400.0f, 2000.0f);
        EXPECT_EQ(window->Scroll.y, 2000.0f);
        EXPECT_EQ(scrolled.x, whole.x);
        EXPECT_EQ(scrolled.y, whole.y);
    }
}

// With no video state the window still opens, but shows a message in place of the resolution
// controls.
TEST_F(DebugHud, VideoWindowWithoutVideo)
{
    bool open = true;
    ImGui::NewFrame();
    const std::string text = brindle_test::imgui_logged([&] { debug_video_window(context, &open); });
    ImGui::EndFrame();
    EXPECT_NE(text.find("Graphics subsystem unavailable."), std::string::npos) << text;
    EXPECT_EQ(text.find("Render Resolution"), std::string::npos) << text;
}

// Kept outside the fixture because record_extra is handed nothing but the flag's address. Clear it
// before each counted frame, as it gathers calls from all frames.
std::vector<bool*> extra_calls;

void record_extra(bool* visible)
{
    extra_calls.push_back(visible);
}

TEST_F(DebugHud, ExtraToolsAddedAndEmptiedByReset)
{
    extra_calls.clear();
    // A tool with an empty label or without a draw function is refused, so neither of these two
    // reaches the list.
    add_debug_tool({"", ImGuiKey_F6, "F6", record_extra});
    add_debug_tool({"Nothing drawn", ImGuiKey_F6, "F6", nullptr});
    EXPECT_TRUE(state().extra_tools.empty());
    // Starts hidden despite the trailing true, as the check on its visible flag shows.
    add_debug_tool({"Sounds", ImGuiKey_F6, "F6", record_extra, true});
    // Key 0 stands for no key; the bar shows it as [-].
    add_debug_tool({"Pads", 0, "", record_extra});
    // Kept, but a key value that names no key is never read.
    add_debug_tool({"Odd key", 7, "7", record_extra});
    ASSERT_EQ(state().extra_tools.size(), 3u);
    EXPECT_FALSE(state().extra_tools[0].visible);

    press(ImGuiKey_F10);
    EXPECT_TRUE(contains_in_order(settled(), {"[F4]", "Sounds", "[F6]", "Pads", "[-]", "Hide bar (F9)"}));
    extra_calls.clear();
    frame();
    // Every added tool is called in each frame, hidden or not, in the order added and with the
    // address of its own flag. The draw function itself has to look at the flag.
    ASSERT_EQ(extra_calls.size(), 3u);
    EXPECT_EQ(extra_calls[0], &state().extra_tools[0].visible);
    EXPECT_EQ(extra_calls[1], &state().extra_tools[1].visible);

    press(ImGuiKey_F6);
    EXPECT_TRUE(state().extra_tools[0].visible);
    EXPECT_FALSE(state().extra_tools[1].visible);
    // With the bar hidden a visible tool still draws.
    press(ImGuiKey_F9);
    extra_calls.clear();
    frame();
    EXPECT_FALSE(imgui_window_shown("DebugHUD"));
    EXPECT_EQ(extra_calls.size(), 3u);

    // The reset also drops the added tools, so they must be added again after it.
    debug_hud_reset();
    EXPECT_TRUE(state().extra_tools.empty());
    EXPECT_FALSE(state().all_debug);
    EXPECT_TRUE(state().bar_visible);
}

// The facade: the layout update reads the HUD's keys, the debug reset hides it all.
TEST_F(DebugHud, FacadeEntries)
{
    // The handle has a context of its own, but the HUD state is shared, so state() sees what these
    // calls change.
    BrindleHandle handle;
    brindle_create(&handle);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_F10, true);
    ImGui::NewFrame();
    // Must run inside the frame that has F10 down, and before the draw, for the HUD to appear in
    // that same frame.
    brindle_update_layouts(&handle, 1.0f / 60.0f);
    brindle_draw_debug(&handle, nullptr, 0, 0);
    ImGui::EndFrame();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_F10, false);
    EXPECT_TRUE(state().all_debug);
    // The debug draw draws the HUD also while the layout editor is off.
    EXPECT_TRUE(imgui_window_shown("DebugHUD"));
    // Gives the reset a second flag to clear besides all_debug.
    state().video_visible = true;
    brindle_reset_debug_ui(&handle);
    EXPECT_FALSE(state().all_debug);
    EXPECT_FALSE(state().video_visible);
}

} // namespace

// One Dear ImGui frame of the framework's debug UI, from the new frame to the draw data:
// the DebugHUD bar, the layout editor window on a 50-object layout, "Debug: UI Layouts"
// with every node open over 50 layouts of 20 objects, and the Video & Resolution window.
// Beside it the same frame of ImGui's own demo window with every section open, in the
// same bare context without display (goal: within 2 times the demo's frame). The demo's
// sections are those its source indexes: the top-level headers and, inside "Widgets",
// one tree node per widget section. A second demo row opens the headers alone, the
// narrower peer earlier runs were read against. The nodes and sections are opened
// through their windows' stored states; read the "min" rows.

#include <benchmark/benchmark.h>

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_surface.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string>

#include "bench_repeat.h"
#include "brindle/core/brindle_context.h"
#include "brindle/debug_ui/debug_hud.h"
#include "brindle/debug_ui/layout_editor_window.h"
#include "brindle/video/video_state.h"

namespace {

constexpr int kEditedObjects = 50;
constexpr int kListedLayouts = 50;
constexpr int kListedObjects = 20;
constexpr float kBenchFrame = 1.0f / 60.0f;
// The demo window's top-level headers.
constexpr const char* kDemoHeaders[] = {"Help",
                                        "Configuration",
                                        "Window options",
                                        "Widgets",
                                        "Layout & Scrolling",
                                        "Popups & Modal windows",
                                        "Tables & Columns",
                                        "Inputs & Focus"};
// The widget sections under "Widgets", each a tree node of its own.
constexpr const char* kDemoWidgetSections[] = {"Basic",
                                               "Bullets",
                                               "Collapsing Headers",
                                               "Combo",
                                               "Color/Picker Widgets",
                                               "Data Types",
                                               "Disable Blocks",
                                               "Drag and Drop",
                                               "Drag/Slider Flags",
                                               "Fonts",
                                               "Images",
                                               "List Boxes",
                                               "Multi-component Widgets",
                                               "Plotting",
                                               "Progress Bars",
                                               "Querying Item Status (Edited/Active/Hovered etc.)",
                                               "Selectables",
                                               "Selection State & Multi-Select",
                                               "Tabs",
                                               "Text",
                                               "Text Filter",
                                               "Text Input",
                                               "Tooltips",
                                               "Tree Nodes",
                                               "Vertical Sliders"};

UiLayout debug_bench_layout(int id, int objects)
{
    UiLayout layout{id, "layout_" + std::to_string(id % 7), 1280 + id % 3 * 640, 720, UiFormFactor::Desktop,
                    {}};
    for (int i = 0; i < objects; ++i)
        layout.objects.push_back(UiLayoutObject{i + 1, i % 2 ? "Button" : "",
                                                0.02f * static_cast<float>(i % 40),
                                                0.05f * static_cast<float>(i / 40 % 16), 0.05f, 0.04f});
    return layout;
}

// A bare context and a framework object with layouts and a software-drawn video state.
struct DebugBench {
    ImGuiContext* imgui = ImGui::CreateContext();
    SDL_Surface* surface = SDL_CreateSurface(64, 64, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    BrindleContext context;

    DebugBench()
    {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1920.0f, 1080.0f);
        io.DeltaTime = kBenchFrame;
        io.IniFilename = nullptr;
        io.Fonts->Build();
        context.ui_layouts.push_back(debug_bench_layout(10000000, kEditedObjects));
        for (int i = 1; i <= kListedLayouts; ++i)
            context.ui_layouts.push_back(debug_bench_layout(10000000 + i, kListedObjects));
        context.video_state = std::make_unique<VideoState>();
        context.video_state->renderer = renderer;
        LayoutRuntimeState& runtime = context.layout_editor;
        runtime.editor_enabled = true;
        runtime.follow_active_layout = false;
        DebugHudState& hud = debug_hud_state();
        hud.all_debug = true;
        hud.ui_layouts_visible = true;
        hud.video_visible = true;
    }
    ~DebugBench()
    {
        debug_hud_reset();
        context.video_state->renderer = nullptr;
        context.video_state.reset();
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_DestroySurface(surface);
        ImGui::DestroyContext(imgui);
    }
    DebugBench(const DebugBench&) = delete;
    DebugBench& operator=(const DebugBench&) = delete;

    // Every node of "Debug: UI Layouts", as the window identifies them.
    void open_layout_nodes()
    {
        ImGuiWindow* window = ImGui::FindWindowByName("Debug: UI Layouts");
        for (const UiLayout& layout : context.ui_layouts) {
            const std::string run = layout.label + "_" + std::to_string(layout.id);
            const ImGuiID run_id = ImHashStr(run.c_str(), 0, window->ID);
            const UiLayout* address = &layout;
            window->StateStorage.SetInt(run_id, 1);
            window->StateStorage.SetInt(ImHashData(&address, sizeof(address), run_id), 1);
        }
    }

    template <typename Draw>
    const ImDrawData* frame(Draw&& draw)
    {
        ImGui::NewFrame();
        draw();
        ImGui::Render();
        return ImGui::GetDrawData();
    }
};

void BM_DebugUiFrame(benchmark::State& state)
{
    DebugBench bench;
    const auto draw = [&] {
        layout_editor(bench.context, kBenchFrame);
        draw_debug_hud(bench.context);
    };
    bench.frame(draw);
    bench.open_layout_nodes();
    for (int i = 0; i < 3; ++i)
        bench.frame(draw);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.frame(draw));
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}
BENCHMARK(BM_DebugUiFrame)->Apply(qt_bench::repeated);

// The demo window's frame with its headers open and, when asked, every widget section.
void demo_window_frame(benchmark::State& state, bool widget_sections)
{
    DebugBench bench;
    const auto draw = [] { ImGui::ShowDemoWindow(); };
    bench.frame(draw);
    ImGuiWindow* demo = ImGui::FindWindowByName("Dear ImGui Demo");
    // No id is pushed between the window and these nodes.
    for (const char* section : kDemoHeaders)
        demo->StateStorage.SetInt(ImHashStr(section, 0, demo->ID), 1);
    if (widget_sections)
        for (const char* section : kDemoWidgetSections)
            demo->StateStorage.SetInt(ImHashStr(section, 0, demo->ID), 1);
    for (int i = 0; i < 3; ++i)
        bench.frame(draw);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.frame(draw));
    state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}

void BM_DemoWindowFrame(benchmark::State& state)
{
    demo_window_frame(state, true);
}
BENCHMARK(BM_DemoWindowFrame)->Apply(qt_bench::repeated);

void BM_DemoWindowHeadersFrame(benchmark::State& state)
{
    demo_window_frame(state, false);
}
BENCHMARK(BM_DemoWindowHeadersFrame)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();

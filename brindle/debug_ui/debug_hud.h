#pragma once

// The developer overlay: the "DebugHUD" bar listing the debug tools with their keys,
// and the tools' windows. F10 switches it all, F9 the bar, F2 to F4 the built-in tools.
// Its state is process-wide; the game never opens it (no ImGui context exists there).

#include <array>
#include <cstdint>
#include <deque>
#include <string>

struct BrindleContext;

// A tool's window: draws nothing while *visible is false; its close button clears it.
using DebugToolDraw = void (*)(BrindleContext& context, bool* visible);

// One row of the built-in tool table.
struct DebugTool {
    const char* title;
    bool* visible;
    std::int32_t key; // an ImGuiKey
    const char* key_label;
    DebugToolDraw draw;
};

// A tool added at run time. An empty title stands for none, as does an empty key label
// (listed as "-") and a key of 0.
struct ExtraDebugTool {
    std::string title;
    std::int32_t key = 0; // an ImGuiKey; 0 none
    std::string key_label;
    void (*draw)(bool* visible) = nullptr;
    bool visible = false;
};

inline constexpr std::size_t kDebugToolCount = 3;

struct DebugHudState {
    bool all_debug = false;
    bool bar_visible = true;
    bool binds_visible = false;
    bool ui_layouts_visible = false;
    bool video_visible = false;
    // A deque, so that a tool's callback may add a tool without moving its own flag.
    std::deque<ExtraDebugTool> extra_tools;
};

DebugHudState& debug_hud_state();
// Binds (F2), UI Layouts (F3), Video/Resolution (F4), on the process-wide flags.
const std::array<DebugTool, kDebugToolCount>& debug_tools();

// The key toggles, read with repeat; with all debug off only F10. Nothing without an
// ImGui context.
void debug_hud_keys();
// The bar, then every tool; inside an ImGui frame only.
void draw_debug_hud(BrindleContext& context);
// All debug off, the bar shown, the built-in tools hidden, no extra tools.
void debug_hud_reset();
// Appends the tool hidden; one without a title or a draw callback is ignored.
void add_debug_tool(const ExtraDebugTool& tool);

#include "brindle/debug_ui/debug_windows.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/debug_ui/debug_text.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/video/video_state.h"

namespace {

constexpr float kObjectTableHeight = 160.0f;
// ImGui lays out a text up to this long in one piece.
constexpr std::size_t kShortText = 2000;
constexpr std::int32_t kWideTabletLimit = 1500;
constexpr std::int32_t kResetWidth = 1280;
constexpr std::int32_t kResetHeight = 720;
constexpr float kZoomMin = 0.5f;
constexpr float kZoomMax = 3.0f;
constexpr float kPanSpeed = 1.0f;
constexpr float kPanLimit = 1000.0f;
constexpr float kSafeAreaMax = 0.25f;
constexpr std::int32_t kFormFactorDesktop = 0;
constexpr std::int32_t kFormFactorTablet = 1;
constexpr std::int32_t kFormFactorPhone = 2;

constexpr std::array<ResolutionPreset, kResolutionPresetCount> kPresets = {{
    {"1280x720 (720p)", 1280, 720, 0},
    {"1366x768 (16:9)", 1366, 768, 0},
    {"1920x1080 (1080p)", 1920, 1080, 0},
    {"2560x1440 (1440p)", 2560, 1440, 0},
    {"3840x2160 (4K)", 3840, 2160, 0},
    {"7680x4320 (8K)", 7680, 4320, 0},
    {"1280x800 (16:10)", 1280, 800, 1},
    {"1440x900 (16:10)", 1440, 900, 0},
    {"1680x1050 (16:10)", 1680, 1050, 0},
    {"1920x1200 (WUXGA)", 1920, 1200, 0},
    {"2560x1600 (WQXGA)", 2560, 1600, 0},
    {"2880x1800 (16:10 HiDPI)", 2880, 1800, 0},
    {"2560x1080 (21:9)", 2560, 1080, 0},
    {"3440x1440 (UWQHD)", 3440, 1440, 0},
    {"5120x2160 (5K2K)", 5120, 2160, 0},
    {"3840x1080 (32:9)", 3840, 1080, 0},
    {"5120x1440 (DQHD)", 5120, 1440, 0},
    {"1280x720 (Handheld HD)", 1280, 720, 1},
    {"640x480 (SD Consoles)", 640, 480, 0},
    {"480x272 (Handheld)", 480, 272, 1},
    {"480x270 (Handheld Crop)", 480, 270, 1},
    {"320x240 (Retro 4:3)", 320, 240, 1},
    {"256x192 (Dual-Screen Handheld)", 256, 192, 1},
    {"240x160 (Retro Handheld)", 240, 160, 1},
    {"160x144 (Retro Pocket)", 160, 144, 2},
    {"720x1280 (HD Phone)", 720, 1280, 2},
    {"1080x1920 (FHD Phone)", 1080, 1920, 2},
    {"1080x2340 (19.5:9)", 1080, 2340, 2},
    {"1080x2400 (20:9)", 1080, 2400, 2},
    {"1170x2532 (Phone 6.1in)", 1170, 2532, 2},
    {"1179x2556 (Phone 6.1in Pro)", 1179, 2556, 2},
    {"1440x3200 (QHD+ Phone)", 1440, 3200, 2},
    {"1536x2048 (Tablet 4:3)", 1536, 2048, 1},
    {"1668x2388 (Tablet 11in)", 1668, 2388, 1},
    {"2048x2732 (Tablet 12.9in)", 2048, 2732, 1},
    {"1600x2560 (Tablet 16:10)", 1600, 2560, 1},
}};

constexpr std::array<PresetGroup, kPresetGroupCount> kPresetGroups = {{
    {"16:9 Desktop / TV", 0, 6},
    {"16:10 Laptops", 6, 6},
    {"Ultrawide 21:9", 12, 3},
    {"Super Ultrawide 32:9", 15, 2},
    {"Console & Retro Landscape", 17, 7},
    {"Phone Portrait", 24, 8},
    {"Tablet Portrait", 32, 4},
}};

struct WindowSides {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

WindowSides unpack_size(std::uint64_t packed)
{
    return {static_cast<std::int32_t>(packed & 0xFFFFFFFFu), static_cast<std::int32_t>(packed >> 32)};
}

const char* preset_tag(std::int32_t form_factor)
{
    switch (form_factor) {
    case kFormFactorDesktop:
        return "PC";
    case kFormFactorTablet:
        return "Tab";
    default:
        return "Mob";
    }
}

// The grouped presets; the index picked, else -1. "Custom" (under its given label) only
// sets the index to -1.
std::int32_t preset_combo(const char* label, const char* custom_label, std::int32_t& index)
{
    const bool known = index >= 0 && index < static_cast<std::int32_t>(kPresets.size());
    const char* preview = known ? kPresets[static_cast<std::size_t>(index)].label : "Custom";
    std::int32_t picked = -1;
    if (!ImGui::BeginCombo(label, preview))
        return picked;
    std::string text;
    for (const PresetGroup& group : kPresetGroups) {
        ImGui::SeparatorText(group.name);
        for (std::int32_t i = group.first; i < group.first + group.count; ++i) {
            const ResolutionPreset& preset = kPresets[static_cast<std::size_t>(i)];
            text = std::string("[") + preset_tag(preset.form_factor) + "] " + preset.label;
            const bool selected = i == index;
            if (ImGui::Selectable(text.c_str(), selected))
                picked = i;
            if (selected)
                ImGui::SetItemDefaultFocus();
        }
    }
    if (ImGui::Selectable(custom_label, index == -1))
        index = -1;
    ImGui::EndCombo();
    if (picked >= 0)
        index = picked;
    return picked;
}

// After an apply, match or reset of the render target.
void render_applied(BrindleContext& context, VideoWindowFields& fields, std::int32_t width,
                    std::int32_t height)
{
    if (context.create_render_target(width, height)) {
        const WindowSides made = unpack_size(context.render_size());
        fields.render_width = made.width;
        fields.render_height = made.height;
    }
    follow_form_factor(fields.render_width, fields.render_height);
    fields.render_preset = match_resolution_preset(fields.render_width, fields.render_height);
}

void window_applied(BrindleContext& context, VideoWindowFields& fields, std::int32_t width,
                    std::int32_t height)
{
    context.set_window_size(std::max(width, kMinVideoSide), std::max(height, kMinVideoSide));
    const WindowSides made = unpack_size(context.window_size());
    fields.window_width = made.width;
    fields.window_height = made.height;
    follow_form_factor(fields.window_width, fields.window_height);
    fields.window_preset = match_resolution_preset(fields.window_width, fields.window_height);
}

void video_render_section(BrindleContext& context, VideoWindowFields& fields, WindowSides window)
{
    ImGui::Separator();
    ImGui::TextUnformatted("Render Resolution");
    ImGui::InputInt("Render Width", &fields.render_width, 1, 100);
    ImGui::InputInt("Render Height", &fields.render_height, 1, 100);
    if (ImGui::Button("Apply Render Resolution"))
        render_applied(context, fields, fields.render_width, fields.render_height);
    ImGui::SameLine();
    if (ImGui::Button("Match Window Size##render")) {
        fields.render_width = window.width;
        fields.render_height = window.height;
        render_applied(context, fields, fields.render_width, fields.render_height);
    }
    ImGui::SameLine();
    if (ImGui::Button("Reset Render##render")) {
        fields.render_width = kResetWidth;
        fields.render_height = kResetHeight;
        render_applied(context, fields, kResetWidth, kResetHeight);
    }
    const std::int32_t picked = preset_combo("Render Preset", "Custom", fields.render_preset);
    if (picked >= 0) {
        const ResolutionPreset& preset = kPresets[static_cast<std::size_t>(picked)];
        if (context.create_render_target(preset.width, preset.height)) {
            const WindowSides made = unpack_size(context.render_size());
            fields.render_width = made.width;
            fields.render_height = made.height;
        } else {
            fields.render_width = preset.width;
            fields.render_height = preset.height;
        }
        set_active_form_factor(preset.form_factor);
    }
}

void video_window_section(BrindleContext& context, VideoWindowFields& fields, WindowSides render)
{
    ImGui::Separator();
    ImGui::TextUnformatted("Window");
    ImGui::InputInt("Window Width", &fields.window_width, 1, 100);
    ImGui::InputInt("Window Height", &fields.window_height, 1, 100);
    if (ImGui::Button("Apply Window Size"))
        window_applied(context, fields, fields.window_width, fields.window_height);
    ImGui::SameLine();
    if (ImGui::Button("Match Render Size##window")) {
        fields.window_width = render.width;
        fields.window_height = render.height;
        window_applied(context, fields, fields.window_width, fields.window_height);
    }
    const std::int32_t picked = preset_combo("Window Preset", "Custom##window", fields.window_preset);
    if (picked >= 0) {
        const ResolutionPreset& preset = kPresets[static_cast<std::size_t>(picked)];
        context.set_window_size(preset.width, preset.height);
        const WindowSides made = unpack_size(context.window_size());
        fields.window_width = made.width;
        fields.window_height = made.height;
        set_active_form_factor(preset.form_factor);
    }
}

void video_modes_section(BrindleContext& context, VideoState& video)
{
    int form_factor = active_form_factor();
    if (ImGui::Combo("Layout Form Factor", &form_factor,
                     "Desktop / TV\0Tablet / Handheld\0Phone / Portrait\0"))
        set_active_form_factor(std::clamp(form_factor, kFormFactorDesktop, kFormFactorPhone));
    int window_mode = video.window_mode;
    if (ImGui::Combo("Window Mode", &window_mode, "Windowed\0Borderless\0Fullscreen\0"))
        context.set_window_mode(window_mode);
    int scale_mode = video.scale_mode;
    if (ImGui::Combo("Render Scale", &scale_mode, "Fit (letterbox)\0Stretch\0"))
        context.set_scale_mode(scale_mode);
    int sample_mode = video.sample_mode;
    if (ImGui::Combo("Render Sampling", &sample_mode, "Nearest (pixel)\0Linear (smooth)\0"))
        context.set_sample_mode(sample_mode);
}

void video_preview_section(VideoState& video)
{
    ImGui::Separator();
    ImGui::TextUnformatted("Preview adjustments (debug)");
    ImGui::SliderFloat("Zoom", &video.preview_zoom, kZoomMin, kZoomMax, "%.2fx");
    float pan[2] = {video.preview_pan_x, video.preview_pan_y};
    if (ImGui::DragFloat2("Pan (pixels)", pan, kPanSpeed, -kPanLimit, kPanLimit, "%.3f")) {
        video.preview_pan_x = pan[0];
        video.preview_pan_y = pan[1];
    }
    float insets[4] = {video.safe_area_left, video.safe_area_right, video.safe_area_top,
                       video.safe_area_bottom};
    if (ImGui::SliderFloat4("Safe area (pct of window)", insets, 0.0f, kSafeAreaMax, "%.3f")) {
        video.safe_area_left = insets[0];
        video.safe_area_right = insets[1];
        video.safe_area_top = insets[2];
        video.safe_area_bottom = insets[3];
    }
    if (ImGui::Button("Reset Preview Adjustments")) {
        video.preview_zoom = 1.0f;
        video.preview_pan_x = 0.0f;
        video.preview_pan_y = 0.0f;
        video.safe_area_left = 0.0f;
        video.safe_area_right = 0.0f;
        video.safe_area_top = 0.0f;
        video.safe_area_bottom = 0.0f;
    }
}

bool layouts_before(const UiLayout* a, const UiLayout* b)
{
    if (a->label != b->label)
        return a->label < b->label;
    if (a->id != b->id)
        return a->id < b->id;
    // In 64 bits: two sides of 50,000 pixels overflow 32.
    return static_cast<std::int64_t>(a->width) * a->height < static_cast<std::int64_t>(b->width) * b->height;
}

// An ImGui id under the current id stack, kept while the stack's top stays the same.
struct CachedId {
    bool known = false;
    ImGuiID seed = 0;
    ImGuiID id = 0;
};

ImGuiID cached_id(CachedId& cache, const char* text)
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiID seed = g.CurrentWindow->IDStack.back();
    // The id stack tool hears of an id only while it is being computed.
    if (!cache.known || cache.seed != seed || g.DebugHookIdInfo == cache.id) {
        cache.id = ImGui::GetID(text);
        cache.seed = seed;
        cache.known = true;
    }
    return cache.id;
}

ImGuiID cached_id(CachedId& cache, const void* address)
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiID seed = g.CurrentWindow->IDStack.back();
    if (!cache.known || cache.seed != seed || g.DebugHookIdInfo == cache.id) {
        cache.id = ImGui::GetID(address);
        cache.seed = seed;
        cache.known = true;
    }
    return cache.id;
}

// A text's size as ImGui::CalcTextSize gives it, once measured.
struct TextMeasure {
    bool known = false;
    ImVec2 size;
};

// The font the measures were taken in: its size, and the advance of every character the
// measured texts hold. ImGui measures a text by adding up those advances, so while they
// all read the same a kept measure is the one ImGui would take again, and taking it again
// would load no glyph.
struct MeasureFont {
    float size = 0.0f;
    float baked_size = 0.0f;
    std::vector<std::pair<unsigned int, float>> advances;
};

ImFontBaked* current_baked_font()
{
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    return g.Font->GetFontBaked(g.FontSize);
}

float baked_advance(const ImFontBaked& baked, unsigned int c)
{
    return c < static_cast<unsigned int>(baked.IndexAdvanceX.Size) ? baked.IndexAdvanceX.Data[c] : -1.0f;
}

bool measure_font_current(const MeasureFont& font)
{
    const ImFontBaked& baked = *current_baked_font();
    if (font.size != ImGui::GetCurrentContext()->FontSize || font.baked_size != baked.Size)
        return false;
    for (const auto& [c, advance] : font.advances)
        if (baked_advance(baked, c) != advance)
            return false;
    return true;
}

// The advances of a measured text's characters, decoded as ImGui decodes them; false when
// one is not loaded, so that the text is measured each time.
bool record_advances(MeasureFont& font, const std::string& text)
{
    const ImFontBaked& baked = *current_baked_font();
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = static_cast<unsigned char>(*at);
        if (c < 0x80)
            ++at;
        else
            at += ImTextCharFromUtf8(&c, at, end);
        if (c == '\n' || c == '\r')
            continue;
        const float advance = baked_advance(baked, c);
        if (!(advance >= 0.0f))
            return false;
        const auto known = std::find_if(font.advances.begin(), font.advances.end(),
                                        [c](const auto& entry) { return entry.first == c; });
        if (known == font.advances.end())
            font.advances.emplace_back(c, advance);
    }
    return true;
}

ImVec2 measured(MeasureFont& font, TextMeasure& measure, const std::string& text)
{
    if (measure.known)
        return measure.size;
    const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false);
    if (record_advances(font, text))
        measure = {true, size};
    return size;
}

// What the tree shows of one layout, as it read when the tree was built.
struct LayoutsTreeSource {
    const UiLayout* layout = nullptr;
    std::string label;
    std::int32_t id = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t objects = 0;
};

// A size node and the text above its table.
struct LayoutsTreeLeaf {
    const UiLayout* layout = nullptr;
    std::string text;
    std::string objects_text;
    CachedId id;
    TextMeasure measure;
    TextMeasure objects_measure;
};

// A node of one label and id.
struct LayoutsTreeRun {
    std::string id_text;
    std::string text;
    std::size_t first = 0;
    std::size_t end = 0;
    CachedId id;
    TextMeasure measure;
};

// The UI Layouts tree sorted and its texts built, kept between frames while every layout
// reads as it did: sorting and building them each frame cost more than the lines in view.
struct LayoutsTree {
    MeasureFont font;
    std::vector<LayoutsTreeSource> sources;
    std::vector<LayoutsTreeLeaf> leaves;
    std::vector<LayoutsTreeRun> runs;
};

bool layouts_tree_current(const LayoutsTree& tree, const std::vector<UiLayout>& layouts)
{
    if (tree.sources.size() != layouts.size())
        return false;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const LayoutsTreeSource& source = tree.sources[i];
        const UiLayout& layout = layouts[i];
        if (source.layout != &layout || source.id != layout.id || source.width != layout.width ||
            source.height != layout.height || source.objects != layout.objects.size() ||
            source.label != layout.label)
            return false;
    }
    return true;
}

// The font changed: every text is measured again, in the font as it is now.
void forget_measures(LayoutsTree& tree)
{
    for (LayoutsTreeRun& run : tree.runs)
        run.measure = {};
    for (LayoutsTreeLeaf& leaf : tree.leaves) {
        leaf.measure = {};
        leaf.objects_measure = {};
    }
    tree.font.advances.clear();
    tree.font.size = ImGui::GetCurrentContext()->FontSize;
    tree.font.baked_size = current_baked_font()->Size;
}

void build_layouts_tree(LayoutsTree& tree, const std::vector<UiLayout>& layouts)
{
    tree.sources.clear();
    tree.leaves.clear();
    tree.runs.clear();
    // Measures belong to the texts built here.
    tree.font = {};
    std::vector<const UiLayout*> sorted;
    sorted.reserve(layouts.size());
    for (const UiLayout& layout : layouts) {
        sorted.push_back(&layout);
        tree.sources.push_back(
            {&layout, layout.label, layout.id, layout.width, layout.height, layout.objects.size()});
    }
    std::stable_sort(sorted.begin(), sorted.end(), layouts_before);
    for (const UiLayout* layout : sorted) {
        LayoutsTreeLeaf& leaf = tree.leaves.emplace_back();
        leaf.layout = layout;
        append_decimal(leaf.text, layout->width);
        leaf.text += 'x';
        append_decimal(leaf.text, layout->height);
        leaf.objects_text = "Objects: ";
        append_decimal(leaf.objects_text, static_cast<std::int64_t>(layout->objects.size()));
    }
    for (std::size_t first = 0; first < sorted.size();) {
        const UiLayout& head = *sorted[first];
        std::size_t end = first + 1;
        while (end < sorted.size() && sorted[end]->label == head.label && sorted[end]->id == head.id)
            ++end;
        LayoutsTreeRun& run = tree.runs.emplace_back();
        // The label up to a zero byte, as "%s" would take it.
        run.id_text.assign(head.label.c_str());
        run.id_text += '_';
        append_decimal(run.id_text, head.id);
        run.text.assign(head.label.c_str());
        run.text += " (Layout ID ";
        append_decimal(run.text, head.id);
        run.text += ')';
        run.first = first;
        run.end = end;
        first = end;
    }
}

// A tree node of the UI Layouts tree, as ImGui::TreeNodeEx with no flags draws it. A line
// out of the window's view only takes the space and open state ImGui would give it: with
// every node open most of the tree is out of view, and ImGui would still measure and lay
// out each one in full. A line in use, or one that keyboard navigation, the log or the
// style's tree lines may reach, is left to ImGui.
bool layouts_tree_node(ImGuiID id, const std::string& text, MeasureFont& font, TextMeasure& measure)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiWindow* window = g.CurrentWindow;
    const ImGuiStyle& style = g.Style;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool navigating = g.NavAnyRequest && g.NavWindow != nullptr &&
                            g.NavWindow->RootWindowForNav == window->RootWindowForNav;
    const bool in_use =
        id == g.ActiveId || id == g.ActiveIdPreviousFrame || id == g.NavId || id == g.NavActivateId;
    const bool tree_lines = (style.TreeLinesFlags &
                             (ImGuiTreeNodeFlags_DrawLinesFull | ImGuiTreeNodeFlags_DrawLinesToNodes)) != 0;
    const float top = window->DC.CursorPos.y;
    const ImRect& view = window->ClipRect;
    if (window->SkipItems || g.LogEnabled || navigating || in_use || tree_lines ||
        (top < view.Max.y && top >= view.Min.y))
        return ImGui::TreeNodeBehavior(id, ImGuiTreeNodeFlags_None, begin, end);
    // ImGui's own measures for a node without frame.
    const ImVec2 label = measured(font, measure, text);
    const float padding_y = std::min(window->DC.CurrLineTextBaseOffset, style.FramePadding.y);
    const float height =
        std::max(std::min(window->DC.CurrLineSize.y, g.FontSize + style.FramePadding.y * 2.0f),
                 label.y + padding_y * 2.0f);
    if (top < view.Max.y && top + height > view.Min.y)
        return ImGui::TreeNodeBehavior(id, ImGuiTreeNodeFlags_None, begin, end);
    ImGui::ItemSize(ImVec2(g.FontSize + label.x + style.FramePadding.x * 2.0f, height), padding_y);
    window->DC.NavLayersActiveMaskNext |= 1 << window->DC.NavLayerCurrent;
    const bool open = ImGui::TreeNodeUpdateNextOpen(id, ImGuiTreeNodeFlags_None);
    if (open)
        ImGui::TreePushOverrideID(id);
    return open;
}

void layout_object_row(const UiLayoutObject& object)
{
    // Written in place for each cell: the rows in view are rebuilt every frame.
    char cell[2 * kDebugNumberRoom + 1];
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    ImGui::TextUnformatted(cell, write_decimal(cell, object.id));
    ImGui::TableSetColumnIndex(1);
    ImGui::TextUnformatted(object.label.c_str(), object.label.c_str() + object.label.size());
    ImGui::TableSetColumnIndex(2);
    ImGui::TextUnformatted(cell, write_fixed3(cell, object.x));
    ImGui::TableSetColumnIndex(3);
    ImGui::TextUnformatted(cell, write_fixed3(cell, object.y));
    ImGui::TableSetColumnIndex(4);
    char* end = write_fixed3(cell, object.w);
    *end++ = 'x';
    ImGui::TextUnformatted(cell, write_fixed3(end, object.h));
}

// A line of text as ImGui::TextUnformatted lays it out; one out of the window's view only
// takes its space, measured as layouts_tree_node measures, and is the last item as
// ImGui's clipped text would be.
void layouts_tree_text(const std::string& text, MeasureFont& font, TextMeasure& measure)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiWindow* window = g.CurrentWindow;
    if (!window->SkipItems && !g.LogEnabled && !g.ItemUnclipByLog && window->DC.TextWrapPos < 0.0f &&
        text.size() <= kShortText) {
        const ImVec2 size = measured(font, measure, text);
        const ImVec2 place(window->DC.CursorPos.x,
                           window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
        const ImRect bounds(place, ImVec2(place.x + size.x, place.y + size.y));
        if (!bounds.Overlaps(window->ClipRect)) {
            ImGui::ItemSize(size, 0.0f);
            ImGui::ItemAdd(bounds, 0);
            return;
        }
    }
    debug_line_text(text);
}

void layout_objects_table(LayoutsTreeLeaf& leaf, MeasureFont& font)
{
    const UiLayout& layout = *leaf.layout;
    layouts_tree_text(leaf.objects_text, font, leaf.objects_measure);
    constexpr ImGuiTableFlags flags =
        ImGuiTableFlags_Resizable | ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY;
    // A table out of the window's view keeps its place without being built: with every
    // node open most of them are, and each is a scrolling child of its own.
    const ImVec2 table_size(ImGui::GetContentRegionAvail().x, kObjectTableHeight);
    if (!ImGui::IsRectVisible(table_size)) {
        ImGui::Dummy(table_size);
        return;
    }
    if (!ImGui::BeginTable("obj_table", 5, flags, ImVec2(0.0f, kObjectTableHeight)))
        return;
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("ID");
    ImGui::TableSetupColumn("Label");
    ImGui::TableSetupColumn("X");
    ImGui::TableSetupColumn("Y");
    ImGui::TableSetupColumn("Size");
    ImGui::TableHeadersRow();
    // Only the rows in the table's view are submitted: a layout may have hundreds.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(layout.objects.size()));
    while (clipper.Step())
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row)
            layout_object_row(layout.objects[static_cast<std::size_t>(row)]);
    ImGui::EndTable();
}
} // namespace

const std::array<ResolutionPreset, kResolutionPresetCount>& debug_resolution_presets()
{
    return kPresets;
}

const std::array<PresetGroup, kPresetGroupCount>& debug_preset_groups()
{
    return kPresetGroups;
}

std::int32_t match_resolution_preset(std::int32_t width, std::int32_t height)
{
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        if (kPresets[i].width == width && kPresets[i].height == height)
            return static_cast<std::int32_t>(i);
    return -1;
}

void follow_form_factor(std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    const std::int32_t current = active_form_factor();
    if (width < height) {
        if (current != kFormFactorPhone)
            set_active_form_factor(kFormFactorPhone);
    } else if (current == kFormFactorPhone) {
        set_active_form_factor(width <= kWideTabletLimit ? kFormFactorTablet : kFormFactorDesktop);
    }
}

VideoWindowFields& video_window_fields()
{
    static VideoWindowFields fields;
    return fields;
}

void debug_ui_layouts_window(BrindleContext& context, bool* visible)
{
    if (visible == nullptr || !*visible)
        return;
    if (!ImGui::Begin("Debug: UI Layouts", visible)) {
        ImGui::End();
        return;
    }
    if (context.ui_layouts.empty()) {
        ImGui::TextUnformatted("No layouts loaded.");
        ImGui::End();
        return;
    }
    static LayoutsTree tree;
    if (!layouts_tree_current(tree, context.ui_layouts))
        build_layouts_tree(tree, context.ui_layouts);
    if (!measure_font_current(tree.font))
        forget_measures(tree);
    for (LayoutsTreeRun& run : tree.runs) {
        if (!layouts_tree_node(cached_id(run.id, run.id_text.c_str()), run.text, tree.font, run.measure))
            continue;
        for (std::size_t i = run.first; i < run.end; ++i) {
            LayoutsTreeLeaf& leaf = tree.leaves[i];
            if (layouts_tree_node(cached_id(leaf.id, leaf.layout), leaf.text, tree.font, leaf.measure)) {
                layout_objects_table(leaf, tree.font);
                ImGui::TreePop();
            }
        }
        ImGui::TreePop();
    }
    ImGui::End();
}

void debug_video_window(BrindleContext& context, bool* visible)
{
    if (visible == nullptr || !*visible)
        return;
    if (!ImGui::Begin("Debug: Video & Resolution", visible)) {
        ImGui::End();
        return;
    }
    VideoState* video = context.video();
    if (video == nullptr || video->renderer == nullptr) {
        ImGui::TextUnformatted("Graphics subsystem unavailable.");
        ImGui::End();
        return;
    }
    const WindowSides window = unpack_size(context.window_size());
    const WindowSides render = unpack_size(context.render_size());
    std::string line = "Window: ";
    append_decimal(line, window.width);
    line += " x ";
    append_decimal(line, window.height);
    debug_line_text(line);
    line.clear();
    line += "Render: ";
    append_decimal(line, render.width);
    line += " x ";
    append_decimal(line, render.height);
    debug_line_text(line);
    VideoWindowFields& fields = video_window_fields();
    if (!fields.seeded) {
        fields.render_width = render.width;
        fields.render_height = render.height;
        fields.window_width = window.width;
        fields.window_height = window.height;
        fields.seeded = true;
    }
    video_render_section(context, fields, window);
    video_window_section(context, fields, render);
    video_modes_section(context, *video);
    video_preview_section(*video);
    ImGui::End();
}

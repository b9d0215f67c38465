#include "brindle/layouts/framework_layouts.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>

#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/layouts/ui_layout_edits.h"
#include "brindle/layouts/ui_layouts_file.h"
#include "brindle/layouts/unused_id_pick.h"
#include "sexp/sexp_file.h"

namespace {

// Relaxed atomic rather than a plain int: the debug window may set it from its thread.
std::atomic<std::int32_t> g_active_form_factor{static_cast<std::int32_t>(UiFormFactor::Desktop)};

// Widths come unchecked from the file: the differences are taken in 64 bits so that
// none overflows, then in float32 as the scores are.
float framework_layouts_score(std::int32_t W, std::int32_t H, const UiLayout& layout)
{
    const float dx = static_cast<float>(static_cast<std::int64_t>(W) - layout.width);
    const float dy = static_cast<float>(static_cast<std::int64_t>(H) - layout.height);
    return layout_variant_score(static_cast<float>(W) / static_cast<float>(H),
                                static_cast<float>(layout.width) / static_cast<float>(layout.height), dx, dy);
}

} // namespace

bool reload_ui_layouts(BrindleContext& context)
{
    context.ui_layouts = load_ui_layout_list();
    return true;
}

UiLayout* resolve_ui_layout(BrindleContext& context, std::int32_t id, std::int32_t width, std::int32_t height)
{
    std::vector<UiLayout*> candidates;
    for (UiLayout& layout : context.ui_layouts)
        if (layout.id == id)
            candidates.push_back(&layout);
    if (candidates.empty())
        return nullptr;
    if (candidates.size() == 1)
        return candidates.front();

    const std::int32_t wanted = active_form_factor();
    const auto pass = [&](bool any_form_factor) -> UiLayout* {
        UiLayout* best = nullptr;
        float best_score = std::numeric_limits<float>::max();
        for (UiLayout* layout : candidates) {
            if (!any_form_factor && static_cast<std::int32_t>(layout->form_factor) != wanted)
                continue;
            const float score = framework_layouts_score(width, height, *layout);
            // A NaN compares false; an infinite score is never below the largest float.
            if (score < best_score) {
                best = layout;
                best_score = score;
            }
        }
        return best;
    };
    UiLayout* chosen = pass(false);
    if (chosen == nullptr)
        chosen = pass(true);
    if (chosen != nullptr)
        context.layout_editor.note_active_layout(chosen->id, chosen->width, chosen->height);
    return chosen;
}

void layout_put_object(UiLayout& layout, std::int32_t id, std::string_view label, float x, float y, float w,
                       float h)
{
    layout_upsert_object(layout, UiLayoutObject{id, std::string(label), x, y, w, h});
}

UiLayout make_ui_layout(std::int32_t id, std::string_view label, std::int32_t width, std::int32_t height)
{
    UiLayout layout;
    layout.id = id;
    layout.label = std::string(label);
    layout.width = width;
    layout.height = height;
    return layout;
}

std::filesystem::path ui_layouts_path()
{
    return data_path("ui_layouts/layouts.lisp");
}

std::vector<UiLayout> load_ui_layout_list()
{
    UiLayoutsLoadResult result = load_ui_layouts_file(ui_layouts_path().string());
    if (!result.ok)
        return {};
    return std::move(result.layouts);
}

bool save_ui_layout(const UiLayout& layout)
{
    if (layout.id < 1 || layout.label.empty())
        return false;
    const std::string path = ui_layouts_path().string();
    // The file itself, not the list in memory; one that is there but does not read as
    // valid is left alone, since rewriting it would keep only this layout.
    std::vector<UiLayout> layouts;
    std::string text;
    std::string error;
    switch (bsexp::read_text_file(path, bsexp::kSettingsFileBytesMax, text, error)) {
    case bsexp::TextFileRead::missing:
        break;
    case bsexp::TextFileRead::unreadable:
        return false;
    case bsexp::TextFileRead::read: {
        UiLayoutsLoadResult result = read_ui_layouts(text);
        if (!result.ok)
            return false;
        layouts = std::move(result.layouts);
        break;
    }
    }

    UiLayout* found =
        find_layout_variant(layouts, layout.id, layout.width, layout.height, layout.form_factor);
    if (found != nullptr)
        *found = layout;
    else
        layouts.push_back(layout);
    return save_ui_layouts_file(path, layouts);
}

std::int32_t unique_layout_id(const IdDraw& draw)
{
    std::unordered_set<std::int32_t> used;
    for (const UiLayout& layout : load_ui_layout_list())
        used.insert(layout.id);
    return pick_unused_id(used, kLayoutIdMin, kLayoutIdMax, draw);
}

std::int32_t unique_layout_id()
{
    thread_local std::mt19937 generator{std::random_device("default")()};
    return unique_layout_id([](std::int32_t lo, std::int32_t hi) { return draw_from(generator, lo, hi); });
}

std::int32_t new_object_id(const IdDraw& draw)
{
    return draw(kObjectIdMin, kObjectIdMax);
}

std::int32_t new_object_id()
{
    thread_local std::mt19937 generator{std::random_device("default")()};
    return new_object_id([](std::int32_t lo, std::int32_t hi) { return draw_from(generator, lo, hi); });
}

void set_active_form_factor(std::int32_t form_factor)
{
    g_active_form_factor.store(form_factor, std::memory_order_relaxed);
}

std::int32_t active_form_factor()
{
    return g_active_form_factor.load(std::memory_order_relaxed);
}

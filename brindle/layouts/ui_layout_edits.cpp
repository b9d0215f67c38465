#include "brindle/layouts/ui_layout_edits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>

#include "brindle/layouts/unused_id_pick.h"

namespace {

template <class Layout>
auto* layout_edits_find_by_id(Layout& layout, std::int32_t id)
{
    for (auto& object : layout.objects)
        if (object.id == id)
            return &object;
    return static_cast<decltype(&layout.objects.front())>(nullptr);
}

template <class Layout>
auto* layout_edits_find_by_label(Layout& layout, std::string_view label)
{
    for (auto& object : layout.objects)
        if (object.label == label)
            return &object;
    return static_cast<decltype(&layout.objects.front())>(nullptr);
}

template <class Layouts>
auto* layout_edits_find_variant(Layouts& layouts, std::int32_t id, std::int32_t width, std::int32_t height,
                                UiFormFactor form_factor)
{
    for (auto& layout : layouts)
        if (layout.id == id && layout.width == width && layout.height == height &&
            layout.form_factor == form_factor)
            return &layout;
    return static_cast<decltype(&layouts.front())>(nullptr);
}

bool layout_edits_same_key(const UiLayout& a, const UiLayout& b)
{
    return a.id == b.id && a.width == b.width && a.height == b.height && a.form_factor == b.form_factor;
}

float layout_edits_window_score(std::int32_t W, std::int32_t H, std::int32_t w, std::int32_t h)
{
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return std::numeric_limits<float>::max();
    // All four positive: the differences fit in int32.
    return layout_variant_score(static_cast<float>(W) / static_cast<float>(H),
                                static_cast<float>(w) / static_cast<float>(h), static_cast<float>(W - w),
                                static_cast<float>(H - h));
}

} // namespace

UiLayoutObject* layout_find_object(UiLayout& layout, std::int32_t id)
{
    return layout_edits_find_by_id(layout, id);
}

const UiLayoutObject* layout_find_object(const UiLayout& layout, std::int32_t id)
{
    return layout_edits_find_by_id(layout, id);
}

UiLayoutObject* layout_find_object_by_label(UiLayout& layout, std::string_view label)
{
    return layout_edits_find_by_label(layout, label);
}

const UiLayoutObject* layout_find_object_by_label(const UiLayout& layout, std::string_view label)
{
    return layout_edits_find_by_label(layout, label);
}

bool layout_remove_objects_by_id(UiLayout& layout, std::int32_t id)
{
    return std::erase_if(layout.objects, [id](const UiLayoutObject& object) { return object.id == id; }) > 0;
}

bool layout_remove_objects_by_label(UiLayout& layout, std::string_view label)
{
    return std::erase_if(layout.objects,
                         [label](const UiLayoutObject& object) { return object.label == label; }) > 0;
}

void layout_upsert_object(UiLayout& layout, const UiLayoutObject& object)
{
    UiLayoutObject* found = layout_find_object(layout, object.id);
    if (found == nullptr) {
        layout.objects.push_back(object);
        return;
    }
    found->label = object.label;
    found->x = object.x;
    found->y = object.y;
    found->w = object.w;
    found->h = object.h;
}

std::int32_t pick_unique_object_id(const UiLayout& layout, const IdDraw& draw)
{
    std::unordered_set<std::int32_t> used;
    for (const UiLayoutObject& object : layout.objects)
        used.insert(object.id);
    return pick_unused_id(used, kObjectIdMin, kObjectIdMax, draw);
}

std::int32_t pick_unique_object_id(const UiLayout& layout)
{
    thread_local std::mt19937 generator{std::random_device("default")()};
    return pick_unique_object_id(
        layout, [](std::int32_t lo, std::int32_t hi) { return draw_from(generator, lo, hi); });
}

UiLayout* find_layout_variant(std::vector<UiLayout>& layouts, std::int32_t id, std::int32_t width,
                              std::int32_t height, UiFormFactor form_factor)
{
    return layout_edits_find_variant(layouts, id, width, height, form_factor);
}

const UiLayout* find_layout_variant(const std::vector<UiLayout>& layouts, std::int32_t id, std::int32_t width,
                                    std::int32_t height, UiFormFactor form_factor)
{
    return layout_edits_find_variant(layouts, id, width, height, form_factor);
}

const UiLayout* best_layout_variant(const std::vector<UiLayout>& layouts, std::int32_t id, std::int32_t width,
                                    std::int32_t height, UiFormFactor form_factor)
{
    const auto pass = [&](bool any_form_factor) -> const UiLayout* {
        const UiLayout* best = nullptr;
        float best_score = std::numeric_limits<float>::max();
        for (const UiLayout& layout : layouts) {
            if (layout.id != id || (!any_form_factor && layout.form_factor != form_factor))
                continue;
            const float score = layout_edits_window_score(width, height, layout.width, layout.height);
            if (score < best_score) {
                best = &layout;
                best_score = score;
            }
        }
        return best;
    };
    const UiLayout* best = pass(false);
    if (best == nullptr && width > 0 && height > 0)
        best = pass(true);
    return best;
}

void upsert_layout_variant(std::vector<UiLayout>& layouts, const UiLayout& layout)
{
    bool stored = false;
    for (auto it = layouts.begin(); it != layouts.end();) {
        if (!layout_edits_same_key(*it, layout)) {
            ++it;
        } else if (!stored) {
            *it = layout;
            stored = true;
            ++it;
        } else {
            it = layouts.erase(it);
        }
    }
    if (!stored)
        layouts.push_back(layout);
}

std::int32_t pick_unique_layout_id(const std::vector<UiLayout>& layouts, const IdDraw& draw)
{
    std::unordered_set<std::int32_t> used;
    for (const UiLayout& layout : layouts)
        used.insert(layout.id);
    return pick_unused_id(used, kLayoutIdMin, kLayoutIdMax, draw);
}

std::int32_t pick_unique_layout_id(const std::vector<UiLayout>& layouts)
{
    thread_local std::mt19937 generator{std::random_device("default")()};
    return pick_unique_layout_id(
        layouts, [](std::int32_t lo, std::int32_t hi) { return draw_from(generator, lo, hi); });
}

UiLayoutRect layout_rect_transform(float frame_x, float frame_y, float frame_w, float frame_h, float x,
                                   float y, float w, float h)
{
    return UiLayoutRect{frame_x + x * frame_w, frame_y + y * frame_h, frame_w * w, frame_h * h};
}

bool layout_rects_overlap(const UiLayoutRect& a, const UiLayoutRect& b)
{
    return b.x + b.w > a.x && a.x + a.w > b.x && b.y + b.h > a.y && a.y + a.h > b.y;
}

UiLayoutRect layout_rect_intersection(const UiLayoutRect& a, const UiLayoutRect& b)
{
    // std::max and std::min would let a NaN of one side through as the other's edge.
    for (const float v : {a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h})
        if (std::isnan(v))
            return {};
    const float left = std::max(a.x, b.x);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float top = std::max(a.y, b.y);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    if (!(left < right) || !(top < bottom))
        return {};
    return UiLayoutRect{left, top, right - left, bottom - top};
}

float layout_variant_score(float window_aspect, float variant_aspect, float dx, float dy)
{
    return std::fabs(window_aspect - variant_aspect) * 1000.0f + std::sqrt(dx * dx + dy * dy);
}

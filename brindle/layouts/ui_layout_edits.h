#pragma once

// Operations on the in-memory layouts model: objects of one layout, variants in a
// list, fresh ids and the rectangle helpers that place objects on screen.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindle/core/ui_form_factor.h"
#include "brindle/core/ui_layout_object.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/ui_layout_variant.h"
#include "brindle/layouts/id_draw.h"

inline constexpr std::int32_t kObjectIdMin = 1;
inline constexpr std::int32_t kObjectIdMax = 99999999;
inline constexpr std::int32_t kLayoutIdMin = 10000000;
inline constexpr std::int32_t kLayoutIdMax = 99999999;

// The first object with that id or label (same bytes), or null.
UiLayoutObject* layout_find_object(UiLayout& layout, std::int32_t id);
const UiLayoutObject* layout_find_object(const UiLayout& layout, std::int32_t id);
UiLayoutObject* layout_find_object_by_label(UiLayout& layout, std::string_view label);
const UiLayoutObject* layout_find_object_by_label(const UiLayout& layout, std::string_view label);

// Erase every match, keeping the others in order; true when one was erased.
bool layout_remove_objects_by_id(UiLayout& layout, std::int32_t id);
bool layout_remove_objects_by_label(UiLayout& layout, std::string_view label);

// The first object with the id takes the label and rectangle; else the object is appended.
void layout_upsert_object(UiLayout& layout, const UiLayoutObject& object);

// An id in 1..99999999 that no object of the layout carries, as far as the draws go.
std::int32_t pick_unique_object_id(const UiLayout& layout);
std::int32_t pick_unique_object_id(const UiLayout& layout, const IdDraw& draw);

// The first variant with this key, or null.
UiLayout* find_layout_variant(std::vector<UiLayout>& layouts, std::int32_t id, std::int32_t width,
                              std::int32_t height, UiFormFactor form_factor);
const UiLayout* find_layout_variant(const std::vector<UiLayout>& layouts, std::int32_t id, std::int32_t width,
                                    std::int32_t height, UiFormFactor form_factor);

// The variant of layout id that suits a window of width x height best: the wanted form
// factor first, then any. Null when none has a positive size or the window has none.
const UiLayout* best_layout_variant(const std::vector<UiLayout>& layouts, std::int32_t id, std::int32_t width,
                                    std::int32_t height, UiFormFactor form_factor);

// After the call the list holds exactly one variant with the layout's key: a copy of
// it, in the place of the first one that had the key, else at the end.
void upsert_layout_variant(std::vector<UiLayout>& layouts, const UiLayout& layout);

// An eight-digit id that no variant of the list carries, as far as the draws go.
std::int32_t pick_unique_layout_id(const std::vector<UiLayout>& layouts);
std::int32_t pick_unique_layout_id(const std::vector<UiLayout>& layouts, const IdDraw& draw);

// The object's rectangle on screen within the frame.
UiLayoutRect layout_rect_transform(float frame_x, float frame_y, float frame_w, float frame_h, float x,
                                   float y, float w, float h);
// True when they share some area; touching edges or a NaN give false.
bool layout_rects_overlap(const UiLayoutRect& a, const UiLayoutRect& b);
// The common rectangle, all zero when there is none.
UiLayoutRect layout_rect_intersection(const UiLayoutRect& a, const UiLayoutRect& b);

// The variant score of a window against a resolution, in float32: the aspect
// difference times 1000 plus the pixel distance. dx and dy are the size differences.
float layout_variant_score(float window_aspect, float variant_aspect, float dx, float dy);

#pragma once

// The UI layouts on the framework object: the list read from the layouts file at
// start, the choice of a variant for a target size, the editor's save of one variant,
// the process-wide active form factor and the ids given to new layouts and objects.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "brindle/core/ui_layout_variant.h"
#include "brindle/layouts/id_draw.h"

struct BrindleContext;

// Replaces the context's list with the file's; never fails (a bad file gives an empty list).
bool reload_ui_layouts(BrindleContext& context);

// The variant of layout id for a target of width x height under the active form
// factor, or null. A single variant is returned whatever the size; a choice among
// several is noted in the layout runtime state.
UiLayout* resolve_ui_layout(BrindleContext& context, std::int32_t id, std::int32_t width,
                            std::int32_t height);

// Stores an object built from the arguments with layout_upsert_object.
void layout_put_object(UiLayout& layout, std::int32_t id, std::string_view label, float x, float y, float w,
                       float h);

// A Desktop variant without objects.
UiLayout make_ui_layout(std::int32_t id, std::string_view label, std::int32_t width, std::int32_t height);

// ui_layouts/layouts.lisp under the framework's data root.
std::filesystem::path ui_layouts_path();

// The file's layouts, or an empty list when it does not read as a valid file.
std::vector<UiLayout> load_ui_layout_list();

// Merges the variant into the file's list (the first record with its key, else a new
// one) and writes the file. False for an id below 1, an empty label, a file that exists
// but does not read as valid (so its other layouts are not lost), or a failed write.
bool save_ui_layout(const UiLayout& layout);

// An eight-digit layout id that no layout of the file uses, as far as the draws go.
std::int32_t unique_layout_id();
std::int32_t unique_layout_id(const IdDraw& draw);

// An object id in 1..99999999, untested against any layout.
std::int32_t new_object_id();
std::int32_t new_object_id(const IdDraw& draw);

// The form factor that resolve_ui_layout prefers; process-wide, saved nowhere.
void set_active_form_factor(std::int32_t form_factor);
std::int32_t active_form_factor();

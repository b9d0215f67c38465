/*
 * Loads the scene cameras and the battle camera's rails and zones from two entries of the core
 * pack. Small walkers visit forms, children and key values and pass each to a callback, so the
 * loaders only decide what to store. A form with a number out of range is skipped without an
 * error; a loader returns false only when an entry cannot be loaded. Targets are emptied first, so
 * old camera data does not mix with new.
 */
#include "tables/stage_camera_tables.h"

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"
#include "sexp/sexp_number_text.h"

using bsexp::SexpRef;

namespace {

// Starts with a space because it is appended directly to the loader's message.
constexpr std::string_view kScenesHint = " (run gs_extract --only scenes)";

template <typename Fn>
void for_each_child(SexpRef list, Fn&& fn)
{
    for (bsexp::SexpIter it = bsexp::sexp_children_begin(list), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        fn(bsexp::sexp_iter_deref(it));
    }
}

// Looks at top-level forms only, and passes over bare atoms and lists with another first word.
template <typename Fn>
void for_each_form(const bsexp::SexpDocument& doc, std::string_view head, Fn&& fn)
{
    const uint32_t count = bsexp::sexp_top_form_count(doc);
    for (uint32_t i = 0; i < count; ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), head)) {
            fn(form);
        }
    }
}

// The values of a (times ...) or (values ...) list: every element that is neither a
// list nor the list's own word.
template <typename Fn>
void for_each_key_value(SexpRef curve, std::string_view key, Fn&& fn)
{
    for_each_child(bsexp::sexp_find_list(curve, key), [&](SexpRef node) {
        if (bsexp::sexp_is_list(node) || bsexp::sexp_symbol_equals(node, key)) {
            return;
        }
        fn(node);
    });
}

void read_camera_curve(SexpRef node, SceneCameraCurve& curve)
{
    // Cleared first, so that a position without a curve form ends with present 0 and no keys.
    curve = SceneCameraCurve{};
    if (!bsexp::sexp_is_list(node) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(node), "curve")) {
        return;
    }
    curve.present = 1;
    // Child 0 is the word "curve" itself, so the kind is child 1.
    curve.kind = uint32_t(bsexp::sexp_node_int(bsexp::sexp_nth_child(node, 1)));
    for_each_key_value(node, "times", [&](SexpRef time) {
        // Keeps the low 16 bits and reads them as signed: 40000 is stored as -25536.
        curve.times.push_back(int16_t(uint16_t(uint32_t(bsexp::sexp_node_int(time)) & 0xffffu)));
    });
    for_each_key_value(node, "values", [&](SexpRef value) {
        curve.values.push_back(leading_float(bsexp::sexp_node_text(value)));
    });
}

// A camera number: an integer with its base from the prefix, low 32 bits; 0 when missing.
int32_t form_int(SexpRef node)
{
    return bsexp::sexp_node_int(node);
}

void read_rail_form(StageCameraTables& tables, SexpRef form)
{
    const int32_t rail = form_int(bsexp::sexp_nth_child(form, 1));
    if (rail < 0 || rail >= kCameraRailCount) {
        return;
    }
    std::vector<RailPoint>& points = tables.rails[size_t(rail)];
    // Points are appended, so a second form for the same rail extends it. The loader must have
    // cleared the rail beforehand.
    for_each_child(bsexp::sexp_find_list(form, "points"), [&](SexpRef point) {
        // The list's own word is also a child; this test skips it.
        if (!bsexp::sexp_is_list(point)) {
            return;
        }
        points.push_back(RailPoint{leading_float(bsexp::sexp_node_text(bsexp::sexp_nth_child(point, 0))),
                                   leading_float(bsexp::sexp_node_text(bsexp::sexp_nth_child(point, 1))),
                                   leading_float(bsexp::sexp_node_text(bsexp::sexp_nth_child(point, 2)))});
    });
    size_t zone = 0;
    for_each_child(bsexp::sexp_find_list(form, "zones"), [&](SexpRef range) {
        // Entries that are not lists use up no zone number, and zones after the fifth are dropped
        // to stay inside the fixed array.
        if (!bsexp::sexp_is_list(range) || zone >= size_t(kCameraZonesPerRail)) {
            return;
        }
        tables.zones[size_t(rail)][zone] =
            CameraZone{form_int(bsexp::sexp_nth_child(range, 0)), form_int(bsexp::sexp_nth_child(range, 1))};
        ++zone;
    });
}

} // namespace

bool load_scene_cameras(std::array<SceneCameraEntry, kSceneCameraCount>& scenes, const PackFile& core,
                        std::string& error)
{
    scenes = {};
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/scene_cameras.sexp", doc, error)) {
        error += kScenesHint;
        return false;
    }
    for_each_form(doc, "scene", [&](SexpRef form) {
        const int32_t number = form_int(bsexp::sexp_nth_child(form, 1));
        const SexpRef camera = bsexp::sexp_find_list(form, "camera");
        // Without a valid number and a camera list the scene's entry stays absent.
        if (number < 0 || number >= kSceneCameraCount || !bsexp::sexp_is_list(camera)) {
            return;
        }
        SceneCameraEntry& entry = scenes[size_t(number)];
        entry.present = 1;
        entry.relative = bsexp::sexp_int_by_key(form, "relative").value_or(0) != 0 ? 1 : 0;
        entry.duration = bsexp::sexp_int_by_key(camera, "duration").value_or(0);
        const SexpRef curves = bsexp::sexp_find_list(camera, "curves");
        for (uint32_t i = 0; i < uint32_t(kSceneCameraCurveCount); ++i) {
            // Child 0 is the word "curves", so curve i is child i + 1. Position alone says which
            // camera value a curve drives, so a missing one needs a placeholder in the list.
            read_camera_curve(bsexp::sexp_nth_child(curves, i + 1), entry.curves[i]);
        }
    });
    return true;
}

bool load_battle_camera_tables(StageCameraTables& tables, const PackFile& core, std::string& error)
{
    // Cleared before anything else, so that each early return leaves the tables marked as not
    // loaded.
    tables.loaded = false;
    for (auto& rail : tables.rails) {
        rail.clear();
    }
    tables.zones = {};
    if (!load_scene_cameras(tables.scenes, core, error)) {
        return false;
    }
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/camera_rails.sexp", doc, error)) {
        error += kScenesHint;
        return false;
    }
    for_each_form(doc, "rails", [&](SexpRef form) { read_rail_form(tables, form); });
    // Set only after both entries are in.
    tables.loaded = true;
    return true;
}

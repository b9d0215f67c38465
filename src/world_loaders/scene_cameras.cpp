#include "world_loaders/scene_cameras.h"

#include <cstdint>
#include <string_view>

#include "packs/pack_sexp_entry.h"
#include "tables/table_fields.h"
#include "tables/table_row_reader.h"
#include "world/fixed/fixed_point.h"

using bsexp::SexpRef;

namespace {

constexpr std::string_view kSceneCamerasTable = "tables/scene_cameras.sexp";

// The text of an atom; a list has none.
std::string_view scene_cameras_atom_text(SexpRef node)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node)) {
        return {};
    }
    return bsexp::sexp_node_text(node);
}

// Every element of the (key ...) list of a curve that is neither a list nor the key.
template <typename Fn>
void for_each_key_value(SexpRef curve, std::string_view key, Fn&& fn)
{
    const SexpRef list = bsexp::sexp_find_list(curve, key);
    const std::uint32_t n = bsexp::sexp_child_count(list);
    for (std::uint32_t i = 0; i < n; ++i) {
        const SexpRef node = bsexp::sexp_nth_child(list, i);
        if (bsexp::sexp_is_list(node) || bsexp::sexp_symbol_equals(node, key)) {
            continue;
        }
        fn(node);
    }
}

template <typename Value, typename Convert>
void read_camera_curve(SexpRef node, SceneCameraCurve<Value>& curve, Convert&& convert)
{
    curve = SceneCameraCurve<Value>{};
    if (!bsexp::sexp_is_list(node) || !bsexp::sexp_symbol_equals(bsexp::sexp_nth_child(node, 0), "curve")) {
        return;
    }
    curve.present = 1;
    curve.kind = static_cast<std::uint32_t>(bsexp::sexp_node_int(bsexp::sexp_nth_child(node, 1)));
    for_each_key_value(node, "times", [&](SexpRef time) {
        curve.times.push_back(static_cast<std::int16_t>(
            static_cast<std::uint16_t>(static_cast<std::uint32_t>(bsexp::sexp_node_int(time)) & 0xffffu)));
    });
    for_each_key_value(node, "values", [&](SexpRef value) {
        curve.values.push_back(convert(parse_table_float(scene_cameras_atom_text(value))));
    });
}

bool load_table(const PackFile& core, bsexp::SexpDocument& doc, std::string& error)
{
    if (!pack_load_sexp_entry(core, kSceneCamerasTable, doc, error)) {
        error += kScenesHint;
        return false;
    }
    return true;
}

// Calls fn(N, form) for each (scene N ...) form with N in 0..46; a missing N is 0.
template <typename Fn>
void for_each_scene(const bsexp::SexpDocument& doc, Fn&& fn)
{
    for_each_table_row(doc, "scene", [&](SexpRef form) {
        const std::int32_t n = bsexp::sexp_node_int(bsexp::sexp_nth_child(form, 1));
        if (n >= 0 && n < SceneRootTracks::kStates) {
            fn(static_cast<std::size_t>(n), form);
        }
    });
}

} // namespace

void read_scene_curve(SexpRef node, SceneCameraCurve<std::int32_t>& curve)
{
    read_camera_curve(node, curve, [](float v) { return fixed::table_number_to_fixed(v); });
}

bool load_scene_cameras(std::array<SceneCameraEntry, kSceneCameraCount>& scenes, const PackFile& core,
                        std::string& error)
{
    scenes = {};
    bsexp::SexpDocument doc;
    if (!load_table(core, doc, error)) {
        return false;
    }
    for_each_scene(doc, [&](std::size_t n, SexpRef form) {
        const SexpRef camera = bsexp::sexp_find_list(form, "camera");
        if (!bsexp::sexp_is_list(camera)) {
            return;
        }
        SceneCameraEntry& entry = scenes[n];
        entry.present = 1;
        entry.relative = bsexp::sexp_int_by_key(form, "relative").value_or(0) != 0 ? 1 : 0;
        entry.duration = bsexp::sexp_int_by_key(camera, "duration").value_or(0);
        const SexpRef curves = bsexp::sexp_find_list(camera, "curves");
        for (std::uint32_t i = 0; i < std::uint32_t{kSceneCameraCurveCount}; ++i) {
            read_camera_curve(bsexp::sexp_nth_child(curves, i + 1), entry.curves[i],
                              [](float v) { return v; });
        }
    });
    return true;
}

bool load_stage_scene_cameras(SceneRootTracks& tracks, const PackFile& core, std::string& error)
{
    tracks = SceneRootTracks{};
    bsexp::SexpDocument doc;
    if (!load_table(core, doc, error)) {
        return false;
    }
    for_each_scene(doc, [&](std::size_t n, SexpRef form) {
        const SexpRef camera = bsexp::sexp_find_list(form, "camera");
        if (bsexp::sexp_is_list(camera)) {
            tracks.durations[n] = bsexp::sexp_int_by_key(camera, "duration").value_or(0);
        }
        const SexpRef root = bsexp::sexp_find_list(form, "root");
        const SexpRef translate = bsexp::sexp_find_list(root, "translate");
        if (!bsexp::sexp_is_list(root) || !bsexp::sexp_is_list(translate)) {
            return;
        }
        SceneRootTracks::Scene& scene = tracks.scenes[n];
        for (std::uint32_t k = 0; k < 3; ++k) {
            read_scene_curve(bsexp::sexp_nth_child(translate, k + 1), scene.translate[k]);
        }
        const SexpRef rotate = bsexp::sexp_find_list(root, "rotate");
        if (bsexp::sexp_is_list(rotate)) {
            read_scene_curve(bsexp::sexp_nth_child(rotate, 2), scene.rotate);
            scene.has_rotate = 1;
        }
        scene.present = 1;
    });
    return true;
}

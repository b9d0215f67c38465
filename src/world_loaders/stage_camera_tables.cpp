/*
 * Builds the battle camera's record in two steps, the scene cameras first and then the rails.
 * Points and zones are emptied up front because read_rail_form appends points and leaves unlisted
 * zones as they are. The loaded flag drops before anything is read and rises only after both
 * steps, so check it before using the rest: a failure in the second step leaves the scenes already
 * filled.
 */
#include "world_loaders/stage_camera_tables.h"

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"
#include "sexp/sexp_number_text.h"
#include "tables/table_row_reader.h"
#include "world_loaders/scene_cameras.h"

using bsexp::SexpRef;

namespace {

template <typename Fn>
void for_each_child(SexpRef list, Fn&& fn)
{
    for (bsexp::SexpIter it = bsexp::sexp_children_begin(list), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        fn(bsexp::sexp_iter_deref(it));
    }
}

// A camera number: an integer with its base from the prefix, low 32 bits; 0 when missing.
int32_t form_int(SexpRef node)
{
    return bsexp::sexp_node_int(node);
}

void read_rail_form(StageCameraTables& tables, SexpRef form)
{
    const int32_t rail = form_int(bsexp::sexp_nth_child(form, 1));
    // The number indexes both arrays, so a form outside 0 to kCameraRailCount - 1 is ignored as a
    // whole.
    if (rail < 0 || rail >= kCameraRailCount) {
        return;
    }
    std::vector<RailPoint>& points = tables.rails[size_t(rail)];
    for_each_child(bsexp::sexp_find_list(form, "points"), [&](SexpRef point) {
        if (!bsexp::sexp_is_list(point)) {
            return;
        }
        points.push_back(RailPoint{leading_float(bsexp::sexp_node_text(bsexp::sexp_nth_child(point, 0))),
                                   leading_float(bsexp::sexp_node_text(bsexp::sexp_nth_child(point, 1))),
                                   leading_float(bsexp::sexp_node_text(bsexp::sexp_nth_child(point, 2)))});
    });
    size_t zone = 0;
    for_each_child(bsexp::sexp_find_list(form, "zones"), [&](SexpRef range) {
        // Non-list children take no slot, and a sixth range is dropped because a rail has five.
        // The first two elements of a range become the zone's two integers.
        if (!bsexp::sexp_is_list(range) || zone >= size_t(kCameraZonesPerRail)) {
            return;
        }
        tables.zones[size_t(rail)][zone] =
            CameraZone{form_int(bsexp::sexp_nth_child(range, 0)), form_int(bsexp::sexp_nth_child(range, 1))};
        ++zone;
    });
}

} // namespace

bool load_battle_camera_tables(StageCameraTables& tables, const PackFile& core, std::string& error)
{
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
    for_each_table_row(doc, "rails", [&](SexpRef form) { read_rail_form(tables, form); });
    tables.loaded = true;
    return true;
}

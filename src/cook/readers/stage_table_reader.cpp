/*
 * Fills a stage table from the scene file: each "stage" form updates the entry its selector names,
 * and each "lod-distances" form sets the two distances shared by the table. The file is parsed in
 * full before anything is written, so a read or parse failure leaves the table as it was. Within a
 * stage, single values are looked up by key, while entry points and objects are gathered by one
 * filtered walk that hands each matching list to a small converter.
 */
#include "cook/readers/stage_table_reader.h"

#include <optional>
#include <utility>

#include "cook/readers/cook_numbers.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpIter;
using bsexp::SexpRef;

namespace {

// Each child of the keyed list that is a list headed by word.
template <typename Visit>
void for_each_headed(SexpRef form, std::string_view key, std::string_view word, Visit visit)
{
    // Only the first list under the key is walked, in file order. Its own head word is no list and
    // so fails the test below, as do bare words and lists with another head.
    const SexpRef list = bsexp::sexp_find_list(form, key);
    for (SexpIter it = bsexp::sexp_children_begin(list), end = bsexp::sexp_iter_end(it);
         bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const SexpRef child = bsexp::sexp_iter_deref(it);
        if (bsexp::sexp_is_list(child) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(child), word)) {
            visit(child);
        }
    }
}

StageEntryPoint entry_point_of(SexpRef point)
{
    StageEntryPoint out{};
    // Index 0 is the head word, so the coordinates are children 1 to 3: (point 1 2 3 (yaw 0.5))
    // gives {1, 2, 3} and 0.5. The yaw list must come after the numbers, since placed earlier it
    // would take a coordinate's position.
    for (std::uint32_t i = 0; i < 3; ++i) {
        out.point[i] = cook_float(bsexp::sexp_nth_child(point, i + 1));
    }
    out.yaw = bsexp::sexp_float_by_key(point, "yaw").value_or(0.0f);
    return out;
}

StageObject object_of(SexpRef object)
{
    StageObject out;
    // Falling back to the member's current value keeps the defaults StageObject itself declares,
    // so they are not repeated here.
    out.model = bsexp::sexp_int_by_key(object, "model").value_or(out.model);
    out.layer = bsexp::sexp_int_by_key(object, "layer").value_or(out.layer);
    out.submit = bsexp::sexp_int_by_key(object, "submit").value_or(out.submit);
    out.animate = bsexp::sexp_int_by_key(object, "animate").value_or(out.animate);
    const SexpRef lods = bsexp::sexp_find_list(object, "lods");
    // All three slots are written even if the list is short or absent, so the array's initial
    // values never survive; the same goes for the five zones.
    for (std::uint32_t i = 0; i < 3; ++i) {
        out.lods[i] = cook_int(bsexp::sexp_nth_child(lods, i + 1));
    }
    const SexpRef zones = bsexp::sexp_find_list(object, "zones");
    for (std::uint32_t i = 0; i < 5; ++i) {
        out.zones[i] = cook_int(bsexp::sexp_nth_child(zones, i + 1));
    }
    return out;
}

void read_stage_form(SexpRef form, StageTable& table)
{
    const std::optional<std::int32_t> selector = bsexp::sexp_int_by_key(form, "selector");
    // The selector becomes an array index below, so a form whose selector is missing, negative or
    // not below the count is dropped whole before the table is touched.
    if (!selector || *selector < 0 || *selector >= static_cast<std::int32_t>(kStageSelectorCount)) {
        return;
    }
    StageEntry& stage = table.stages[static_cast<std::size_t>(*selector)];
    std::optional<std::string> name = bsexp::sexp_string_by_key(form, "name");
    // A second form for the same selector resets what it omits but adds to the lists: two points
    // and collision 7, followed by a form with one point and no collision, leave three points and
    // collision -1.
    stage.name = name ? std::move(*name) : std::string();
    stage.model_set = bsexp::sexp_int_by_key(form, "model-set").value_or(-1);
    stage.collision = bsexp::sexp_int_by_key(form, "collision").value_or(-1);
    for_each_headed(form, "entry-points", "point",
                    [&](SexpRef point) { stage.entry_points.push_back(entry_point_of(point)); });
    for_each_headed(form, "objects", "object",
                    [&](SexpRef object) { stage.objects.push_back(object_of(object)); });
}

} // namespace

bool read_stage_table(StageTable& table, const std::string& data_folder, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(data_folder + "/" + kStageSceneSource, doc, error)) {
        return false;
    }
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form)) {
            continue;
        }
        const SexpRef head = bsexp::sexp_first_child(form);
        // Without such a form mid and far keep the values the caller passed in. A form that lacks
        // one of them sets that one to its default, and the last form wins.
        if (bsexp::sexp_symbol_equals(head, "lod-distances")) {
            table.mid = bsexp::sexp_float_by_key(form, "mid").value_or(kStageDefaultMid);
            table.far = bsexp::sexp_float_by_key(form, "far").value_or(kStageDefaultFar);
        } else if (bsexp::sexp_symbol_equals(head, "stage")) {
            read_stage_form(form, table);
        }
    }
    return true;
}

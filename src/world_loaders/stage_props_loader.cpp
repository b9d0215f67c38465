/*
 * Fills the stage props tables from three pack tables, in a fixed order: props and routes,
 * tournament weights, then the day schedule. Each top-level form of the first table goes to
 * stage_props_read_form, which picks a reader by the head symbol. Routes are named by address in
 * the text but by index in memory, so references are parked in PendingRoutes and resolved once all
 * forms are read. Lists grow by appending and are not cleared here. At fight time,
 * pickup_weights_row_for_day uses the loaded schedule to pick a weights row.
 */
#include "world_loaders/stage_props_loader.h"

#include <map>

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp_values.h"
#include "tables/table_fields.h"
#include "tables/table_row_reader.h"
#include "world/fixed/fixed_point.h"

namespace {

using bsexp::SexpRef;

constexpr std::int64_t kRadiansToAngle = fixed::kRadiansToAngle16;
// The answer when the schedule doesn't decide the row: selectors 6 and 7, an empty schedule, or a
// column outside 0 to 3.
constexpr std::int32_t kNoScatterRow = 6;

SexpRef child(SexpRef node, std::uint32_t i)
{
    return bsexp::sexp_nth_child(node, i);
}

bool is_list(SexpRef node)
{
    return bsexp::sexp_node_valid(node) && bsexp::sexp_is_list(node);
}

std::string_view stage_props_atom_text(SexpRef node)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node)) {
        return {};
    }
    return bsexp::sexp_node_text(node);
}

std::int32_t text_int(SexpRef node)
{
    return parse_table_int(stage_props_atom_text(node));
}

// An address is only a key that ties a route to the forms naming it; nothing reads memory through
// it. The cast keeps the 32 bits, so both sides compare equal however the parser signs them.
std::uint32_t address(SexpRef node)
{
    return static_cast<std::uint32_t>(parse_table_int(stage_props_atom_text(node)));
}

std::int32_t fixed_of(SexpRef node)
{
    return parse_table_fixed(stage_props_atom_text(node));
}

std::int32_t key_int(SexpRef list, std::string_view key, std::int32_t fallback)
{
    return bsexp::sexp_int_by_key(list, key).value_or(fallback);
}

SexpRef list_of(SexpRef form, std::string_view key)
{
    return bsexp::sexp_find_list(form, key);
}

// Reads elements 1 to N, after the head or key. The array's size sets the count, so extra values
// in the list are ignored.
template <std::size_t N>
void read_ints(SexpRef list, std::int32_t (&out)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = text_int(child(list, static_cast<std::uint32_t>(i + 1)));
    }
}

// Visits the direct children whose head matches, in file order, starting at 1 to pass over the
// form's own head. It doesn't descend, so nested lists need a nested call, as with placements and
// prop.
template <typename Visit>
void for_each_headed(SexpRef form, std::string_view head, Visit&& visit)
{
    const std::uint32_t n = bsexp::sexp_child_count(form);
    for (std::uint32_t i = 1; i < n; ++i) {
        const SexpRef c = child(form, i);
        if (is_list(c) && bsexp::sexp_symbol_equals(child(c, 0), head)) {
            visit(c);
        }
    }
}

void read_float_triples(SexpRef form, StagePropTables::Point (&out)[4])
{
    for (std::uint32_t i = 0; i < 4; ++i) {
        // The form has a head but the triples don't: they start at element 1 of the form, and
        // their numbers at element 0.
        const SexpRef triple = child(form, i + 1);
        for (std::uint32_t k = 0; k < 3; ++k) {
            out[i][k] = parse_table_float(stage_props_atom_text(child(triple, k)));
        }
    }
}

void read_selector_props(SelectorProps& props, SexpRef form)
{
    for_each_headed(form, "placements", [&](SexpRef placements) {
        for_each_headed(placements, "prop", [&](SexpRef row) {
            PropPlacement p;
            // Absent model, alternate and gate values become -1, which keeps them apart from a
            // written 0; an absent shape becomes 0.
            p.model = key_int(row, "model", -1);
            p.alternate_model = key_int(row, "alt", -1);
            const SexpRef pos = list_of(row, "pos");
            const SexpRef rot = list_of(row, "rot");
            const SexpRef cell = list_of(row, "cell");
            for (std::uint32_t k = 0; k < 3; ++k) {
                p.position[k] = fixed_of(child(pos, k + 1));
                p.rotation[k] = radians_to_angle(stage_props_atom_text(child(rot, k + 1)));
                p.cell[k] = text_int(child(cell, k + 1));
            }
            p.shape = key_int(row, "shape", 0);
            p.gate = key_int(row, "gate", -1);
            props.placements.push_back(p);
        });
    });
    for_each_headed(form, "types", [&](SexpRef types) {
        const std::uint32_t n = bsexp::sexp_child_count(types);
        for (std::uint32_t i = 0; i < n; ++i) {
            const SexpRef c = child(types, i);
            // Skips the head by its text instead of its position, along with any nested list.
            if (!is_list(c) && !bsexp::sexp_symbol_equals(c, "types")) {
                props.types.push_back(text_int(c));
            }
        }
    });
    for_each_headed(form, "shapes", [&](SexpRef shapes) {
        for_each_headed(shapes, "shape", [&](SexpRef row) {
            PropShape shape;
            for (std::uint32_t t = 0; t < PropShape::kTriangles; ++t) {
                const SexpRef tri = child(row, t + 1);
                for (std::uint32_t j = 0; j < 9; ++j) {
                    // Nine flat numbers make three vertices of three coordinates: j = 5 goes to
                    // vertex 1, coordinate 2.
                    shape.triangles[t][j / 3][j % 3] = fixed_of(child(tri, j));
                }
            }
            props.shapes.push_back(shape);
        });
    });
}

// Route references gathered during the walk, kept until the addresses can be turned into indexes.
// A selector that gets no sky form keeps address 0, which is resolved like any other.
struct PendingRoutes {
    std::map<std::uint32_t, std::int32_t> by_address;
    std::vector<std::pair<std::int32_t, std::uint32_t>> choices; // row, address
    std::uint32_t sky[StagePropTables::kSelectors] = {};
};

void read_route(StagePropTables& tables, PendingRoutes& pending, SexpRef form)
{
    const std::uint32_t a = address(child(list_of(form, "address"), 1));
    // The current size is the index this route will have once it is pushed below, so nothing may
    // be added to routes in between. A repeated address points at the later route, though both
    // stay in the list.
    pending.by_address[a] = static_cast<std::int32_t>(tables.routes.size());
    StagePropTables::Route route;
    for_each_headed(form, "segment", [&](SexpRef row) {
        RouteSegment segment;
        for (std::uint32_t i = 0; i < 4; ++i) {
            const SexpRef point = child(row, i + 1);
            for (std::uint32_t k = 0; k < 3; ++k) {
                segment.points[i][k] = fixed_of(child(point, k));
            }
        }
        route.push_back(segment);
    });
    tables.routes.push_back(std::move(route));
}

void read_route_choice(StagePropTables& tables, PendingRoutes& pending, SexpRef form)
{
    const std::optional<std::int32_t> row = bsexp::sexp_int_by_key(form, "row");
    // The unsigned cast lets one comparison reject both ends: a row of -1 becomes 4294967295 and
    // fails the limit.
    if (!row || static_cast<std::uint32_t>(*row) >= StagePropTables::kRouteChoices) {
        return;
    }
    RouteChoice& choice = tables.route_choices[*row];
    choice.last_segment = key_int(form, "count", 0);
    choice.ingress = key_int(form, "ingress", 0);
    choice.release_start = key_int(form, "release-start", 0);
    choice.release_end = key_int(form, "release-end", 0);
    choice.height = fixed_of(child(list_of(form, "height"), 1));
    // Only the address is noted here, because the route it names may be declared further down the
    // table.
    pending.choices.emplace_back(*row, address(child(list_of(form, "route"), 1)));
}

// Sky forms carry no selector number; their order decides it. The first belongs to selector 0, the
// second to selector 1, and those past kSelectors are ignored.
void read_sky_routes(StagePropTables& tables, PendingRoutes& pending, SexpRef form)
{
    int k = 0;
    for_each_headed(form, "sky", [&](SexpRef sky) {
        if (k >= StagePropTables::kSelectors) {
            return;
        }
        pending.sky[k] = address(child(list_of(sky, "route"), 1));
        tables.sky_route_last_segment[k] = key_int(sky, "count", 0);
        ++k;
    });
}

// Sends one top-level form to its reader. A head that matches none of the names is ignored without
// a message, so a new kind of form needs a branch here.
void stage_props_read_form(StagePropTables& t, PendingRoutes& pending, SexpRef form)
{
    const SexpRef head = child(form, 0);
    if (bsexp::sexp_symbol_equals(head, "prop-scores")) {
        read_ints(form, t.prop_scores);
    } else if (bsexp::sexp_symbol_equals(head, "asset-sets")) {
        read_ints(list_of(form, "props"), t.asset_set_props);
        read_ints(list_of(form, "craft"), t.asset_set_craft);
        read_ints(list_of(form, "sky"), t.asset_set_sky);
    } else if (bsexp::sexp_symbol_equals(head, "stage-props")) {
        const std::optional<std::int32_t> selector = bsexp::sexp_int_by_key(form, "selector");
        // The same unsigned comparison turns away negative selectors before the index is used.
        if (selector && static_cast<std::uint32_t>(*selector) < StagePropTables::kSelectors) {
            read_selector_props(t.selectors[*selector], form);
        }
    } else if (bsexp::sexp_symbol_equals(head, "route")) {
        read_route(t, pending, form);
    } else if (bsexp::sexp_symbol_equals(head, "route-counts")) {
        read_ints(form, t.route_counts);
    } else if (bsexp::sexp_symbol_equals(head, "route-choice")) {
        read_route_choice(t, pending, form);
    } else if (bsexp::sexp_symbol_equals(head, "ending-speeds")) {
        for (std::uint32_t i = 0; i < StagePropTables::kEndingFlights; ++i) {
            t.ending_speeds[i] = fixed_of(child(form, i + 1));
        }
    } else if (bsexp::sexp_symbol_equals(head, "sky-routes")) {
        read_sky_routes(t, pending, form);
    } else if (bsexp::sexp_symbol_equals(head, "craft-models")) {
        read_ints(list_of(form, "body"), t.craft_body_models);
        read_ints(list_of(form, "wreck"), t.craft_wreck_models);
        read_ints(list_of(form, "rotor"), t.craft_rotor_models);
        read_ints(list_of(form, "hatch-a"), t.craft_hatch_a_models);
        read_ints(list_of(form, "hatch-b"), t.craft_hatch_b_models);
    } else if (bsexp::sexp_symbol_equals(head, "crate-models")) {
        read_ints(form, t.crate_models);
    } else if (bsexp::sexp_symbol_equals(head, "sky-screen-textures")) {
        read_ints(form, t.sky_screen_textures);
    } else if (bsexp::sexp_symbol_equals(head, "ambience-points")) {
        read_float_triples(form, t.ambience_points);
    } else if (bsexp::sexp_symbol_equals(head, "moon-points")) {
        read_float_triples(form, t.moon_points);
    } else if (bsexp::sexp_symbol_equals(head, "moon-textures")) {
        read_ints(form, t.moon_textures);
    }
}

// A declared address keeps its stored index, as try_emplace doesn't replace an existing entry. An
// undeclared one is inserted, which is why the record can't be const.
std::int32_t resolve(PendingRoutes& pending, std::uint32_t a)
{
    // An address no route declared points at route 0.
    return pending.by_address.try_emplace(a, 0).first->second;
}

// Each table that can't be read ends the load, so a missing day schedule returns false with the
// weights already stored.
bool load_pickup_weights_and_days(StagePropTables& tables, const PackFile& core, std::string& error,
                                  std::vector<std::string>* warnings)
{
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/tournaments.sexp", doc, error)) {
        return false;
    }
    for_each_table_row(doc, "tournament", [&](SexpRef form) {
        const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(form, "id");
        if (!id || *id < 0) {
            return;
        }
        if (*id >= kMaxTournamentId) {
            if (warnings != nullptr) {
                warnings->push_back("load: tables/tournaments.sexp: tournament id " + std::to_string(*id) +
                                    " is beyond the limit of " + std::to_string(kMaxTournamentId - 1) +
                                    "; its pickup weights are skipped");
            }
            return;
        }
        const auto row = static_cast<std::size_t>(*id);
        // Grows only when the id lies past the end: with 3 rows, id 5 makes 6, and the unused ones
        // in between hold default weights. Ids may therefore come in any order.
        if (row >= tables.pickup_weights.size()) {
            tables.pickup_weights.resize(row + 1, StagePropTables::Weights{});
        }
        const SexpRef weights = list_of(form, "pickup_weights");
        for (std::uint32_t j = 0; j < StagePropTables::kCrateKinds; ++j) {
            // A weight is the second element of its own sublist, and its position among the
            // sublists decides the crate kind.
            tables.pickup_weights[row][j] = fixed_of(child(child(weights, j + 1), 1));
        }
    });

    if (!pack_load_sexp_entry(core, "tables/day_schedule.sexp", doc, error)) {
        return false;
    }
    for_each_table_row(doc, "day", [&](SexpRef form) {
        const SexpRef list = list_of(form, "tournament");
        std::array<std::int32_t, 4> row{};
        for (std::uint32_t k = 0; k < 4; ++k) {
            row[k] = text_int(child(list, k + 1));
        }
        // The row's position is its meaning: pickup_weights_row_for_day indexes by day, so file
        // order must be kept.
        tables.day_tournaments.push_back(row);
    });
    return true;
}

} // namespace

// Multiplies in 64 bits and rounds to nearest by adding half before the shift. The sign is taken
// off first so that both directions round alike: a product of 1.5 gives 2 and -1.5 gives -2, where
// shifting the negative value directly would give -1. The final cast wraps a negative angle into
// the 32-bit circle.
std::uint32_t radians_to_angle(std::string_view text)
{
    const std::int64_t v = parse_table_fixed(text);
    const std::int64_t m = v < 0 ? -v : v;
    const std::int64_t a = (m * kRadiansToAngle + 0x8000) >> 16;
    return static_cast<std::uint32_t>(v < 0 ? -a : a);
}

std::int32_t pickup_weights_row_for_day(const std::vector<std::array<std::int32_t, 4>>& day_tournaments,
                                        std::int32_t selector, std::int32_t day)
{
    if (selector == 6 || selector == 7 || day_tournaments.empty()) {
        return kNoScatterRow;
    }
    const auto rows = static_cast<std::int64_t>(day_tournaments.size());
    // The schedule repeats once its rows run out. The remainder takes the day's sign, so with 30
    // rows day 31 gives row 1, while day -1 gives -1 and is moved up to 29.
    std::int64_t row = day % rows;
    if (row < 0) {
        row += rows;
    }
    // Selectors share a column in pairs: 0 and 1 use column 0, 4 and 5 use column 2.
    const std::int32_t column = selector / 2;
    if (column < 0 || column >= 4) {
        return kNoScatterRow;
    }
    return day_tournaments[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool load_stage_props(StagePropTables& tables, const PackFile& core, std::string& error,
                      std::vector<std::string>* warnings)
{
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/stage_props.sexp", doc, error)) {
        error += " (gs_extract --only stage-props)";
        return false;
    }
    PendingRoutes pending;
    const std::uint32_t count = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t i = 0; i < count; ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (is_list(form)) {
            stage_props_read_form(tables, pending, form);
        }
    }
    // Must follow the whole walk: resolving earlier would send a reference to a later route to
    // route 0. When a row was given twice, the later choice is applied last and stands.
    for (const auto& [row, a] : pending.choices) {
        tables.route_choices[row].route = resolve(pending, a);
    }
    for (int k = 0; k < StagePropTables::kSelectors; ++k) {
        tables.sky_route_index[k] = resolve(pending, pending.sky[k]);
    }
    // Rejects a table that was read but gave nothing usable. Only selector 0's placements are
    // tested, so other selectors may be empty.
    if (tables.routes.empty() || tables.selectors[0].placements.empty()) {
        error = "stage_props.sexp has no routes or props";
        return false;
    }
    return load_pickup_weights_and_days(tables, core, error, warnings);
}

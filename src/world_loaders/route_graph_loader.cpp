#include "world_loaders/route_graph_loader.h"

#include "packs/pack_library.h"
#include "packs/pack_sexp_entry.h"
#include "packs/stage_selector_name.h"
#include "tables/table_fields.h"
#include "tables/table_row_reader.h"

namespace {

constexpr std::string_view kNavEntries[] = {
    "nav/1687_b00_shinjuku.sexp",
    "nav/1688_b01_shibuya.sexp",
    "nav/1689_b02_umihotaru.sexp",
    "nav/1690_vidud_es_01_enepath.sexp",
};
constexpr std::int32_t kDefaultKind = 3;

// The values of the row's child list after its head.
std::vector<bsexp::SexpRef> list_values(bsexp::SexpRef row, std::string_view key)
{
    std::vector<bsexp::SexpRef> out;
    const bsexp::SexpRef list = bsexp::sexp_find_list(row, key);
    if (bsexp::sexp_node_invalid(list)) {
        return out;
    }
    const std::uint32_t count = bsexp::sexp_child_count(list);
    for (std::uint32_t i = 1; i < count; ++i) {
        out.push_back(bsexp::sexp_nth_child(list, i));
    }
    return out;
}

RouteNode read_node(bsexp::SexpRef form)
{
    RouteNode node;
    node.id = table_int_as<std::int32_t>(form, "id", 1);
    node.kind = bsexp::sexp_int_by_key(form, "kind").value_or(kDefaultKind);
    for (const bsexp::SexpRef v : list_values(form, "links")) {
        node.links.push_back(parse_table_int(bsexp::sexp_node_text(v)));
    }
    node.segments = bsexp::sexp_int_by_key(form, "segments").value_or(0);
    const std::vector<bsexp::SexpRef> values = list_values(form, "points");
    for (std::size_t i = 0; i + 3 <= values.size(); i += 3) {
        node.points.push_back({parse_table_fixed(bsexp::sexp_node_text(values[i])),
                               parse_table_fixed(bsexp::sexp_node_text(values[i + 1])),
                               parse_table_fixed(bsexp::sexp_node_text(values[i + 2]))});
    }
    return node;
}

} // namespace

bool read_route_graph_document(RouteGraph& graph, const bsexp::SexpDocument& doc, std::string& error)
{
    std::size_t taken = 0;
    const std::uint32_t forms = bsexp::sexp_top_form_count(doc);
    for (std::uint32_t f = 0; f < forms; ++f) {
        const bsexp::SexpRef top = bsexp::sexp_top_form(doc, f);
        if (!bsexp::sexp_is_list(top) || !bsexp::sexp_symbol_equals(bsexp::sexp_nth_child(top, 0), "enpt")) {
            continue;
        }
        const std::uint32_t count = bsexp::sexp_child_count(top);
        for (std::uint32_t c = 1; c < count; ++c) {
            const bsexp::SexpRef child = bsexp::sexp_nth_child(top, c);
            if (!bsexp::sexp_is_list(child) ||
                !bsexp::sexp_symbol_equals(bsexp::sexp_nth_child(child, 0), "node")) {
                continue;
            }
            RouteNode node = read_node(child);
            if (static_cast<std::int64_t>(node.points.size()) != std::int64_t{3} * node.segments + 1) {
                error = "route graph: node " + std::to_string(taken) + "'s points";
                return false;
            }
            graph.nodes.push_back(std::move(node));
            ++taken;
        }
    }
    if (taken == 0) {
        error = "route graph: no nodes";
        return false;
    }
    return true;
}

bool load_route_graph(RouteGraph& graph, PackLibrary& library, int stage, std::string& error)
{
    const std::string stage_name = stage_selector_name(stage);
    std::string pack_error;
    const PackFile* pack = library.get(stage_name, pack_error);
    if (pack == nullptr) {
        error = pack_error;
        return false;
    }
    bsexp::SexpDocument doc;
    std::string_view loaded;
    for (const std::string_view name : kNavEntries) {
        std::string ignored;
        if (pack_load_sexp_entry(*pack, name, doc, ignored)) {
            loaded = name;
            break;
        }
    }
    if (loaded.empty()) {
        error = stage_name + ": no route graph (gs_extract --only nav, then cook)";
        return false;
    }
    if (!read_route_graph_document(graph, doc, error)) {
        // The graph's own file, so the user knows which one to extract again.
        error = library.data_folder() + "/" + std::string(loaded) + ": " + error;
        return false;
    }
    return true;
}

bool route_graph_for_stage(RouteGraph& graph, PackLibrary& library, int stage, std::string& error)
{
    graph.nodes.clear();
    return load_route_graph(graph, library, stage, error);
}

/*
 * Loads graph nodes in two passes, because a node may name a child that appears later in the file.
 * The first pass appends every node and maps its id to its index in the table, holding the child
 * names aside; the second turns those names into indices through the finished map. Neither the
 * table nor the map is cleared, so nodes and ids already there stay and can be the target of a
 * child reference.
 */
#include "cook/readers/sv_graph_reader.h"

#include <optional>
#include <vector>

#include "cook/readers/cook_numbers.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

// A child as the file names it, resolved once every node is known.
struct ChildRef {
    // When set, id is only a filler and must not be looked up, or the child would resolve to
    // whichever node has id 0.
    bool weapon = false;
    std::uint32_t id = 0;
};

void graph_read_three_floats(SexpRef form, std::string_view key, float (&out)[3])
{
    const SexpRef list = bsexp::sexp_find_list(form, key);
    for (std::uint32_t i = 0; i < 3; ++i) {
        out[i] = cook_float(bsexp::sexp_nth_child(list, i + 1));
    }
}

// The returned node has no children filled in; their references go to the second parameter, one
// per child and in file order.
GraphNode node_of(SexpRef form, std::vector<ChildRef>& children)
{
    GraphNode node;
    // The unsigned id is kept in a signed field and cast back when it becomes a map key, so large
    // ids survive: 3000000000 is held as -1294967296 and keyed as 3000000000 again.
    node.id = static_cast<std::int32_t>(cook_uint(bsexp::sexp_nth_child(form, 1)));
    node.type = bsexp::sexp_int_by_key(form, "type").value_or(0);
    node.flags = cook_uint(bsexp::sexp_nth_child(bsexp::sexp_find_list(form, "flags"), 1));
    // An absent track, matrix, spheres or remap reads as -1 and stays distinct from a written 0;
    // type and f34 make no such distinction.
    node.track = bsexp::sexp_int_by_key(form, "track").value_or(-1);
    graph_read_three_floats(form, "translate", node.translate);
    graph_read_three_floats(form, "rotate", node.rotate);
    node.matrix = bsexp::sexp_int_by_key(form, "matrix").value_or(-1);
    node.spheres = bsexp::sexp_int_by_key(form, "spheres").value_or(-1);
    node.remap = bsexp::sexp_int_by_key(form, "remap").value_or(-1);
    node.f34 = bsexp::sexp_int_by_key(form, "f34").value_or(0);
    const SexpRef list = bsexp::sexp_find_list(form, "children");
    for (SexpRef child = bsexp::sexp_nth_child(list, 1); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (bsexp::sexp_symbol_equals(child, "weapon")) {
            children.push_back({true, 0});
        } else {
            children.push_back({false, cook_uint(child)});
        }
    }
    return node;
}

} // namespace

bool read_sv_graphs(const std::string& data_folder, FighterTable& table, std::string& error,
                    SvGraphIdMap& ids)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(data_folder + "/tables/sv_graphs.sexp", doc, error)) {
        return false;
    }
    // Nodes may already be in the table, so entry n of children belongs to node first + n: with 10
    // nodes present, entry 2 is node 12.
    const std::size_t first = table.graph_nodes.size();
    std::vector<std::vector<ChildRef>> children;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "node")) {
            continue;
        }
        // Added only after the head test, so skipped forms do not shift the pairing between
        // children and nodes.
        std::vector<ChildRef>& refs = children.emplace_back();
        GraphNode node = node_of(form, refs);
        // A later node with the same id takes the id over; both stay in the list.
        ids[static_cast<std::uint32_t>(node.id)] = static_cast<std::int32_t>(table.graph_nodes.size());
        // Must follow the map entry above, which takes the size before this push as the node's
        // index.
        table.graph_nodes.push_back(std::move(node));
    }
    for (std::size_t n = 0; n < children.size(); ++n) {
        std::vector<std::int32_t>& out = table.graph_nodes[first + n].children;
        for (const ChildRef& ref : children[n]) {
            // With ids 5, 7, 5 at indices 0 to 2, a child 5 resolves to 2. Unresolved children
            // still add an entry, which keeps the positions of the others.
            const auto found = ref.weapon ? ids.end() : ids.find(ref.id);
            out.push_back(found == ids.end() ? -1 : found->second);
        }
    }
    return true;
}

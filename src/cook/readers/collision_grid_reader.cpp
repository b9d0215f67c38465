/*
 * Reads the first form of a grid file into a CollisionGrid: dimensions, cell and centre, then
 * triangle rows and integer lists, once for the grid and once for the floor. Each list is looked
 * up by its key, so their order in the file does not matter. The list readers append, so the
 * vectors must start empty for the grid to hold this file alone.
 */
#include "cook/readers/collision_grid_reader.h"

#include <initializer_list>

#include "cook/readers/cook_node_numbers.h"
#include "cook/readers/cook_node_source.h"
#include "cook/readers/cook_numbers.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

// Four groups of three floats and one surface number: 4 * 3 + 1.
constexpr std::uint32_t kTriangleElements = 13;

// Child 0 is the key word, so value i stands at child i + 1.
void grid_read_three_floats(SexpRef form, std::string_view key, float (&out)[3])
{
    const SexpRef list = bsexp::sexp_find_list(form, key);
    for (std::uint32_t i = 0; i < 3; ++i) {
        out[i] = cook_float(bsexp::sexp_nth_child(list, i + 1));
    }
}

void read_triangle_at(const CookNodeSource& source, std::uint32_t row, CollisionTriangle& t)
{
    // A row has no head word: its first child is already v0's first number. Each call returns the
    // element after the three it read, so the order of the groups here must stay the file's order.
    std::uint32_t element = source.first_child(row);
    for (float* three : {t.v0, t.v1, t.v2, t.normal}) {
        element = cook_floats_at(source, element, three, 3);
    }
    t.surface = static_cast<std::int32_t>(cook_int_at(source, element));
}

} // namespace

void read_int_list(SexpRef list, std::vector<std::int32_t>& out)
{
    const std::uint32_t count = bsexp::sexp_child_count(list);
    // The head word takes no room. Without the test, an empty list and an empty out would ask for
    // 0 + 0 - 1 elements, which wraps to a huge size.
    if (count > 1) {
        out.reserve(out.size() + count - 1);
    }
    cook_append_ints(list, out);
}

void read_triangle_rows(SexpRef list, std::vector<CollisionTriangle>& out)
{
    // The source is built from the storage itself, so a reference without one must end here.
    if (list.storage == nullptr) {
        return;
    }
    const CookNodeSource source(*list.storage);
    out.reserve(out.size() + source.child_count(list.index));
    for (std::uint32_t row = source.first_child(list.index); row < source.count;
         row = source.nodes[row].next_sibling) {
        // Tested before emplace_back, so a short row leaves no blank triangle behind. Elements
        // past the 13th are not read.
        if (source.child_count(row) >= kTriangleElements) {
            read_triangle_at(source, row, out.emplace_back());
        }
    }
}

bool cook_collision_grid(const std::string& path, CollisionGrid& grid, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(path, doc, error)) {
        return false;
    }
    const SexpRef form = bsexp::sexp_top_form(doc, 0);
    grid.asset = bsexp::sexp_int_by_key(form, "asset").value_or(-1);
    const SexpRef dims = bsexp::sexp_find_list(form, "dims");
    for (std::uint32_t i = 0; i < 3; ++i) {
        grid.dims[i] = cook_int(bsexp::sexp_nth_child(dims, i + 1));
    }
    grid_read_three_floats(form, "cell", grid.cell);
    grid_read_three_floats(form, "centre-original", grid.centre);
    read_triangle_rows(bsexp::sexp_find_list(form, "triangles"), grid.triangles);
    read_int_list(bsexp::sexp_find_list(form, "cells"), grid.cells);
    read_int_list(bsexp::sexp_find_list(form, "refs"), grid.refs);
    read_triangle_rows(bsexp::sexp_find_list(form, "floor-triangles"), grid.floor_triangles);
    read_int_list(bsexp::sexp_find_list(form, "floor-cells"), grid.floor_cells);
    read_int_list(bsexp::sexp_find_list(form, "floor-refs"), grid.floor_refs);
    const SexpRef bits = bsexp::sexp_find_list(form, "surface-bits");
    // Without the list, surface_bits keeps what the caller passed in. The array's length ends the
    // walk, so surplus words are ignored.
    if (bsexp::sexp_node_valid(bits)) {
        SexpRef word = bsexp::sexp_nth_child(bits, 1);
        for (std::uint32_t& value : grid.surface_bits) {
            value = cook_uint(word);
            word = bsexp::sexp_next_sibling(word);
        }
    }
    return true;
}

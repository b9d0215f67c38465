/*
 * Turns a layout file's top-level table forms into two parallel lists, names and tables, and finds
 * a table by name. The reader walks the forms in file order and builds each table from the numbers
 * of its values list and from its row lists. The table's layout text picks one of two row readers,
 * so a table fills either sprites or rows, not both. A name and its table are pushed together, so
 * the same index fits both lists, and the lookup depends on that.
 */
#include "battle/hud/layout_table_read.h"

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "sexp/sexp.h"
#include "sexp/sexp_uint_value.h"
#include "ui/layouts/layout_number_text.h"
#include "ui/layouts/ui_files.h"

namespace hud {

namespace {

using bsexp::SexpIter;
using bsexp::SexpRef;

// Visits the children of a list after its head.
template <typename Visit>
void for_each_layout_value(SexpRef list, Visit visit)
{
    SexpIter it = bsexp::sexp_children_begin(list);
    const SexpIter end = bsexp::sexp_iter_end(it);
    // Steps over the head only when there is one, so an empty list is not advanced past its end.
    // For (values 4 5) the visitor sees 4, then 5.
    if (bsexp::sexp_iter_not_equal(it, end))
        bsexp::sexp_iter_next(it);
    for (; bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it))
        visit(bsexp::sexp_iter_deref(it));
}

std::int32_t layout_int_key(SexpRef row, std::string_view key, std::int32_t fallback)
{
    // When the lookup yields no integer the fallback stands in, so a row may leave fields out.
    return bsexp::sexp_int_by_key(row, key).value_or(fallback);
}

float layout_float_key(SexpRef row, std::string_view key, float fallback)
{
    return bsexp::sexp_float_by_key(row, key).value_or(fallback);
}

std::uint32_t layout_prefixed_key(SexpRef row, std::string_view key)
{
    // Takes no fallback, unlike the two helpers above: the result is whatever sexp_uint_value
    // makes of the node found, so the struct's own default is not used for these keys.
    return bsexp::sexp_uint_value(bsexp::sexp_value_by_key(row, key));
}

HudLayoutRow read_placed_row(SexpRef row)
{
    // A default-constructed row supplies the fallbacks, so the default values are kept in the
    // struct alone.
    const HudLayoutRow defaults;
    HudLayoutRow out;
    out.sprite = layout_int_key(row, "sprite", defaults.sprite);
    out.x = layout_float_key(row, "x", defaults.x);
    out.y = layout_float_key(row, "y", defaults.y);
    out.scale_x = layout_float_key(row, "scale_x", defaults.scale_x);
    out.scale_y = layout_float_key(row, "scale_y", defaults.scale_y);
    out.blend = layout_int_key(row, "blend", defaults.blend);
    out.color = layout_prefixed_key(row, "color");
    out.world_x = layout_float_key(row, "world_x", defaults.world_x);
    out.world_y = layout_float_key(row, "world_y", defaults.world_y);
    out.world_yaw = layout_float_key(row, "world_yaw", defaults.world_yaw);
    return out;
}

LayoutSprite read_sprite_slot(SexpRef row)
{
    const LayoutSprite defaults;
    LayoutSprite out;
    out.sprite = layout_int_key(row, "sprite", defaults.sprite);
    out.x = layout_float_key(row, "x", defaults.x);
    out.y = layout_float_key(row, "y", defaults.y);
    out.blend = layout_int_key(row, "blend", defaults.blend);
    out.color = layout_prefixed_key(row, "color");
    out.z = layout_float_key(row, "z", defaults.z);
    out.flags = layout_prefixed_key(row, "flags");
    return out;
}

void read_table_values(SexpRef values, std::vector<double>& out)
{
    for_each_layout_value(values, [&](SexpRef value) {
        // A string adds no entry, so the numbers after it move down: (values 1 "a" 2) gives {1,
        // 2}. An index into the result counts the values that are not strings.
        if (bsexp::sexp_is_string(value))
            return;
        // A list or a word gives no number, and that 0.0 is kept like any other.
        std::size_t used = 0;
        out.push_back(layout_strtod(bsexp::sexp_node_text(value), used));
    });
}

HudLayoutTable read_layout_table(SexpRef form)
{
    HudLayoutTable table;
    // Only the exact text SpriteSlot selects sprite slots; other text selects placed rows.
    const bool sprite_table =
        bsexp::sexp_node_text(bsexp::sexp_value_by_key(form, "layout")) == std::string_view("SpriteSlot");
    const SexpRef values = bsexp::sexp_find_list(form, "values");
    if (bsexp::sexp_node_valid(values))
        read_table_values(values, table.values);
    // This pass also meets the form's other children, such as the values list, and skips what is
    // not a list headed by row. Rows keep their file order.
    for_each_layout_value(form, [&](SexpRef child) {
        if (!bsexp::sexp_is_list(child) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(child), "row"))
            return;
        if (sprite_table)
            table.sprites.push_back(read_sprite_slot(child));
        else
            table.rows.push_back(read_placed_row(child));
    });
    return table;
}

} // namespace

bool layout_table_read(Ui& ui, std::string_view path, std::vector<std::string>& names,
                       std::vector<HudLayoutTable>& tables, std::string& error)
{
    bsexp::SexpDocument doc;
    if (!ui_read_file(ui, path, doc, error))
        return false;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "table"))
            continue;
        // The name becomes a std::string of its own, since doc is destroyed on return.
        names.emplace_back(bsexp::sexp_node_text(bsexp::sexp_nth_value(form, 0)));
        tables.push_back(read_layout_table(form));
    }
    return true;
}

const HudLayoutTable* hud_find_table(const std::vector<std::string>& names,
                                     const std::vector<HudLayoutTable>& tables, std::string_view name)
{
    // Stops at the end of the shorter list, so uneven lists are not read out of range. The pointer
    // returned aims into tables and is good only until that vector grows or goes away.
    for (std::size_t i = 0; i < names.size() && i < tables.size(); ++i) {
        if (names[i] == name)
            return &tables[i];
    }
    // A string_view need not end in a null byte, so its length is passed along.
    SDL_Log("hud: no table %.*s", int(name.size()), name.data());
    return nullptr;
}

} // namespace hud

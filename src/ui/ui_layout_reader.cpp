/*
 * Reads a layout file from its pack and appends a LayoutTable to the caller's vector for each
 * table form. A table's layout text is read before its values and rows, because it decides how
 * they are stored: as sprites, text layers, font rows or plain numbers and texts. ui_read_layout
 * does the loading and passes the parsed document to ui_layout_tables, which can also be called
 * directly. Missing fields take defaults, and forms of other kinds are passed over.
 */
#include "ui/ui_layout_reader.h"

#include <cstdio>
#include <string>

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"
#include "sexp/sexp_uint_value.h"
#include "story/game_text.h"
#include "ui/layout_number_text.h"
#include "ui/ui.h"
#include "ui/ui_files.h"

namespace {

using bsexp::SexpIter;
using bsexp::SexpRef;

bool starts_with(std::string_view text, std::string_view prefix)
{
    // substr stops at the end of the text, so one shorter than the prefix compares unequal and
    // nothing is read past its end.
    return text.substr(0, prefix.size()) == prefix;
}

bool is_atom(SexpRef node)
{
    return bsexp::sexp_node_valid(node) && bsexp::sexp_node_kind(node) == bsexp::kSexpAtom;
}

// Visits the children of a list after its head.
template <typename Visit>
void for_each_value(SexpRef list, Visit visit)
{
    SexpIter it = bsexp::sexp_children_begin(list);
    const SexpIter end = bsexp::sexp_iter_end(it);
    // An empty list is already at its end, and stepping over a head it doesn't have would run past
    // it.
    if (bsexp::sexp_iter_not_equal(it, end)) {
        bsexp::sexp_iter_next(it);
    }
    for (; bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        visit(bsexp::sexp_iter_deref(it));
    }
}

double leading_number(std::string_view text)
{
    // The used length is dropped, so text left over after the number is not an error here.
    std::size_t used = 0;
    return layout_strtod(text, used);
}

void read_values(LayoutTable& table, SexpRef values)
{
    // Quoted text goes to strings under every layout, so it is tested first; only atoms depend on
    // the layout. For "string", the values "a" 0 "b" give "a", an empty entry and "b", so
    // positions still match the file. Nested lists add nothing.
    for_each_value(values, [&](SexpRef value) {
        if (bsexp::sexp_is_string(value)) {
            table.strings.emplace_back(bsexp::sexp_node_text(value));
        } else if (!is_atom(value)) {
            return;
        } else if (table.layout == "pointer") {
            table.strings.emplace_back(bsexp::sexp_node_text(value));
        } else if (table.layout == "string") {
            table.strings.emplace_back(); // a null entry keeps its place
        } else {
            table.values.push_back(leading_number(bsexp::sexp_node_text(value)));
        }
    });
}

LayoutSprite read_sprite_row(SexpRef row)
{
    LayoutSprite sprite;
    sprite.sprite = bsexp::sexp_int_by_key(row, "sprite").value_or(-1);
    sprite.x = bsexp::sexp_float_by_key(row, "x").value_or(0.0f);
    sprite.y = bsexp::sexp_float_by_key(row, "y").value_or(0.0f);
    sprite.blend = bsexp::sexp_int_by_key(row, "blend").value_or(0);
    // Colour and flags go through the unsigned reader, since a word such as 0xFF000000 is above
    // the signed 32-bit maximum.
    sprite.color = bsexp::sexp_uint_value(bsexp::sexp_value_by_key(row, "color", 0));
    sprite.z = bsexp::sexp_float_by_key(row, "z").value_or(0.0f);
    sprite.flags = bsexp::sexp_uint_value(bsexp::sexp_value_by_key(row, "flags", 0));
    return sprite;
}

NumberFontEntry read_font_row(SexpRef row)
{
    NumberFontEntry entry;
    entry.sprite = bsexp::sexp_int_by_key(row, "sprite").value_or(-1);
    entry.advance = bsexp::sexp_int_by_key(row, "advance").value_or(0);
    return entry;
}

void read_generic_row(LayoutTable& table, SexpRef row)
{
    // The two lists of a row stay in step: an element adds one entry to each, with 0 or an empty
    // text on the side that doesn't apply. The keys are dropped and the values run together, so (a
    // 3 "b") (c 4) gives the numbers 3, 0, 4 and the texts "", "b", "".
    std::vector<double>& numbers = table.row_numbers.emplace_back();
    std::vector<std::string>& texts = table.row_texts.emplace_back();
    const bool words = starts_with(table.layout, "Words_");
    for_each_value(row, [&](SexpRef item) {
        if (!bsexp::sexp_is_list(item)) {
            return;
        }
        for_each_value(item, [&](SexpRef element) {
            const std::string_view text = bsexp::sexp_node_text(element);
            std::size_t used = 0;
            const double number = layout_strtod(text, used);
            // Only an atom that is a number to its last character counts as one: 12 does, but 12px
            // and the quoted "12" are kept as text. Without the empty test, an empty atom would
            // pass with 0 of 0 characters used.
            if (is_atom(element) && !text.empty() && used == text.size()) {
                numbers.push_back(number);
                texts.emplace_back();
            } else {
                numbers.push_back(0.0);
                texts.emplace_back(text);
            }
        });
        if (!words) {
            return;
        }
        // Tables with a Words_ layout also collect the first value of each item in the table's own
        // values, which run on across the rows.
        const SexpRef first = bsexp::sexp_nth_value(item, 0);
        if (!bsexp::sexp_node_valid(first)) {
            return;
        }
        // A label reads as its address; an offset after it is dropped.
        const std::string_view text = bsexp::sexp_node_text(first);
        // The digits after D_ are read as hexadecimal, so D_1F0 gives 496; other text gives its
        // leading number.
        table.values.push_back(starts_with(text, "D_") ? double(layout_strtoul_hex(text.substr(2)))
                                                       : leading_number(text));
    });
}

void read_rows(const Ui& ui, LayoutTable& table, SexpRef form)
{
    // Decided once, since the layout belongs to the table and not to a row. MsgBox is matched as a
    // prefix, the other two as whole names.
    const bool sprites = table.layout == "SpriteSlot";
    const bool text_layers = starts_with(table.layout, "MsgBox");
    const bool font_rows = table.layout == "NumberFontEntry";
    for_each_value(form, [&](SexpRef row) {
        // The form's other children, such as its name and the values list, come through here too,
        // and this test drops them.
        if (!bsexp::sexp_is_list(row) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(row), "row")) {
            return;
        }
        if (sprites) {
            table.sprites.push_back(read_sprite_row(row));
        } else if (text_layers) {
            table.text_layers.push_back(ui_read_text_layer(ui, row));
        } else if (font_rows) {
            table.font_rows.push_back(read_font_row(row));
        } else {
            read_generic_row(table, row);
        }
    });
}

LayoutTable read_table(const Ui& ui, SexpRef form)
{
    LayoutTable table;
    table.name = std::string(bsexp::sexp_node_text(bsexp::sexp_nth_value(form, 0)));
    table.va = bsexp::sexp_uint_value(bsexp::sexp_value_by_key(form, "va", 0));
    table.layout = std::string(bsexp::sexp_text_by_key(form, "layout").value_or(""));
    // The count the file states; it isn't compared with what is read, so it can differ from the
    // sizes of the vectors.
    table.count = bsexp::sexp_int_by_key(form, "count").value_or(0);
    read_values(table, bsexp::sexp_find_list(form, "values"));
    read_rows(ui, table, form);
    return table;
}

} // namespace

TextLayer ui_read_text_layer(const Ui& ui, SexpRef row)
{
    TextLayer layer;
    std::size_t line = 0;
    for_each_value(bsexp::sexp_find_list(row, "lines"), [&](SexpRef value) {
        if (line >= layer.lines.size() || !bsexp::sexp_is_string(value)) {
            return;
        }
        GameText codes = encode_game_text(ui.font, bsexp::sexp_node_text(value));
        // Stored lines carry no end code, so those at the tail are removed, however many there
        // are; an empty text ends up as an empty line.
        while (!codes.empty() && codes.back() == kGameTextEnd) {
            codes.pop_back();
        }
        layer.lines[line++] = std::move(codes);
    });
    // An absent key keeps the value TextLayer starts with, not 0, so changing the struct's
    // defaults changes how existing files read.
    layer.x = bsexp::sexp_int_by_key(row, "x").value_or(layer.x);
    layer.y = bsexp::sexp_int_by_key(row, "y").value_or(layer.y);
    layer.size = bsexp::sexp_int_by_key(row, "size").value_or(layer.size);
    layer.step = bsexp::sexp_int_by_key(row, "step").value_or(layer.step);
    layer.style = bsexp::sexp_int_by_key(row, "style").value_or(layer.style);
    layer.blend = bsexp::sexp_int_by_key(row, "blend").value_or(layer.blend);
    layer.cx = bsexp::sexp_float_by_key(row, "cx").value_or(layer.cx);
    layer.cy = bsexp::sexp_float_by_key(row, "cy").value_or(layer.cy);
    layer.sx = bsexp::sexp_float_by_key(row, "sx").value_or(layer.sx);
    layer.sy = bsexp::sexp_float_by_key(row, "sy").value_or(layer.sy);
    // text_layer wins when a row has both keys; columns is used only in its absence, and 0 when
    // neither is there.
    layer.text_layer = bsexp::sexp_int_by_key(row, "text_layer")
                           .value_or(bsexp::sexp_int_by_key(row, "columns").value_or(0));
    const SexpRef color = bsexp::sexp_value_by_key(row, "color", 0);
    // Converted only when present, so a row without a colour keeps the layer's default.
    if (bsexp::sexp_node_valid(color)) {
        layer.color = bsexp::sexp_uint_value(color);
    }
    layer.done = bsexp::sexp_int_by_key(row, "done").value_or(0) != 0;
    return layer;
}

void ui_read_layout(Ui& ui, std::string_view name, std::vector<LayoutTable>& tables)
{
    const std::string path = "ui/layouts/" + std::string(name) + ".sexp";
    std::string error;
    // ui_pack_for prints its own line when no pack holds the file or it can't be opened.
    const PackFile* pack = ui_pack_for(ui, path, error);
    // Both failure returns come before the vector is touched, so the caller's tables stay as they
    // were.
    if (pack == nullptr) {
        return;
    }
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(*pack, path, doc, error)) {
        std::fprintf(stderr, "ui: %s\n", error.c_str());
        return;
    }
    ui_layout_tables(ui, doc, tables);
}

void ui_layout_tables(const Ui& ui, const bsexp::SexpDocument& doc, std::vector<LayoutTable>& tables)
{
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        // Tables are kept in file order with no check on names, so two of the same name both end
        // up in the vector.
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "table")) {
            tables.push_back(read_table(ui, form));
        }
    }
}

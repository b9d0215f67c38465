/*
 * Turns a layout file's s-expressions into LayoutTable records. ui_read_layout gets the parsed
 * document from its pack, and ui_layout_tables hands each table form to read_table, which reads
 * the keyed items first, then the values list, then the rows. The layout name picks how values and
 * rows are read, so it must be known before them. Tables and rows share one keyed walk,
 * for_each_first_item, in which the first of several equal keys counts and unknown keys are passed
 * over.
 */
#include "ui/layouts/ui_layout_reader.h"

#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"
#include "sexp/sexp_uint_value.h"
#include "story/game_text.h"
#include "ui/layouts/layout_number_text.h"
#include "ui/layouts/ui_files.h"
#include "ui/ui.h"

namespace {

using bsexp::SexpIter;
using bsexp::SexpRef;

bool starts_with(std::string_view text, std::string_view prefix)
{
    // substr clamps the length, so a text shorter than the prefix compares unequal instead of
    // throwing.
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
    // The step over the head is guarded, because an empty list is at its end already and must not
    // be advanced.
    if (bsexp::sexp_iter_not_equal(it, end)) {
        bsexp::sexp_iter_next(it);
    }
    for (; bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        visit(bsexp::sexp_iter_deref(it));
    }
}

// The count of characters used is dropped, so text left over after the number does not make the
// value fail. read_generic_row checks that count itself, because there it decides between number
// and text.
double leading_number(std::string_view text)
{
    std::size_t used = 0;
    return layout_strtod(text, used);
}

// Quoted strings go to table.strings under any layout, and nested lists are skipped. What a bare
// atom becomes depends on the layout: its text for "pointer", an empty string for "string", a
// number otherwise. For "string", the items "a" 0 "b" are stored as "a", "", "b", so "b" stays at
// index 2.
void read_values(LayoutTable& table, SexpRef values)
{
    const bool pointers = table.layout == "pointer";
    const bool strings = table.layout == "string";
    const std::size_t count = bsexp::sexp_child_count(values);
    if (pointers || strings) {
        table.strings.reserve(count);
    } else {
        table.values.reserve(count);
    }
    for_each_value(values, [&](SexpRef value) {
        if (bsexp::sexp_is_string(value)) {
            table.strings.emplace_back(bsexp::sexp_node_text(value));
        } else if (!is_atom(value)) {
            return;
        } else if (pointers) {
            table.strings.emplace_back(bsexp::sexp_node_text(value));
        } else if (strings) {
            table.strings.emplace_back(); // a null entry keeps its place
        } else {
            table.values.push_back(leading_number(bsexp::sexp_node_text(value)));
        }
    });
}

// Up to six quoted strings of a lines item, encoded without their end codes; other
// children are skipped and do not count.
void read_lines(const Ui& ui, TextLayer& layer, SexpRef lines)
{
    std::size_t line = 0;
    for_each_value(lines, [&](SexpRef value) {
        if (line >= layer.lines.size() || !bsexp::sexp_is_string(value)) {
            return;
        }
        GameText codes = encode_game_text(ui.font, bsexp::sexp_node_text(value));
        // Strips the end codes from the back, so a line may come out empty but still takes its
        // slot.
        while (!codes.empty() && codes.back() == kGameTextEnd) {
            codes.pop_back();
        }
        layer.lines[line++] = std::move(codes);
    });
}

// Visits the item lists of a row (or the child lists of a table) whose head is a bare
// atom, with that head's text, each key only the first time it appears: a keyed look-up
// takes the earliest list too. Bit i of the seen mask stands for keys[i].
template <std::size_t N, typename Visit>
void for_each_first_item(SexpRef list, const std::string_view (&keys)[N], Visit visit)
{
    // Each key needs its own bit in the 32-bit mask.
    static_assert(N <= 32);
    std::uint32_t seen = 0;
    for_each_value(list, [&](SexpRef item) {
        const SexpRef head = bsexp::sexp_first_child(item);
        if (!bsexp::sexp_is_list(item) || !is_atom(head)) {
            return;
        }
        const std::string_view key = bsexp::sexp_node_text(head);
        for (std::size_t i = 0; i < N; ++i) {
            // The size test comes first and guards key[0], because an empty head text differs in
            // size from the non-empty keys; the first character then rejects most other names
            // before the full compare.
            if (keys[i].size() == key.size() && keys[i][0] == key[0] && keys[i] == key) {
                if ((seen & (1u << i)) == 0) {
                    // With (x 5) followed by (x 9), the second list finds its bit set and is
                    // dropped, so x stays 5.
                    seen |= 1u << i;
                    visit(i, item);
                }
                return;
            }
        }
    });
}

// The position of a name here is the case number in read_sprite_row, so the two must change
// together; the last one, "flags", falls to the default case.
constexpr std::string_view kSpriteKeys[] = {"sprite", "x", "y", "blend", "color", "z", "flags"};

LayoutSprite read_sprite_row(SexpRef row)
{
    LayoutSprite sprite;
    for_each_first_item(row, kSpriteKeys, [&](std::size_t key, SexpRef item) {
        const SexpRef value = bsexp::sexp_nth_value(item, 0);
        switch (key) {
        case 0:
            // A missing number becomes -1, and ui_draw_table_sprites draws nothing for a table
            // whose first row has a negative texture.
            sprite.sprite = layout_decimal(value).value_or(-1);
            break;
        case 1:
            sprite.x = layout_float(value).value_or(0.0f);
            break;
        case 2:
            sprite.y = layout_float(value).value_or(0.0f);
            break;
        case 3:
            sprite.blend = layout_decimal(value).value_or(0);
            break;
        case 4:
            sprite.color = bsexp::sexp_uint_value(value);
            break;
        case 5:
            sprite.z = layout_float(value).value_or(0.0f);
            break;
        default:
            sprite.flags = bsexp::sexp_uint_value(value);
            break;
        }
    });
    return sprite;
}

// Index 0 is told apart from the rest in read_font_row, so a further key would land in advance
// unless the test there grows with it.
constexpr std::string_view kFontRowKeys[] = {"sprite", "advance"};

NumberFontEntry read_font_row(SexpRef row)
{
    NumberFontEntry entry;
    for_each_first_item(row, kFontRowKeys, [&](std::size_t key, SexpRef item) {
        const std::optional<std::int32_t> value = layout_decimal(bsexp::sexp_nth_value(item, 0));
        if (key == 0) {
            entry.sprite = value.value_or(-1);
        } else {
            entry.advance = value.value_or(0);
        }
    });
    return entry;
}

// Flattens the item lists of a row into two parallel vectors, so one index reaches the same
// element in both. A row with the item (a 5 foo) gives the numbers 5, 0 and the texts "", "foo".
// Which item an element came from is not kept. Each row adds one entry to both outer vectors, even
// when it has no items.
void read_generic_row(LayoutTable& table, SexpRef row)
{
    std::vector<double>& numbers = table.row_numbers.emplace_back();
    std::vector<std::string>& texts = table.row_texts.emplace_back();
    const bool words = starts_with(table.layout, "Words_");
    numbers.reserve(bsexp::sexp_child_count(row));
    texts.reserve(bsexp::sexp_child_count(row));
    for_each_value(row, [&](SexpRef item) {
        if (!bsexp::sexp_is_list(item)) {
            return;
        }
        for_each_value(item, [&](SexpRef element) {
            const std::string_view text = bsexp::sexp_node_text(element);
            std::size_t used = 0;
            const double number = layout_strtod(text, used);
            // The whole atom has to be used up to count as a number. A quoted "5" fails is_atom
            // and stays a text.
            if (is_atom(element) && !text.empty() && used == text.size()) {
                numbers.push_back(number);
                texts.emplace_back();
            } else {
                numbers.push_back(0.0);
                texts.emplace_back(text);
            }
        });
        // Words_ tables also put the first value of each item in table.values, the list that
        // ui_table_numbers collects and bytes_per_row measures. Two rows of three items give 6
        // values, so 6 * 4 / 2 = 12 bytes a row.
        if (!words) {
            return;
        }
        const SexpRef first = bsexp::sexp_nth_value(item, 0);
        // An item with a key but no value adds nothing to table.values.
        if (!bsexp::sexp_node_valid(first)) {
            return;
        }
        // A label reads as its address; an offset after it is dropped.
        const std::string_view text = bsexp::sexp_node_text(first);
        table.values.push_back(starts_with(text, "D_") ? double(layout_strtoul_hex(text.substr(2)))
                                                       : leading_number(text));
    });
}

void read_rows(const Ui& ui, LayoutTable& table, SexpRef form)
{
    const bool sprites = table.layout == "SpriteSlot";
    const bool text_layers = starts_with(table.layout, "MsgBox");
    const bool font_rows = table.layout == "NumberFontEntry";
    // Rows are most of a table form's children.
    const std::size_t rows = bsexp::sexp_child_count(form);
    // The child count also takes in the head, name and keyed items, so it is an upper bound and
    // the rows are added without a reallocation.
    if (sprites) {
        table.sprites.reserve(rows);
    } else if (text_layers) {
        table.text_layers.reserve(rows);
    } else if (font_rows) {
        table.font_rows.reserve(rows);
    }
    for_each_value(form, [&](SexpRef row) {
        // The keyed items, such as va or values, are children of the same form, and their heads
        // keep them out here.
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

// Indexed by the case numbers in read_table, where "values" is the default case.
constexpr std::string_view kTableKeys[] = {"va", "layout", "count", "values"};

LayoutTable read_table(const Ui& ui, SexpRef form)
{
    LayoutTable table;
    table.name = std::string(bsexp::sexp_node_text(bsexp::sexp_nth_value(form, 0)));
    SexpRef values;
    // The keyed items may stand anywhere in the form, even after the rows, because this pass ends
    // before any value or row is read.
    for_each_first_item(form, kTableKeys, [&](std::size_t key, SexpRef item) {
        const SexpRef value = bsexp::sexp_nth_value(item, 0);
        switch (key) {
        case 0:
            table.va = bsexp::sexp_uint_value(value);
            break;
        case 1:
            // A layout given as a nested list is ignored and the field keeps its default, which
            // sends the rows to read_generic_row unless that default names a known layout.
            if (bsexp::sexp_node_kind(value) != bsexp::kSexpList) {
                table.layout = std::string(bsexp::sexp_node_text(value));
            }
            break;
        case 2:
            table.count = layout_decimal(value).value_or(0);
            break;
        default:
            // Keeps the whole item and not its first value, since read_values skips the head
            // itself.
            values = item;
            break;
        }
    });
    read_values(table, values);
    read_rows(ui, table, form);
    return table;
}

} // namespace

// The order matches the case numbers in ui_read_text_layer. A name put in the middle shifts the
// cases after it, and "color" has to stay last for the default case.
constexpr std::string_view kTextLayerKeys[] = {"lines", "x",     "y",          "size",    "step",
                                               "style", "blend", "cx",         "cy",      "sx",
                                               "sy",    "done",  "text_layer", "columns", "color"};

TextLayer ui_read_text_layer(const Ui& ui, SexpRef row)
{
    TextLayer layer;
    // Two keys feed one field and may come in either order, so both are held until the row has
    // been read.
    std::optional<std::int32_t> text_layer;
    std::optional<std::int32_t> columns;
    for_each_first_item(row, kTextLayerKeys, [&](std::size_t key, SexpRef item) {
        const SexpRef value = bsexp::sexp_nth_value(item, 0);
        switch (key) {
        case 0:
            read_lines(ui, layer, item);
            break;
        case 1:
            // Falling back to the field itself keeps the default of TextLayer when the value is
            // not a number; the cases below do the same.
            layer.x = layout_decimal(value).value_or(layer.x);
            break;
        case 2:
            layer.y = layout_decimal(value).value_or(layer.y);
            break;
        case 3:
            layer.size = layout_decimal(value).value_or(layer.size);
            break;
        case 4:
            layer.step = layout_decimal(value).value_or(layer.step);
            break;
        case 5:
            layer.style = layout_decimal(value).value_or(layer.style);
            break;
        case 6:
            layer.blend = layout_decimal(value).value_or(layer.blend);
            break;
        case 7:
            layer.cx = layout_float(value).value_or(layer.cx);
            break;
        case 8:
            layer.cy = layout_float(value).value_or(layer.cy);
            break;
        case 9:
            layer.sx = layout_float(value).value_or(layer.sx);
            break;
        case 10:
            layer.sy = layout_float(value).value_or(layer.sy);
            break;
        case 11:
            layer.done = layout_decimal(value).value_or(0) != 0;
            break;
        case 12:
            text_layer = layout_decimal(value);
            break;
        case 13:
            columns = layout_decimal(value);
            break;
        default:
            // A color list without a value leaves the default.
            if (bsexp::sexp_node_valid(value)) {
                layer.color = bsexp::sexp_uint_value(value);
            }
            break;
        }
    });
    // A readable text_layer wins over columns: with text_layer 2 and columns 3 the result is 2,
    // with columns 3 alone it is 3, and with neither 0.
    layer.text_layer = text_layer.value_or(columns.value_or(0));
    return layer;
}

void ui_read_layout(Ui& ui, std::string_view name, std::vector<LayoutTable>& tables)
{
    const std::string path = "ui/layouts/" + std::string(name) + ".sexp";
    std::string error;
    // ui_pack_for prints its own line when no pack holds the file or it can't be opened.
    const PackFile* pack = ui_pack_for(ui, path, error);
    if (pack == nullptr) {
        return;
    }
    // The document lives just for this call; names and texts are copied into strings of the
    // tables, which outlast it.
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(*pack, path, doc, error)) {
        SDL_Log("ui: %s", error.c_str());
        return;
    }
    ui_layout_tables(ui, doc, tables);
}

void ui_layout_tables(const Ui& ui, const bsexp::SexpDocument& doc, std::vector<LayoutTable>& tables)
{
    // Growing the vector may move the tables already in it, so pointers to them taken before this
    // call must not be used after it.
    tables.reserve(tables.size() + bsexp::sexp_top_form_count(doc));
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        // Other top-level forms are skipped, and the tables keep their file order.
        // ui_table_strings and ui_table_numbers depend on that order, as they look for a
        // continuation in the next element.
        if (bsexp::sexp_is_list(form) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "table")) {
            tables.push_back(read_table(ui, form));
        }
    }
}

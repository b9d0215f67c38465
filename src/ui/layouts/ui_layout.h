#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layouts/layout_file.h"

struct Ui;

// The layout file "ui/layouts/" + name + ".sexp", read on first use and kept for the run;
// a file that can't be read stays empty.
const LayoutFile& ui_layout(Ui& ui, std::string_view name);

// The table of a layout file by name, else, for "D_" and eight hexadecimal digits, the
// first table at that address; null after printing "ui: no table %s in layouts/%s.sexp".
const LayoutTable* ui_find_table(Ui& ui, std::string_view file, std::string_view table);

// Sprite row n, or text layer n, of a table; null when the table or the row is missing.
const LayoutSprite* ui_table_row(Ui& ui, std::string_view file, std::string_view table, std::int32_t n);
const TextLayer* ui_table_text_layer(Ui& ui, std::string_view file, std::string_view table, std::int32_t n);
// Draws a table's sprite rows up to its first negative texture; with first_texture other
// than -2 the first row shows that texture instead (a negative one draws nothing).
void ui_draw_table_sprites(Ui& ui, std::string_view file, std::string_view table,
                           std::int32_t first_texture = -2);
// The sprite rows of a table from row first to its end; empty when the table or the row is missing.
std::span<const LayoutSprite> ui_table_rows(Ui& ui, std::string_view file, std::string_view table,
                                            std::int32_t first);

// Exactly count strings from position first of a string table, running on into the
// string tables that follow it where each starts at the address the last one ends at;
// positions below 0 or past what there is give empty strings, and count <= 0 none.
std::vector<std::string> ui_table_strings(Ui& ui, std::string_view file, std::string_view table,
                                          std::int32_t first, std::int32_t count);

// Exactly n numbers of a table and the tables that continue it in the executable (each
// starting where the last ended, by its row type's bytes per row), padded with zeros;
// none for n <= 0.
std::vector<double> ui_table_numbers(Ui& ui, std::string_view file, std::string_view table, std::int32_t n);

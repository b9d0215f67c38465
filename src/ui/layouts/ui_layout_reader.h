#pragma once

#include <string_view>
#include <vector>

#include "sexp/sexp_document.h"
#include "sexp/sexp_ref.h"
#include "ui/layouts/layout_table.h"
#include "ui/text/text_layer.h"

struct Ui;

// Appends the tables of "ui/layouts/" + name + ".sexp", read from the pack that holds it.
// When there is no such pack, or the file can't be loaded or parsed, one "ui: " line is
// printed and nothing is appended. Missing or malformed fields take their defaults.
void ui_read_layout(Ui& ui, std::string_view name, std::vector<LayoutTable>& tables);

// Appends the tables of a parsed layout file.
void ui_layout_tables(const Ui& ui, const bsexp::SexpDocument& doc, std::vector<LayoutTable>& tables);

// One message box row, its lines encoded with the Ui's font.
TextLayer ui_read_text_layer(const Ui& ui, bsexp::SexpRef row);

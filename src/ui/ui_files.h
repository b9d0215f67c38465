#pragma once

#include <string>
#include <string_view>

#include "sexp/sexp.h"

struct PackFile;
struct Ui;

// The pack that holds a data file, opened; null (with a line on standard error) when
// no pack holds it or the pack cannot be opened.
const PackFile* ui_pack_for(Ui& ui, std::string_view name);

// Parses a data file from the pack that holds it. There is no fallback to loose files
// in the data folder. Errors: "no pack holds " + name, or the pack store's texts.
bool ui_read_file(Ui& ui, std::string_view name, bsexp::SexpDocument& out, std::string& error);

#pragma once

#include <string>
#include <string_view>

#include "sexp/sexp.h"

struct PackFile;
struct Ui;

// The pack that holds a data file, opened; null with the reason in error when no pack
// holds it ("no pack holds " + name, also printed once as "ui: no pack holds ...") or
// the pack cannot be opened (the pack store's text, left to the caller to report).
const PackFile* ui_pack_for(Ui& ui, std::string_view name, std::string& error);

// Parses a data file from the pack that holds it. There is no fallback to loose files
// in the data folder. Errors: "no pack holds " + name, or the pack store's texts.
bool ui_read_file(Ui& ui, std::string_view name, bsexp::SexpDocument& out, std::string& error);

#pragma once

#include <string>
#include <string_view>

#include "sexp/sexp.h"

struct PackFile;
struct Ui;

// The pack that holds a data file, opened; null with the reason in error when the file
// index names no pack for it ("no pack holds " + name, printed as "ui: no pack holds ...")
// or the pack cannot be opened (the pack store's text, printed as "ui: ..."). Packs other
// than core are remembered for ui_release_screen_packs.
const PackFile* ui_pack_for(Ui& ui, std::string_view name, std::string& error);

// Parses a data file from the pack that holds it. There is no fallback to loose files
// in the data folder. Errors: "no pack holds " + name when ui_pack_for gives no pack
// (whatever the reason, which ui_pack_for prints), or the pack store's texts.
bool ui_read_file(Ui& ui, std::string_view name, bsexp::SexpDocument& out, std::string& error);

// ": <message> at line <line>" of a parse that failed, for the error of a reader whose
// file was found but did not parse; empty when the document holds no parse error.
std::string ui_parse_detail(const bsexp::SexpDocument& doc);

// Closes the packs opened for the screen being left; core stays open and the layout
// cache is kept, so a later read maps the pack again.
void ui_release_screen_packs(Ui& ui);

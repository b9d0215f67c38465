#pragma once

#include <string>
#include <string_view>

#include "sexp/sexp.h"

struct PackFile;

// Parses the kind-5 entry named exactly name into out (replacing what it held). Errors:
// "pack <pack> has no <name>", "can't parse <name>", "pack <pack>: no memory for <name>";
// error is written only on failure.
bool pack_load_sexp_entry(const PackFile& pack, std::string_view name, bsexp::SexpDocument& out,
                          std::string& error);

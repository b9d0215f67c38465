#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sexp/sexp.h"

struct PackFile;

// Loads "tables/" + file from the pack and calls visit for every top-level form whose
// head is the bare atom row_kind, in file order. False with the pack's message when
// the entry is missing or does not parse.
bool for_each_table_row(const PackFile& pack, std::string_view file, std::string_view row_kind,
                        std::string& error, const std::function<void(bsexp::SexpRef)>& visit);

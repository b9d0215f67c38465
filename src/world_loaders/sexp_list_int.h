#pragma once

#include <cstdint>
#include <string_view>

#include "sexp/sexp.h"

// Value i of the row's child list (key v0 v1 ...), read with the C library's base-0
// integer rules; 0 when the list or the value is missing.
std::int32_t sexp_list_int(bsexp::SexpRef row, std::string_view key, std::uint32_t i);

#pragma once

#include <cstdint>
#include <optional>

#include "brindle/api/setting_value.h"
#include "sexp/parse_storage.h"
#include "sexp/sexp_ref.h"

// One node of a settings file read as a value: a quoted string is a string; an atom
// of an optional minus sign and digits within int32 an int; another atom of integer or decimal text that
// converts completely a float; a list (vec2 x y ...) with numeric x and y a vec2.
// Anything else (a bare word, another list, a short vec2) gives no value.
std::optional<SettingValue> sexp_setting_value(bsexp::SexpRef node);
std::optional<SettingValue> sexp_setting_value(const bsexp::ParseStorage* storage, std::uint32_t index);

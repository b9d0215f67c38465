#pragma once

#include <string>
#include <string_view>

#include "brindle/api/settings_store.h"
#include "sexp/sexp_ref.h"

// The "(key "<key>" <value>)" lines that the top-level settings file and the
// game-settings profiles file share.

// One line per key, keys in ascending byte order: indent, "(key ", the quoted key, one
// space, the value's text, ")" and a line feed.
void append_settings_entry_lines(std::string& out, const SettingsStore& store, std::string_view indent);

// Each child of values after its head that is a list of at least three elements headed
// by the atom key, with a quoted-string key and a value as second and third elements,
// sets that key (a later entry of one key wins). Other children are skipped.
void read_settings_entries(bsexp::SexpRef values, SettingsStore& store);

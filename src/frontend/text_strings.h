#pragma once

#include <string>
#include <string_view>

struct Ui;

// The text of a key of text/strings.sexp ("str.19c608"), read through the Ui's packs on
// the first call that finds the table empty; empty when the key is absent or the file
// cannot be read (the next call then tries again). A later form of a key wins.
std::string text_string_by_key(Ui& ui, std::string_view key);

// Empties the table, so that the next lookup reads the file again; for tests.
void text_strings_reset();

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sexp/sexp_document.h"
#include "ui/text/text_tables.h"

struct Ui;

// The messages file, read through the packs.
inline constexpr const char* kTextStringsFile = "text/strings.sexp";

// Adds the string records of a parsed messages file: a text under its own "str." address
// unless that id is known already, then under each data reference, replacing what was
// there. Forms of fewer than four children (the header) add nothing. The table keeps the file.
void text_strings_add(MessageTable& table, bsexp::SexpDocument doc);

// Reads the messages file through the packs. A file a pack holds that can't be read or
// parsed is said once a run ("text: " and the reader's message, with the parser's line); a
// file no pack holds is left to the pack reader, which names it.
bool text_strings_read(Ui& ui, bsexp::SexpDocument& doc);
// Says once a run that the messages file failed, with the reader's error.
void text_strings_failed(Ui& ui, const std::string& error);

// The message text of an id; empty when no record names it or the file can't be read.
// The table is built on the first call and kept for the run.
std::string read_text_strings(Ui& ui, std::uint32_t id);

// A message's glyph codes with the end code after them, which the text drawing and width
// functions stop at.
std::vector<std::int16_t> ui_text_codes_ended(const Ui& ui, std::string_view text);

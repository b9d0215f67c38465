#pragma once

// File loaders.

#include <optional>
#include <string>

#include "sexp/sexp_document.h"

namespace bsexp {

// Reads the whole file (binary) and parses it. On success returns true and error is
// untouched. Failures, for a path P:
//   "can't open " P                                   file cannot be opened or read
//   "can't parse " P ": " message " at line " line     syntax error
//   "can't parse " P                                   parse failed without a record
// The document is replaced whenever the file could be read; after a failed open it
// keeps its earlier contents.
bool read_sexp_file(const std::string& path, SexpDocument& doc, std::string& error);

// The whole content of a file; no value when it cannot be opened (or read).
std::optional<std::string> read_text_file(const std::string& path);

} // namespace bsexp

#pragma once

// File loaders.

#include <cstdint>
#include <string>

#include "sexp/sexp_document.h"

namespace bsexp {

// Bounds on what one text file may hold, per kind of file: past them a file is
// refused rather than read whole into memory.
inline constexpr std::uint64_t kSettingsFileBytesMax = 4ull << 20;
inline constexpr std::uint64_t kDataFileBytesMax = 64ull << 20;

// Reads the whole file (binary) and parses it. On success returns true and error is
// untouched. Failures, for a path P:
//   "can't open " P                                   no such file, or it can't be opened
//   "can't read " P ": not a regular file"             a folder, FIFO or device
//   "can't read " P ": larger than " N " bytes"        past max_bytes
//   "can't parse " P ": " message " at line " line     syntax error
//   "can't parse " P                                   parse failed without a record
// The document is replaced whenever the file could be read; otherwise it keeps its
// earlier contents.
bool read_sexp_file(const std::string& path, SexpDocument& doc, std::string& error,
                    std::uint64_t max_bytes = kDataFileBytesMax);

enum class TextFileRead {
    read,      // text holds the whole file
    missing,   // nothing at path (a dangling link counts as nothing)
    unreadable // something is there but it can't be read: error says why
};

// The whole content of the regular file at path when it holds at most max_bytes. Only
// regular files are read, and opening never blocks (a FIFO is refused, not waited on).
// When unreadable, error reads "can't open P", "can't read P: not a regular file" or
// "can't read P: larger than N bytes".
TextFileRead read_text_file(const std::string& path, std::uint64_t max_bytes, std::string& text,
                            std::string& error);

} // namespace bsexp

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sexp/sexp_document.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_ref.h"

// The reading rules the sound files share. Rows are lists with a given head found anywhere
// in the file (a row is not searched further inside); keys are child lists of a row.

// The most one sound table (volume curve, music list, reverb presets, a bank) may hold.
inline constexpr std::uint64_t kAudioTableBytesMax = 4ull << 20;

// Reads the whole regular file, bytes as they are, when it holds at most
// kAudioTableBytesMax; error says why an unreadable one was refused.
bsexp::TextFileRead audio_read_file(const std::string& path, std::string& text, std::string& error);
// Calls row for every list headed by head, depth first in document order.
void audio_walk_rows(const bsexp::SexpDocument& doc, std::string_view head,
                     const std::function<void(bsexp::SexpRef)>& row);
// The key's value as a whole integer (strtol base 0, low 32 bits), else fallback.
std::int32_t audio_row_int(bsexp::SexpRef row, std::string_view key, std::int32_t fallback);
// The key's value (an atom or a quoted string), else empty.
std::string audio_row_string(bsexp::SexpRef row, std::string_view key);
// The key's value when it is a bare atom that is wholly a number, else fallback.
float audio_row_float(bsexp::SexpRef row, std::string_view key, float fallback);

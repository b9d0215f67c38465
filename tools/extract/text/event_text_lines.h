#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extract/text/command_array.h"
#include "setup/family_manifest.h"

struct XbeImage;

namespace extract {

struct GlyphMap;

// Writes text/<kind>.sexp per kind of the arrays (kinds in byte order), every main line and
// its furigana under the script's text ids, raising lines per main line; one text-lines entry
// per file. False, without a message, at the first file that can't be written.
bool write_event_text_lines(const XbeImage& xbe, const GlyphMap& map, const std::vector<CommandArray>& arrays,
                            const std::string& text_dir, FamilyManifest& manifest, std::int32_t& lines);

} // namespace extract

#pragma once

#include <cstdint>
#include <string>

#include "extract/text/command_array.h"

struct XbeImage;

namespace extract {

struct GlyphMap;
struct ScriptNames;

// The array's commands as script lines, each starting with two spaces: a page label first
// and after every wait, a text pair merged into one text line (its reading as a comment),
// the end form last with no line feed. counter rises by one per line of a command, so a
// merged pair counts once.
std::string write_script_commands(const XbeImage& xbe, const GlyphMap& map, const ScriptNames& names,
                                  const CommandArray& array, std::int32_t& counter);

} // namespace extract

#pragma once

#include <string>
#include <vector>

#include "extract/text/harvested_string.h"

struct XbeImage;

namespace extract {

struct GlyphMap;

// The displayable Shift-JIS strings of the executable: those its tables point to (or hold),
// in table order, then the loose runs of .rdata and .data that look like text by their
// references and glyph coverage. False when .rdata or .data is missing (out empty).
bool harvest_xbe_strings(const XbeImage& xbe, const GlyphMap& map, std::vector<HarvestedString>& out,
                         std::string& error);

} // namespace extract

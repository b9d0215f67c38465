#pragma once

#include <string>
#include <vector>

#include "extract/text/harvested_string.h"
#include "setup/extract_context.h"

struct XbeImage;

namespace extract {

struct GlyphMap;

// The displayable Shift-JIS strings of the executable: those its tables point to (or hold),
// in table order, then the loose runs of .rdata and .data that look like text by their
// references and glyph coverage. False when .rdata or .data is missing, or when the sections
// searched for references name more bytes than the file holds (out empty); false with an
// empty error, out empty, once the context's cancel is raised (looked at every few
// thousand bytes of every walk; null: no cancel).
bool harvest_xbe_strings(const XbeImage& xbe, const GlyphMap& map, std::vector<HarvestedString>& out,
                         std::string& error, const ExtractContext* context = nullptr);

} // namespace extract

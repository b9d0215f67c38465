#pragma once

#include <cstdint>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

// The text of tables/stage_lighting.sexp: the point-light defaults, then per selector the
// lighting record, shadow colour, depth of field, heat haze and lamps the battle sets at
// stage load. Never fails: unmapped reads give zeros.
std::string write_stage_lighting(const XbeImage& xbe);

// The floats at address, address + 4 and address + 8, the last with its sign flipped (a
// zero prints -0), joined by single spaces.
std::string format_lighting_vector(const XbeImage& xbe, std::uint32_t address);

// The int32 values at address, address + 4 and address + 8 in decimal, single spaces.
std::string format_lighting_ints(const XbeImage& xbe, std::uint32_t address);

} // namespace extract

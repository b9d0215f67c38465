#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "setup/extract_context.h"
#include "setup/xbe_image.h"

namespace extract {

inline constexpr const char* kStagePropsPath = "tables/stage_props.sexp";
inline constexpr const char* kRandTablePath = "tables/rand_table.sexp";
// The random table's length, as the game steps through it.
inline constexpr std::int32_t kRandTableValues = 0x7FF;

// The point at the address in the port frame: x and y as stored, then -z, a zero z of
// either sign printed "0".
std::string format_stage_point(const XbeImage& xbe, std::uint32_t address);
// The int32 at the address and at address + 4, one space between.
std::string format_int_pair(const XbeImage& xbe, std::uint32_t address);
// The eight int32 from the address on, single spaces.
std::string format_selector_ints(const XbeImage& xbe, std::uint32_t address);

// Route address to the last segment printed, filled from the route-choice rows and the sky
// routes; ascending address order is the routes' order in the file.
using StageRoutes = std::map<std::uint32_t, std::int32_t>;
StageRoutes stage_routes(const XbeImage& xbe);

// The text of tables/stage_props.sexp.
std::string write_stage_props_text(const XbeImage& xbe);
// The text of tables/rand_table.sexp: 0x7FF values, sixteen a line.
std::string write_rand_table_text(const XbeImage& xbe);

// Writes the text under the data folder (making "tables"); false with "stage-props: can't
// write <relative>" on standard error.
bool write_stage_props_file(const ExtractContext& context, const std::string& relative,
                            const std::string& text);

} // namespace extract

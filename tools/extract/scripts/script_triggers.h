#pragma once

#include <cstdint>
#include <string>

struct XbeImage;

namespace extract {

struct ScriptNames;

// The trigger lines of the event-trigger rows that play the talk state, in row order, with
// the policy line (background, cast, music, volume) of the first after its trigger line;
// empty when no row plays it.
std::string write_script_triggers(const XbeImage& xbe, const ScriptNames& names, std::int32_t state);

} // namespace extract

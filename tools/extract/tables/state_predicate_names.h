#pragma once

#include <cstdint>
#include <string>

namespace extract {

// The name of an application state: the 48 screens, the talk states, the logo and none;
// "unknown" for any other number, negative ones included.
std::string app_state_name(std::int32_t state);

// The name of a slot of the executable's predicate table; 75 is "none" (no predicate) and
// the unnamed slots, like any number outside 0..75, are "always".
std::string event_predicate_names(std::int32_t slot);

} // namespace extract

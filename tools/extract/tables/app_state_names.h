#pragma once

#include <cstdint>
#include <string>

namespace extract {

// The name of an application state: the 48 screens, the talk states, the logo and none;
// "unknown" for any other number, negative ones included.
std::string app_state_name(std::int32_t state);

} // namespace extract

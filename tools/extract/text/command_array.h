#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extract/text/event_command.h"

namespace extract {

// One command array found in the executable.
struct CommandArray {
    std::string name;                   // "talk_30" for a story conversation, else kind_address
    std::string kind;                   // "talk", "bio", "bark" or "maker"
    std::uint32_t address = 0;          // its first command
    std::int32_t state = -1;            // the talk state of a story conversation
    std::vector<EventCommand> commands; // up to and including the end command
    std::vector<std::string> used_by;   // each place that stores its address, as a form
};

} // namespace extract

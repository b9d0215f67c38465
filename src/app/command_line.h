#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/input/pointer_event.h"
#include "pc/settings/launch_options.h"

// Written to standard error whenever the command line is rejected.
extern const std::string_view usage_text;

// Fills options from the arguments (the first one is the program's name). On an argument
// it does not understand it prints the usage text on standard error and returns false.
bool parse_command_line(int argc, const char* const* argv, LaunchOptions& options);

// Reads "U:X:Y,..." into events (appending); false on a malformed item.
bool parse_pointer_events(const char* text, std::vector<PointerEvent>& events);

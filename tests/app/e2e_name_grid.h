#pragma once

#include <filesystem>
#include <string>

#include "private_display.h"

// Typing into the name entry of a real run: the keyboard's script.
namespace e2e {

// A shell script for the keyboard of the run's own display: it waits for the name entry's
// state line in root/stdout.txt and for this run's window (found by the program's pid),
// focuses it, runs keys, then then, and asks the program to quit (SDL turns the signal into a
// quit event, so the story dump is written as on any end); a run whose name entry never shows
// is asked to quit as well.
std::string e2e_typing_script(const PrivateDisplay& display, const std::filesystem::path& root,
                              const std::string& keys, const std::string& then);

} // namespace e2e

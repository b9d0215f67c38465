#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Small helpers the mods tests share: outside programs as oracles, and file times.
namespace mods_test {

// Runs a shell command and returns its standard output; fails the test when it exits
// with another code than 0.
std::string run_command(const std::string& command);
// The lines of a text, without their line feeds.
std::vector<std::string> lines_of(const std::string& text);
// Runs mods_models.py with the mode and the input file.
std::string run_model(const std::string& mode, const std::filesystem::path& input);
// Shell quoting for one argument.
std::string shell_quote(const std::string& text);
// Moves the file's write time by whole seconds from what it is now.
void shift_write_time(const std::filesystem::path& path, int seconds);

} // namespace mods_test

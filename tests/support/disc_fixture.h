#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace disc_test {

// Runs the Python disc builder: what is "xbe", "game-xbe", "image" or "folder", the
// description is JSON. Returns what the builder printed; fails the test when it fails.
std::string disc_build(const std::string& what, const std::filesystem::path& out,
                       const std::string& description);

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);

// The output of a shell command, its status in status.
std::string command_output(const std::string& command, int& status);

} // namespace disc_test

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace disc_tool_test {

// The output of a shell command, its exit code in status.
std::string command_output(const std::string& command, int& status);
// A path quoted for the shell.
std::string quoted(const std::string& text);
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);

// Sets GRAVELSTORM_DEV_RELEASE for its lifetime.
class ReleaseKey {
public:
    explicit ReleaseKey(const std::string& value);
    ~ReleaseKey();
    ReleaseKey(const ReleaseKey&) = delete;
    ReleaseKey& operator=(const ReleaseKey&) = delete;
};

} // namespace disc_tool_test

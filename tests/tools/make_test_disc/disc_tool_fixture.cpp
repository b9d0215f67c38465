/*
 * Runs shell commands for the disc tests and keeps the release key in the environment while a
 * ReleaseKey lives.
 */
#include "tools/make_test_disc/disc_tool_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/wait.h>

namespace disc_tool_test {

std::string command_output(const std::string& command, int& status)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    const int raw = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1, as a failed popen does.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string quoted(const std::string& text)
{
    std::string out = "'";
    // Closes the quotes, adds an escaped quote and reopens them: a'b becomes 'a'\''b'.
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ReleaseKey::ReleaseKey(const std::string& value)
{
    setenv("GRAVELSTORM_DEV_RELEASE", value.c_str(), 1);
}

ReleaseKey::~ReleaseKey()
{
    // Removes the variable whatever it held before, so two lifetimes must not overlap.
    unsetenv("GRAVELSTORM_DEV_RELEASE");
}

} // namespace disc_tool_test

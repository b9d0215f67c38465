/*
 * Runs outside programs through the shell and splits their output, so tests can compare results
 * with find, diff or a Python model. run_model quotes its paths with shell_quote and goes through
 * run_command, which reports trouble as a test failure and still returns what it read.
 */
#include "brindle/mods/mod_test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <sys/wait.h>

namespace mods_test {

std::string run_command(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "can't run " << command;
        return out;
    }
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), got);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return out;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // Empty lines are kept, but a final line feed adds none: "a\n\nb\n" gives "a", "" and "b".
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string shell_quote(const std::string& text)
{
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds \' and opens
    // it again: it's becomes 'it'\''s'.
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run_model(const std::string& mode, const std::filesystem::path& input)
{
    return run_command(std::string(QT_SYSTEM_PYTHON3) + " " + shell_quote(QT_MODS_MODELS) + " " + mode + " " +
                       shell_quote(input.string()));
}

void shift_write_time(const std::filesystem::path& path, int seconds)
{
    const std::filesystem::file_time_type now = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, now + std::chrono::seconds(seconds));
}

} // namespace mods_test

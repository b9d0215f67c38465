#include "support/disc_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace disc_test {

std::string command_output(const std::string& command, int& status)
{
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    status = pclose(pipe);
    return out;
}

std::string disc_build(const std::string& what, const std::filesystem::path& out,
                       const std::string& description)
{
    const std::filesystem::path json = out.string() + ".json";
    qt_test::write_file(json, description);
    int status = 0;
    const std::string printed =
        command_output(std::string("'") + QT_DISC_PYTHON + "' '" + QT_DISC_BUILD + "' " + what + " '" +
                           out.string() + "' '" + json.string() + "'",
                       status);
    EXPECT_EQ(status, 0) << "disc builder failed on " << description.substr(0, 200);
    return printed;
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace disc_test

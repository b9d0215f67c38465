/*
 * Turns a payload into text lines by running a Python dump script on it, and checks that expected
 * lines occur among them in order. Tests chain the two, so a payload is judged by a reader
 * separate from the C++ decoder.
 */
#include "cook/support/payload_dump.h"

#include <cstdio>
#include <memory>

#include "support/test_support.h"

namespace cook_test {

std::vector<std::string> python_dump(std::string_view kind, const std::vector<std::uint8_t>& payload)
{
    qt_test::TempDir dir;
    const std::filesystem::path file = dir / "payload.bin";
    qt_test::write_file(file,
                        std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
    const std::string command = std::string("'") + QT_PYTHON + "' '" + QT_PAYLOAD_DUMP + "' " +
                                std::string(kind) + " '" + file.string() + "'";
    std::vector<std::string> lines;
    // Declared after dir, so it is destroyed first: pclose waits for the script to end before the
    // directory object goes.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        // The failure is returned as a line, so it appears in the message holds_in_order prints.
        lines.push_back("payload: can't run " + command);
        return lines;
    }
    std::string line;
    // c stays an int so that a 0xff byte can't be taken for EOF.
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get())) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

::testing::AssertionResult holds_in_order(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) {
            ++at;
        }
        if (at == lines.size()) {
            std::string all;
            for (const std::string& l : lines) {
                all += "\n  " + l;
            }
            return ::testing::AssertionFailure() << "no line \"" << want << "\" in order in:" << all;
        }
        // Steps past the match, so a line expected twice must occur twice. Lines a, b, a satisfy
        // a, a but not b, b.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

} // namespace cook_test

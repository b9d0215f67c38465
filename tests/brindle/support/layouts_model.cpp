/*
 * Runs the Python layouts model through the shell and collects what it prints, and spells bytes as
 * hex for it.
 */
#include "brindle/support/layouts_model.h"

#include <cstdio>

namespace brindle_test {

std::vector<std::string> run_layouts_model(const std::vector<std::string>& args)
{
    // The single quotes make the shell pass spaces and dollar signs through unchanged.
    std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_LAYOUTS_MODEL + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    std::string line;
    // c is an int so that the byte 0xff stays distinct from EOF.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // A model that failed half-way gives nothing rather than a part.
    if (::pclose(pipe) != 0)
        lines.clear();
    return lines;
}

std::string layouts_model_hex(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // Without the unsigned cast, a byte such as 0xe9 could be negative and index before the
        // digits; as 233 it gives "e9".
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

} // namespace brindle_test

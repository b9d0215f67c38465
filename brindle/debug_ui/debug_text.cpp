#include "brindle/debug_ui/debug_text.h"

#include <imgui.h>

#include <charconv>
#include <cmath>

namespace {

// Thousandths below this are whole numbers a double holds exactly.
constexpr double kExactThousandths = 1e15;

} // namespace

char* write_decimal(char* out, std::int64_t value)
{
    return std::to_chars(out, out + kDebugNumberRoom, value).ptr;
}

char* write_fixed3(char* out, float value)
{
    // A float has 24 significant bits, so its thousandfold is exact in a double, and
    // rounding that to a whole number in the current mode (ties to even) is what printf
    // does with the exact decimal value.
    const double thousandths = static_cast<double>(value) * 1000.0;
    if (!(std::fabs(thousandths) < kExactThousandths))
        return std::to_chars(out, out + kDebugNumberRoom, static_cast<double>(value),
                             std::chars_format::fixed, 3)
            .ptr;
    const auto whole = static_cast<std::uint64_t>(std::fabs(std::nearbyint(thousandths)));
    // printf keeps the sign of a negative value that rounds to zero ("-0.000").
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, out + kDebugNumberRoom - 1, whole / 1000).ptr;
    const auto fraction = static_cast<unsigned>(whole % 1000);
    out[0] = '.';
    out[1] = static_cast<char>('0' + fraction / 100);
    out[2] = static_cast<char>('0' + fraction / 10 % 10);
    out[3] = static_cast<char>('0' + fraction % 10);
    return out + 4;
}

void append_decimal(std::string& line, std::int64_t value)
{
    char digits[kDebugNumberRoom];
    line.append(digits, write_decimal(digits, value));
}

void append_fixed3(std::string& line, float value)
{
    char digits[kDebugNumberRoom];
    line.append(digits, write_fixed3(digits, value));
}

void debug_line_text(const std::string& line)
{
    ImGui::TextUnformatted(line.data(), line.data() + line.size());
}

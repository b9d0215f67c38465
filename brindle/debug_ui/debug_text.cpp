#include "brindle/debug_ui/debug_text.h"

#include <imgui.h>

#include <charconv>
#include <cmath>

namespace {

// Room for any 64-bit decimal, and for a float in fixed notation with three decimals
// (39 digits before the point at most).
constexpr std::size_t kNumberRoom = 64;
// Thousandths below this are whole numbers a double holds exactly.
constexpr double kExactThousandths = 1e15;

void append_digits(std::string& line, std::uint64_t value)
{
    char digits[kNumberRoom];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
    line.append(digits, end.ptr);
}

} // namespace

void append_decimal(std::string& line, std::int64_t value)
{
    char digits[kNumberRoom];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
    line.append(digits, end.ptr);
}

void append_fixed3(std::string& line, float value)
{
    // A float has 24 significant bits, so its thousandfold is exact in a double, and
    // rounding that to a whole number in the current mode (ties to even) is what printf
    // does with the exact decimal value.
    const double thousandths = static_cast<double>(value) * 1000.0;
    if (!(std::fabs(thousandths) < kExactThousandths)) {
        char digits[kNumberRoom];
        const std::to_chars_result end = std::to_chars(
            digits, digits + sizeof(digits), static_cast<double>(value), std::chars_format::fixed, 3);
        line.append(digits, end.ptr);
        return;
    }
    const auto whole = static_cast<std::uint64_t>(std::fabs(std::nearbyint(thousandths)));
    // printf keeps the sign of a negative value that rounds to zero ("-0.000").
    if (std::signbit(value))
        line += '-';
    append_digits(line, whole / 1000);
    const auto fraction = static_cast<unsigned>(whole % 1000);
    const char decimals[4] = {'.', static_cast<char>('0' + fraction / 100),
                              static_cast<char>('0' + fraction / 10 % 10),
                              static_cast<char>('0' + fraction % 10)};
    line.append(decimals, sizeof(decimals));
}

void debug_line_text(const std::string& line)
{
    ImGui::TextUnformatted(line.data(), line.data() + line.size());
}

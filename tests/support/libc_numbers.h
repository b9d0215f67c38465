#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt_test {

// What libc (through Debian's python3) makes of one spelling: strtod and how much of it
// it used, strtoul base 0 cut to 32 bits and base 16, the decimal integer rule, the float
// rule, strtof, strtol base 0 cut to 32 bits, and strtoll base 0 with the bytes it took. The
// independent model of the layout, effects and save readers' numbers.
struct LibcNumber {
    double strtod = 0.0;
    std::size_t strtod_used = 0;
    std::uint32_t strtoul = 0;
    unsigned long strtoul_hex = 0;
    std::optional<std::int32_t> decimal;
    std::optional<float> float_rule;
    float strtof = 0.0f;
    std::int32_t strtol = 0;
    std::int64_t strtoll = 0;
    std::size_t strtoll_used = 0;
};

// One entry per spelling, in order; empty when the script could not run.
std::vector<LibcNumber> libc_numbers(const std::vector<std::string>& spellings);

// got equals want, or both are NaN.
void expect_same_number(double got, double want, const std::string& spelling, const char* what);

} // namespace qt_test

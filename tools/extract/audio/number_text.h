#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace extract {

// printf "%.<digits>f" of value, in the C locale's form whatever the process locale.
inline std::string fixed_text(double value, int digits)
{
    char text[512];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return std::string(text, result.ptr);
}

// "%.3f" of frames / rate, the rate read as signed 32-bit. Rate 0 says nothing of a sound's
// length, so it reads as none.
inline std::string seconds_text(std::uint64_t frames, std::uint32_t rate)
{
    const std::int32_t signed_rate = std::int32_t(rate);
    if (signed_rate == 0)
        return fixed_text(0.0, 3);
    return fixed_text(double(frames) / double(signed_rate), 3);
}

} // namespace extract

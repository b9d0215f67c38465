#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

// Keyed reads for the online records. A number must fit its field: nlohmann's cast of
// 1e300 into 32 bits is undefined and -5 into an unsigned field wraps, so either raises
// the library's type_error naming the key. In-range fractions are cut toward zero.
template <typename T>
T online_read_number(const nlohmann::json& object, const char* key, T fallback)
{
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    const nlohmann::json& value = *found;
    bool fits = true;
    if (value.is_number_float()) {
        const double cut = std::trunc(value.get<double>());
        // 2^bits as a double is exact; the maximum itself may not be.
        const double top = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double bottom = std::is_signed_v<T> ? -top : 0.0;
        fits = std::isfinite(cut) && cut >= bottom && cut < top;
    } else if (value.is_number_unsigned()) {
        fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else if (value.is_number_integer()) {
        const std::int64_t n = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>)
            fits = n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
        else
            fits = n >= 0;
    }
    if (!fits)
        throw nlohmann::json::type_error::create(
            302, std::string("number out of range for \"") + key + "\": " + value.dump(), &value);
    return value.get<T>();
}

inline std::string online_read_text(const nlohmann::json& object, const char* key)
{
    return object.value(key, std::string());
}

inline bool online_read_flag(const nlohmann::json& object, const char* key, bool fallback)
{
    return object.value(key, fallback);
}

#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qt_test {

// Builds pack entry payloads as the cook writes them: little-endian fields with no
// padding, each array and string preceded by its 32-bit count.
struct PayloadWriter {
    std::vector<std::uint8_t> bytes;

    template <typename T>
    PayloadWriter& raw(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
        return *this;
    }
    PayloadWriter& u8(std::uint8_t v) { return raw(v); }
    PayloadWriter& u32(std::uint32_t v) { return raw(v); }
    PayloadWriter& i32(std::int32_t v) { return raw(v); }
    PayloadWriter& f32(float v) { return raw(v); }
    PayloadWriter& str(std::string_view s)
    {
        u32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    template <typename T>
    PayloadWriter& array(const std::vector<T>& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        u32(static_cast<std::uint32_t>(v.size()));
        const auto* p = reinterpret_cast<const std::uint8_t*>(v.data());
        bytes.insert(bytes.end(), p, p + v.size() * sizeof(T));
        return *this;
    }
};

} // namespace qt_test

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

// The writing side of PackEntryReader: little-endian fields with no padding, each
// array and string preceded by its 32-bit count. Entry encoders, the cook and the
// tests write payloads with it.
struct PackEntryWriter {
    std::vector<std::uint8_t> bytes;

    template <typename T>
    PackEntryWriter& raw(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
        return *this;
    }
    PackEntryWriter& u8(std::uint8_t v) { return raw(v); }
    PackEntryWriter& u32(std::uint32_t v) { return raw(v); }
    PackEntryWriter& i32(std::int32_t v) { return raw(v); }
    PackEntryWriter& f32(float v) { return raw(v); }
    // n raw bytes, the mirror of PackEntryReader::read_block.
    PackEntryWriter& block(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return *this;
    }
    PackEntryWriter& str(std::string_view s)
    {
        u32(static_cast<std::uint32_t>(s.size()));
        return block(s.data(), s.size());
    }
    // A record count, the mirror of PackEntryReader::read_record_count.
    PackEntryWriter& count(std::size_t n) { return u32(static_cast<std::uint32_t>(n)); }
    template <typename T>
    PackEntryWriter& array(const std::vector<T>& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        count(v.size());
        return block(v.data(), v.size() * sizeof(T));
    }
};

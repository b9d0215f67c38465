#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// Bounded little-endian reader over one entry's bytes. A read that does not fit yields
// zero or empty and clears ok for good; each later read is decided on its own fit, so
// a decoder's later fields still come from the right place.
struct PackEntryReader {
    const std::uint8_t* cursor = nullptr;
    const std::uint8_t* end = nullptr;
    bool ok = true;

    PackEntryReader() = default;
    PackEntryReader(const void* data, std::uint64_t size)
        : cursor(static_cast<const std::uint8_t*>(data)), end(cursor + size)
    {
    }

    std::uint64_t remaining() const { return static_cast<std::uint64_t>(end - cursor); }

    std::uint32_t read_u32();
    std::int32_t read_i32() { return static_cast<std::int32_t>(read_u32()); }
    float read_f32();
    std::uint8_t read_u8();
    // n raw bytes into out; zeros when they do not fit.
    void read_block(void* out, std::size_t n);
    std::string read_string();
    // uint32 count, then that many records of at least least_bytes each in the payload; a
    // count whose records cannot fit in the remaining bytes reads as 0. Decoders pass their
    // record's least size, so a damaged count can't ask for more records than bytes can hold.
    std::uint32_t read_record_count(std::uint32_t least_bytes = 1);

    // uint32 count, then count x sizeof(T) bytes copied in one block.
    template <typename T>
    void read_array(std::vector<T>& out)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        out.clear();
        std::uint32_t count = 0;
        if (!read_count(count)) {
            return;
        }
        std::uint64_t bytes = std::uint64_t{count} * sizeof(T);
        if (bytes > remaining()) {
            ok = false;
            return;
        }
        out.resize(count);
        if (bytes != 0) {
            std::memcpy(out.data(), cursor, bytes);
        }
        cursor += bytes;
    }

private:
    // The uint32 count in front of a string or array; false when it does not fit.
    bool read_count(std::uint32_t& count)
    {
        if (remaining() < 4) {
            return fail();
        }
        std::memcpy(&count, cursor, 4);
        cursor += 4;
        return true;
    }

    bool fail()
    {
        ok = false;
        cursor = end;
        return false;
    }
};

#pragma once

// The fuzz programs' reader of one input as a stream of small numbers: past the end every
// byte reads as zero, so a short input still makes a whole (empty-ish) case.

#include <cstddef>
#include <cstdint>

namespace qt_fuzz {

struct FuzzBytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint8_t next() { return at < size ? data[at++] : 0; }
    // Low byte first.
    std::int16_t next16() { return std::int16_t(next() | (next() << 8)); }
    // High byte first.
    std::int32_t word()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | next();
        return std::int32_t(v);
    }
    bool more() const { return at < size; }
};

} // namespace qt_fuzz

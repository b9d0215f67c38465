#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// A bounds-checked cursor over a fight record: once a read falls short, it and every
// later read fail and leave their destinations untouched.
struct RecordReader {
    std::string_view source;
    std::size_t position = 0;
    bool ok = true;
};

inline bool record_read_bytes(RecordReader& reader, void* destination, std::size_t n)
{
    if (!reader.ok || reader.source.size() - reader.position < n) {
        reader.ok = false;
        return false;
    }
    if (n > 0)
        std::memcpy(destination, reader.source.data() + reader.position, n);
    reader.position += n;
    return true;
}

inline std::size_t record_bytes_left(const RecordReader& reader)
{
    return reader.source.size() - reader.position;
}

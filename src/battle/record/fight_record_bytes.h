#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Little-endian words of fight records: the record is this build's memory image, so
// a word is written and read as its bytes in memory.
static_assert(std::endian::native == std::endian::little);

template <class Word>
void record_append_word(std::string& out, Word value)
{
    char bytes[sizeof(Word)];
    std::memcpy(bytes, &value, sizeof(Word));
    out.append(bytes, sizeof(Word));
}

inline void record_append_bytes(std::string& out, const void* data, std::size_t size)
{
    out.append(static_cast<const char*>(data), size);
}

// The word at offset; the caller has checked that it lies inside bytes.
template <class Word>
Word record_word_at(std::string_view bytes, std::size_t offset)
{
    Word value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(Word));
    return value;
}

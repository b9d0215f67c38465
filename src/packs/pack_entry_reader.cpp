/*
 * Takes values off the front of a payload, comparing the bytes left with the size needed before
 * each copy. A read that doesn't fit gives zeros or an empty string and marks the failure instead
 * of throwing, so decoders can run straight through.
 */
#include "packs/pack_entry_reader.h"

std::uint32_t PackEntryReader::read_u32()
{
    if (remaining() < 4) {
        fail();
        return 0;
    }
    std::uint32_t value;
    std::memcpy(&value, cursor, 4);
    cursor += 4;
    return value;
}

float PackEntryReader::read_f32()
{
    // Goes through read_u32 for its bounds check, so a short read gives 0.0.
    std::uint32_t bits = read_u32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::uint8_t PackEntryReader::read_u8()
{
    if (remaining() < 1) {
        fail();
        return 0;
    }
    return *cursor++;
}

void PackEntryReader::read_block(void* out, std::size_t n)
{
    if (remaining() < n) {
        // Cleared so that the caller never sees uninitialised bytes after a short read.
        std::memset(out, 0, n);
        fail();
        return;
    }
    if (n != 0) {
        std::memcpy(out, cursor, n);
    }
    cursor += n;
}

std::string PackEntryReader::read_string()
{
    std::uint32_t count = 0;
    if (!read_count(count)) {
        return {};
    }
    // Checked before the string is built, so a false count can't cause a large allocation.
    if (count > remaining()) {
        ok = false;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(cursor), count);
    cursor += count;
    return text;
}

// The count itself is consumed first, so the bound covers only the bytes after it. A refused count
// returns 0, which callers can pass straight to resize.
std::uint32_t PackEntryReader::read_record_count(std::uint32_t least_bytes)
{
    std::uint32_t count = read_u32();
    // Formed in 64 bits: the product of two 32-bit factors never wraps.
    if (std::uint64_t{count} * least_bytes > remaining()) {
        ok = false;
        return 0;
    }
    return count;
}

/*
 * Builds texture set files in memory from a plain description, including sets whose stored counts,
 * offsets or order are out of the ordinary. The fixed part is laid out first with zeroes, then
 * pixel data and palettes are appended, and each append goes back to fill in its offset. Offsets
 * count from the start of the set.
 */
#include "extract/textures/texture_set_builder.h"

namespace texset_test {

// Code 0x0C with 3 levels and log2 sides 2 and 2 gives 0x02230C00. Nothing is masked, so an
// oversized value spills into the next field.
std::uint32_t format_word(std::uint32_t code, std::uint32_t levels, std::uint32_t log2_width,
                          std::uint32_t log2_height)
{
    return code << 8 | levels << 16 | log2_width << 20 | log2_height << 24;
}

// Each side is stored less one in 12 bits: 8 x 4 gives 7 | 3 << 12 = 0x3007, and 4096 gives 0xFFF,
// the largest that fits.
std::uint32_t size_word(int width, int height)
{
    return std::uint32_t(width - 1) | std::uint32_t(height - 1) << 12;
}

// Writes little-endian over what is there, growing the buffer with zeroes when the word ends past
// it.
void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    if (bytes.size() < at + 4) {
        bytes.resize(at + 4);
    }
    for (int i = 0; i < 4; ++i) {
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
    }
}

void append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    put_u32(bytes, bytes.size(), value);
}

void append_u16(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    bytes.push_back(std::uint8_t(value));
    bytes.push_back(std::uint8_t(value >> 8));
}

namespace {

void builder_add_palettes(const FixtureSet& set, std::size_t refs, std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < set.textures.size(); ++i) {
        const FixtureTexture& texture = set.textures[i];
        if (texture.palette.empty()) {
            continue;
        }
        const std::size_t record = bytes.size();
        append_u32(bytes, 0);
        // Points at the count word 8 bytes into the record; the entries follow that count.
        append_u32(bytes, std::uint32_t(record + 8));
        append_u32(bytes, texture.palette_count < 0 ? std::uint32_t(texture.palette.size())
                                                    : std::uint32_t(texture.palette_count));
        for (const std::uint32_t entry : texture.palette) {
            append_u32(bytes, entry);
        }
        // Without a table, refs equals records, so writing here would overwrite the first record.
        if (set.palette_table) {
            put_u32(bytes, refs + 4 * i, std::uint32_t(record));
        }
    }
}

void builder_add_data(const FixtureSet& set, std::size_t records, std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 0; i < set.textures.size(); ++i) {
        const FixtureTexture& texture = set.textures[i];
        // Pads with zeroes up to the wanted start; data already past it simply follows on.
        if (bytes.size() < texture.data_at) {
            bytes.resize(texture.data_at);
        }
        const std::size_t at = bytes.size();
        bytes.insert(bytes.end(), texture.data.begin(), texture.data.end());
        put_u32(bytes, records + 20 * i + 4, std::uint32_t(at) | texture.data_top_bits);
    }
}

} // namespace

std::vector<std::uint8_t> build_texture_set(const FixtureSet& set)
{
    const std::size_t count = set.textures.size();
    std::vector<std::uint8_t> bytes;
    append_u32(bytes, set.magic);
    append_u32(bytes, std::uint32_t(count));
    // Two textures with a palette table put the references at 16, the records at 24 and the first
    // appended byte at 64.
    const std::size_t refs = 8 + 4 * count;
    const std::size_t records = refs + (set.palette_table ? 4 * count : 0);
    bytes.resize(records + 20 * count);
    for (std::size_t i = 0; i < count; ++i) {
        put_u32(bytes, 8 + 4 * i, std::uint32_t(records + 20 * i));
        put_u32(bytes, records + 20 * i + 12, set.textures[i].format);
        put_u32(bytes, records + 20 * i + 16, set.textures[i].size);
    }
    if (set.palettes_first) {
        builder_add_palettes(set, refs, bytes);
        builder_add_data(set, records, bytes);
    } else {
        builder_add_data(set, records, bytes);
        builder_add_palettes(set, refs, bytes);
    }
    return bytes;
}

} // namespace texset_test

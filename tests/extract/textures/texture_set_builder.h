#pragma once

#include <cstdint>
#include <vector>

namespace texset_test {

inline constexpr std::uint32_t kMagic = 0x80000101;
inline constexpr std::uint32_t kCodeA8R8G8B8 = 0x06;
inline constexpr std::uint32_t kCodeP8 = 0x0B;
inline constexpr std::uint32_t kCodeDxt1 = 0x0C;
inline constexpr std::uint32_t kCodeDxt5 = 0x0F;

// A texture record's format word: code in bits 8-15, levels in 16-19, log2 sides in 20-27.
std::uint32_t format_word(std::uint32_t code, std::uint32_t levels = 0, std::uint32_t log2_width = 0,
                          std::uint32_t log2_height = 0);
// A record's size word for a width and height of 1 to 4096.
std::uint32_t size_word(int width, int height);

struct FixtureTexture {
    std::uint32_t format = 0;
    std::uint32_t size = 0;
    std::vector<std::uint8_t> data;
    std::uint32_t data_top_bits = 0;    // or'ed into the record's data word
    std::uint32_t data_at = 0;          // the data starts here, or later when the bytes before run on
    std::vector<std::uint32_t> palette; // A, R, G, B words; empty: no palette record
    std::int64_t palette_count = -1;    // the stored entry count; -1: the palette's size
};

struct FixtureSet {
    std::uint32_t magic = kMagic;
    bool palette_table = true;   // a palette reference per texture after the record offsets
    bool palettes_first = false; // palettes before the pixel data, so the data ends the file
    std::vector<FixtureTexture> textures;
};

// Header, record offsets, palette references, 20-byte records, then the data and palettes.
std::vector<std::uint8_t> build_texture_set(const FixtureSet& set);

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
void append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value);
void append_u16(std::vector<std::uint8_t>& bytes, std::uint32_t value);

} // namespace texset_test

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "setup/xbe_section.h"

// An Xbox executable held whole in memory, read at the virtual addresses it was linked at.
struct XbeImage {
    std::vector<std::uint8_t> bytes;
    std::uint32_t base_address = 0;
    std::vector<XbeSection> sections;
};

// Whether the bytes start like an XBE: what xbe_parse asks before it reads a header field.
bool xbe_has_header(const std::vector<std::uint8_t>& bytes);

// The most default.xbe may hold: an executable is loaded whole into the console's memory, so
// none is larger. Checked before the file is read.
inline constexpr std::uint64_t kXbeBytesMax = 64ull << 20;

// Takes the file's bytes (kept even when the parse fails) and builds the section table.
// The name only appears in the error text. A section count past 4096 is refused (the text
// names the table and the count); a name is cut at 256 bytes.
bool xbe_parse(XbeImage& image, std::vector<std::uint8_t> bytes, const std::string& name, std::string& error);

// Copies length bytes found at the address (zeros past the section's stored bytes); false when
// no section holds the address.
bool xbe_read_at(const XbeImage& image, std::uint32_t address, void* out, std::size_t length);

// Typed little-endian reads: 0 (or "") at an address no section holds.
std::uint32_t xbe_read_u32(const XbeImage& image, std::uint32_t address);
std::int32_t xbe_read_i32(const XbeImage& image, std::uint32_t address);
std::uint16_t xbe_read_u16(const XbeImage& image, std::uint32_t address);
std::uint8_t xbe_read_u8(const XbeImage& image, std::uint32_t address);
float xbe_read_f32(const XbeImage& image, std::uint32_t address);
// The bytes up to the NUL, at most 4096.
std::string xbe_read_cstring(const XbeImage& image, std::uint32_t address);

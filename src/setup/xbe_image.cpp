/*
 * Turns an executable's bytes into a section table and answers reads by virtual address. xbe_parse
 * has to fill the image first: it turns the header's addresses into file offsets by subtracting
 * the base address. The typed reads all end in xbe_read_at, which finds the section that holds the
 * address and copies from its stored bytes.
 */
#include "setup/xbe_image.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t xbe_min_size = 512;
constexpr std::size_t xbe_section_header_size = 56;
constexpr std::size_t xbe_cstring_limit = 4096;
// Far more than any executable has; a larger count is a damaged header.
constexpr std::uint32_t xbe_sections_max = 4096;
// Section names are a few letters; a name with no NUL nearby is cut here.
constexpr std::size_t xbe_section_name_max = 256;

// A field wholly outside the file reads as 0. Offsets are 64-bit so a bound can't wrap.
std::uint32_t file_u32(const std::vector<std::uint8_t>& bytes, std::uint64_t offset)
{
    // All four bytes must lie inside: in a 512-byte file offset 508 is read, while 509 gives 0.
    if (offset + 4 > bytes.size())
        return 0;
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Assembles the value byte by byte, so the host's byte order doesn't matter: 34 12 gives 0x1234. T
// may be at most four bytes wide. The result of xbe_read_at can be ignored because it zeroes raw
// before it looks for a section.
template <typename T>
T read_little(const XbeImage& image, std::uint32_t address)
{
    std::uint8_t raw[sizeof(T)] = {};
    xbe_read_at(image, address, raw, sizeof(T));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint32_t>(raw[i]) << (8 * i);
    return static_cast<T>(value);
}

} // namespace

bool xbe_has_header(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= xbe_min_size && std::memcmp(bytes.data(), "XBEH", 4) == 0;
}

bool xbe_parse(XbeImage& image, std::vector<std::uint8_t> bytes, const std::string& name, std::string& error)
{
    // Cleared before any check, so a refused file can't keep the sections of an earlier parse.
    image.sections.clear();
    image.base_address = 0;
    image.bytes = std::move(bytes);
    const std::vector<std::uint8_t>& file = image.bytes;
    if (!xbe_has_header(file)) {
        error = name + " is not an XBE";
        return false;
    }
    image.base_address = file_u32(file, 0x104);
    const std::uint32_t count = file_u32(file, 0x11C);
    // With base 0x10000, a table at address 0x10178 starts at file offset 0x178.
    const std::uint32_t table_offset = file_u32(file, 0x120) - image.base_address;
    if (count > xbe_sections_max) {
        error = name + ": its section header table says " + std::to_string(count) + " sections, more than " +
                std::to_string(xbe_sections_max);
        image.base_address = 0;
        return false;
    }
    // A damaged count can't make more sections than headers that start inside the file. The
    // header offset wraps at 32 bits, as the table's address does.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t h = table_offset + static_cast<std::uint32_t>(xbe_section_header_size) * i;
        // Skipped headers leave no gap, so an index in sections may differ from the header's
        // index. A header cut off by the file's end still makes a section, its lost fields 0.
        if (h >= file.size())
            continue;
        XbeSection section;
        section.virtual_address = file_u32(file, h + 0x04);
        section.virtual_size = file_u32(file, h + 0x08);
        section.raw_offset = file_u32(file, h + 0x0C);
        section.raw_size = file_u32(file, h + 0x10);
        const std::uint32_t name_offset = file_u32(file, h + 0x14) - image.base_address;
        for (std::uint64_t n = name_offset;
             n < file.size() && file[n] != 0 && section.name.size() < xbe_section_name_max; ++n)
            section.name.push_back(static_cast<char>(file[n]));
        image.sections.push_back(std::move(section));
    }
    return true;
}

bool xbe_read_at(const XbeImage& image, std::uint32_t address, void* out, std::size_t length)
{
    auto* dest = static_cast<std::uint8_t*>(out);
    if (length > 0)
        std::memset(dest, 0, length);
    // The first section in table order that holds the address wins, and the read doesn't go on
    // into the next one.
    for (const XbeSection& section : image.sections) {
        const std::uint32_t end = section.virtual_address + section.virtual_size;
        if (section.virtual_address > address || address >= end)
            continue;
        const std::uint64_t d = address - section.virtual_address;
        for (std::uint64_t i = 0; i < length; ++i) {
            const std::uint64_t at = section.raw_offset + d + i;
            // Only the first address is held to the virtual size; each byte is checked against the
            // stored size and the file. With raw_size 0x100, four bytes read at d = 0xFE give two
            // from the file and two zeros.
            if (d + i < section.raw_size && at < image.bytes.size())
                dest[i] = image.bytes[at];
        }
        return true;
    }
    return false;
}

std::uint32_t xbe_read_u32(const XbeImage& image, std::uint32_t address)
{
    return read_little<std::uint32_t>(image, address);
}

std::int32_t xbe_read_i32(const XbeImage& image, std::uint32_t address)
{
    return static_cast<std::int32_t>(read_little<std::uint32_t>(image, address));
}

std::uint16_t xbe_read_u16(const XbeImage& image, std::uint32_t address)
{
    return read_little<std::uint16_t>(image, address);
}

std::uint8_t xbe_read_u8(const XbeImage& image, std::uint32_t address)
{
    return read_little<std::uint8_t>(image, address);
}

float xbe_read_f32(const XbeImage& image, std::uint32_t address)
{
    return std::bit_cast<float>(read_little<std::uint32_t>(image, address));
}

std::string xbe_read_cstring(const XbeImage& image, std::uint32_t address)
{
    std::string text;
    for (std::uint32_t k = 0; k < xbe_cstring_limit; ++k) {
        // Each byte looks up its own section, so text may run across adjoining sections; an
        // address outside them reads as 0 and ends it.
        const std::uint8_t c = xbe_read_u8(image, address + k);
        if (c == 0)
            break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

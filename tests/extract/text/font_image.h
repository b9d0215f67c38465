#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "extract/text/sjis_text.h"
#include "setup/xbe_image.h"

namespace text_test {

// The font's tables in the retail executable.
inline constexpr std::uint32_t sjis_order_at = 0x27DE38;
inline constexpr std::uint32_t unicode_order_at = 0x27F030;
inline constexpr std::uint32_t widths_at = 0x1C3FB0;

// An executable made in memory: sections appended with their bytes, values poked at
// virtual addresses.
struct MemoryXbe {
    XbeImage xbe;

    void add_section(const std::string& name, std::uint32_t va, std::uint32_t size)
    {
        XbeSection section;
        section.name = name;
        section.virtual_address = va;
        section.virtual_size = size;
        section.raw_offset = static_cast<std::uint32_t>(xbe.bytes.size());
        section.raw_size = size;
        xbe.bytes.resize(xbe.bytes.size() + size);
        xbe.sections.push_back(section);
    }
    std::uint8_t& at(std::uint32_t va)
    {
        for (const XbeSection& s : xbe.sections)
            if (va >= s.virtual_address && va < s.virtual_address + s.virtual_size)
                return xbe.bytes[s.raw_offset + (va - s.virtual_address)];
        static std::uint8_t nowhere;
        return nowhere;
    }
    void put_u16(std::uint32_t va, std::uint16_t v)
    {
        at(va) = static_cast<std::uint8_t>(v);
        at(va + 1) = static_cast<std::uint8_t>(v >> 8);
    }
};

// The first 2297 codes CP932 gives one character for, from 0x8140 up, but for those to
// avoid.
inline std::vector<std::uint16_t> decodable_codes(const std::set<std::uint16_t>& avoid = {})
{
    std::vector<std::uint16_t> codes;
    for (std::uint32_t code = 0x8140; codes.size() < 2297 && code <= 0xFFFF; ++code)
        if (!avoid.contains(static_cast<std::uint16_t>(code)) &&
            !extract::sjis_code_to_utf8(static_cast<std::uint16_t>(code)).empty())
            codes.push_back(static_cast<std::uint16_t>(code));
    return codes;
}

// The three font tables: the codes (lead byte first), the named characters then 0, and
// the widths of glyphs 0 to 387.
inline MemoryXbe font_xbe(const std::vector<std::uint16_t>& codes, const std::vector<std::uint16_t>& named,
                          const std::vector<std::uint16_t>& widths)
{
    MemoryXbe image;
    image.add_section(".data", 0x1C0000, 0x8000);
    image.add_section(".rdata", 0x27D000, 0x4000);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        image.at(sjis_order_at + 2 * static_cast<std::uint32_t>(k)) =
            static_cast<std::uint8_t>(codes[k] >> 8);
        image.at(sjis_order_at + 2 * static_cast<std::uint32_t>(k) + 1) = static_cast<std::uint8_t>(codes[k]);
    }
    for (std::size_t l = 0; l < named.size(); ++l)
        image.put_u16(unicode_order_at + 2 * static_cast<std::uint32_t>(l), named[l]);
    for (std::size_t l = 0; l < widths.size(); ++l)
        image.put_u16(widths_at + 2 * static_cast<std::uint32_t>(l), widths[l]);
    return image;
}

} // namespace text_test

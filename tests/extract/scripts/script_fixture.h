#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "extract/scripts/script_names.h"
#include "extract/text/command_array.h"
#include "extract/text/glyph_map.h"
#include "setup/xbe_image.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace scripts_test {

// An executable made in memory: sections appended zeroed, values poked at virtual
// addresses (an address in no section pokes nothing).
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
    void put_u8(std::uint32_t va, std::uint8_t v)
    {
        for (const XbeSection& s : xbe.sections)
            if (va >= s.virtual_address && va - s.virtual_address < s.virtual_size)
                xbe.bytes[s.raw_offset + (va - s.virtual_address)] = v;
    }
    void put_u16(std::uint32_t va, std::uint16_t v)
    {
        put_u8(va, static_cast<std::uint8_t>(v));
        put_u8(va + 1, static_cast<std::uint8_t>(v >> 8));
    }
    void put_i32(std::uint32_t va, std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        put_u16(va, static_cast<std::uint16_t>(u));
        put_u16(va + 2, static_cast<std::uint16_t>(u >> 16));
    }
};

// The disc builder's executable with a minimal array for each talk state, and the
// description's additions.
inline XbeImage talk_xbe(const std::string& description)
{
    qt_test::TempDir dir;
    disc_test::disc_build("talk-xbe", dir / "talk.xbe", description);
    XbeImage image;
    std::string error;
    xbe_parse(image, disc_test::file_bytes(dir / "talk.xbe"), "default.xbe", error);
    return image;
}

// The font's character table: glyph k is 'A' + k for k < 26, then CJK ideographs; every
// glyph named, so the map needs no code table.
inline constexpr std::uint32_t font_names_at = 0x27F030;
inline std::vector<std::uint16_t> font_names()
{
    std::vector<std::uint16_t> named;
    for (int k = 0; k < extract::font_glyph_count; ++k)
        named.push_back(static_cast<std::uint16_t>(k < 26 ? 'A' + k : 0x4E00 + k));
    return named;
}

// Where the made-up executable keeps the texts of the command tables.
inline constexpr std::uint32_t text_at = 0x300000;

// Glyph k is the letter 'A' + k for k < 26; glyph 26 is the ideographic space.
inline constexpr std::uint16_t space_glyph = 26;

inline extract::GlyphMap letter_map()
{
    extract::GlyphMap map;
    map.glyphs.resize(27);
    for (int k = 0; k < 26; ++k)
        map.glyphs[static_cast<std::size_t>(k)].text = std::string(1, static_cast<char>('A' + k));
    map.glyphs[space_glyph].text = "\xE3\x80\x80";
    return map;
}

// An executable with one section of texts: string s at text_at + 0x100 * s.
struct TextXbe {
    MemoryXbe image;

    TextXbe() { image.add_section(".data", text_at, 0x10000); }
    std::uint32_t add(std::uint32_t slot, std::initializer_list<std::uint16_t> codes)
    {
        const std::uint32_t at = text_at + 0x100 * slot;
        std::uint32_t va = at;
        for (const std::uint16_t c : codes) {
            image.put_u16(va, c);
            va += 2;
        }
        image.put_u16(va, 0xFFFF);
        return at;
    }
};

// A command from its words, the rest 0.
inline extract::EventCommand command(std::initializer_list<std::uint32_t> words)
{
    extract::EventCommand c;
    std::size_t k = 0;
    for (const std::uint32_t w : words)
        c.words[k++] = w;
    return c;
}

inline constexpr std::uint32_t one_f = 0x3F800000; // 1.0f, the scale words of sprites and portraits

inline extract::CommandArray array(const std::string& name, std::vector<extract::EventCommand> commands)
{
    extract::CommandArray a;
    a.name = name;
    a.kind = "talk";
    a.address = 0xDB4918;
    a.state = 0x30;
    a.commands = std::move(commands);
    return a;
}

inline extract::ScriptNames names()
{
    extract::ScriptNames n;
    n.actors = {"yuki", "roy", "tenka"};
    n.backgrounds = {"park", "garage"};
    return n;
}

} // namespace scripts_test

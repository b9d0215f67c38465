#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "extract/scripts/script_names.h"
#include "extract/text/command_array.h"
#include "extract/text/font_image.h"
#include "extract/text/glyph_map.h"

namespace scripts_test {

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
    text_test::MemoryXbe image;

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

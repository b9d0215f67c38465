/*
 * Builds a texture set of one font picture in memory and places it at a fixed catalogue row,
 * returning whatever the disc answers.
 */
#include "make_test_disc/disc_text.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kTextFontRow = 1684;
constexpr std::uint32_t kTextFontKind = 2; // a kind no other family takes
constexpr int kTextFontWidth = 504;        // 28 cells of 18 texels
constexpr int kTextFontHeight = 36;

void text_append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Header, one record offset, one 20-byte record, then the DXT1 blocks.
std::vector<std::uint8_t> text_font_set(DiscRandom& random)
{
    std::vector<std::uint8_t> bytes;
    text_append_u32(bytes, 0x80000101);
    text_append_u32(bytes, 1);
    text_append_u32(bytes, 12);
    // The header and offset take 12 bytes and the record 20, so the blocks start at byte 32; 126 x
    // 9 blocks of 8 bytes bring the set to 9104 bytes.
    const std::uint32_t data = 12 + 20;
    text_append_u32(bytes, 0);
    text_append_u32(bytes, data);
    text_append_u32(bytes, 0);
    text_append_u32(bytes, 0x0C << 8 | 1 << 16); // DXT1, one level
    // Sides are stored less one, the height from bit 12 up.
    text_append_u32(bytes, std::uint32_t(kTextFontWidth - 1) | std::uint32_t(kTextFontHeight - 1) << 12);
    const int blocks = (kTextFontWidth / 4) * (kTextFontHeight / 4);
    for (int b = 0; b < blocks; ++b) {
        // The first colour, in the low half, is the larger, which selects DXT1's four-colour mode:
        // no random index gives a transparent texel.
        text_append_u32(bytes, 0x0000FFFF); // white and black
        text_append_u32(bytes, static_cast<std::uint32_t>(random.next()));
    }
    return bytes;
}

} // namespace

bool add_text_content(TestDisc& disc, DiscRandom& random)
{
    TestAsset font;
    font.kind = kTextFontKind;
    font.path = "d:\\media\\font\\event_font.xpr";
    font.bytes = text_font_set(random);
    return disc.place_asset("text", kTextFontRow, std::move(font));
}

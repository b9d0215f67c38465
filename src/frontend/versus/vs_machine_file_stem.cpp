#include "frontend/versus/vs_machine_file_stem.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/utf8_append.h"
#include "ui/ui.h"

namespace {

constexpr std::int16_t kVsNameEnd = -1;
constexpr std::uint32_t kVsNoCharacter = 0xFFFFFFFFu;
constexpr std::uint32_t kVsFullwidthFirst = 0xFF01;
constexpr std::uint32_t kVsFullwidthLast = 0xFF5E;
constexpr std::uint32_t kVsFullwidthOffset = 0xFEE0;
constexpr std::uint32_t kVsIdeographicSpace = 0x3000;
constexpr std::string_view kVsStemTail = " for VS";
constexpr std::string_view kVsEmptyStem = "Gantrek for VS";
constexpr std::string_view kVsRefused = "\"*/:<>?\\|.";

// Folds full-width ASCII and the ideographic space to ASCII; other characters stay.
std::uint32_t vs_fold(std::uint32_t c)
{
    if (c >= kVsFullwidthFirst && c <= kVsFullwidthLast)
        return c - kVsFullwidthOffset;
    return c == kVsIdeographicSpace ? ' ' : c;
}

// A character a file name may not hold, or no character at all: written as "_".
bool vs_refused(std::uint32_t c)
{
    if (c == kVsNoCharacter || c < 0x20 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return true;
    return c < 0x80 && kVsRefused.find(char(c)) != std::string_view::npos;
}

} // namespace

std::string vs_machine_file_stem(const Ui& ui, std::span<const std::int16_t> name)
{
    std::size_t count = 0;
    while (count < name.size() && count < kVsStemNameCodes && name[count] != kVsNameEnd)
        ++count;
    if (count == 0)
        return std::string(kVsEmptyStem);

    // The font maps characters to glyphs; a glyph drawn by several takes the lowest one.
    std::array<std::uint32_t, kVsStemNameCodes> chars;
    chars.fill(kVsNoCharacter);
    for (const auto& [character, glyph] : ui.font.glyphs) {
        for (std::size_t i = 0; i < count; ++i) {
            if (chars[i] == kVsNoCharacter && name[i] == glyph)
                chars[i] = character;
        }
    }
    std::string stem;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = chars[i] == kVsNoCharacter ? chars[i] : vs_fold(chars[i]);
        if (vs_refused(c))
            stem += '_';
        else
            utf8_append(stem, c);
    }
    stem += kVsStemTail;
    return stem;
}

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct FontAtlas;

// A text as the game draws it: glyph indexes of the game font and control codes from
// 0xffee up, always ending with kGameTextEnd.
using GameText = std::vector<std::uint16_t>;

inline constexpr std::uint16_t kGameTextEnd = 0xffff;
inline constexpr std::uint16_t kGameTextNewLine = 0xfffe;
inline constexpr std::uint16_t kGameTextMarkReset = 0xfffd;
inline constexpr std::uint16_t kGameTextPress = 0xfffc;
inline constexpr std::uint16_t kGameTextPlayer = 0xfffb;
inline constexpr std::uint16_t kGameTextChip = 0xfffa;
inline constexpr std::uint16_t kGameTextSpeakerA = 0xfff9;
inline constexpr std::uint16_t kGameTextSpeakerB = 0xfff8;
inline constexpr std::uint16_t kGameTextOwnColour = 0xfff7;
// The nine palette colours (0xAARRGGBB) in code order from kGameTextFirstColour.
inline constexpr std::uint16_t kGameTextFirstColour = 0xffee;
inline constexpr std::uint32_t kGameTextPalette[9] = {0xff256584, 0xffeeee66, 0xff66ee33,
                                                      0xff8e4500, 0xff308080, 0xff808080,
                                                      0xffee88ee, 0xffee9500, 0xff66eeee};

// UTF-8 text with {tags} as codes: one code per character, tag or line feed, characters
// through the font's glyph map (0 when it lacks them), then the end code. Never fails.
GameText encode_game_text(const FontAtlas& font, std::string_view text);

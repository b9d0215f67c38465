#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"
#include "story/game_text.h"
#include "story/talk_input.h"

struct TalkContext;
struct TalkPlayer;

// Texture index of the font atlas picture.
inline constexpr std::int32_t kTalkFontTexture = 518;
// Draw order of text glyphs before the op's texture value is added.
inline constexpr std::int32_t kTalkTextOrder = 257;
// Layout mode bits: emit the typing event; metrics choice.
inline constexpr std::uint32_t kTalkModeTyping = 0x1;
inline constexpr std::uint32_t kTalkModeMetrics = 0x2;
inline constexpr std::uint32_t kTalkModeFixedCells = 0x4;
// Glyph flags that make a text pulse.
inline constexpr std::uint32_t kTalkPulseTriangle = 0x20;
inline constexpr std::uint32_t kTalkPulseSoft = 0x2000;
inline constexpr std::uint32_t kTalkPulseBlink = 0x4000;

// Lays text out from (x, y) with at most budget characters, appending glyph quads and the
// typing event; true when its end was reached within the budget, false when the budget
// ran out or a press prompt waits.
bool draw_talk_text(TalkPlayer& player, const TalkContext& context, const GameText& text, std::uint32_t flags,
                    std::int32_t x, std::int32_t y, std::int32_t texture, std::uint32_t colour,
                    std::int32_t budget, std::uint32_t mode, TalkInput input, std::vector<SpriteQuad>& draws,
                    std::vector<std::uint32_t>& events);

// Appends the quad of one glyph at the pen.
void draw_talk_glyph(const TalkContext& context, std::vector<SpriteQuad>& draws, std::int32_t glyph,
                     std::int32_t left, std::int32_t advance, std::int32_t pen_x, std::int32_t pen_y,
                     std::int32_t texture, std::uint32_t colour, std::uint32_t flags);

// The draw class of a draw order, compared unsigned: 0 for 0..8, 15 for the top layer,
// 14 for 0x1000..0x7ffe, else 12.
std::int32_t draw_class_of_code(std::int32_t order);
// Orders outside 0x1000..0x7fff are clipped to the talk frame on the canvas.
bool draw_order_clipped(std::int32_t order);

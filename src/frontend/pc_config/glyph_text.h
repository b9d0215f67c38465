#pragma once

#include <cstdint>
#include <string_view>

#include "ui/pointer/sprite_rect.h"

struct GlyphArt;
struct GlyphSet;
struct Ui;

inline constexpr float kLabelWidth = 192.0f;
inline constexpr float kLabelHeight = 40.0f;

// Whether ch is a letter the set lacks but can build: Q from O and R, Z from N, T and L.
bool glyph_font_has_char(const GlyphSet& set, char ch);
// The advance of one character: its glyph's width, the width of a composed Q or Z, else
// the set's space.
std::int32_t glyph_char_width(const GlyphSet& set, char ch);
// Whether the label set can show ch (the space included): names from outside are sifted
// through it.
bool glyph_char_available(const GlyphArt& art, char ch);
// The width of a text in the label set.
std::int32_t glyph_text_width(const GlyphArt& art, std::string_view text);
// Draws a text in the label set with its line top at (x, y); flags are added to every
// sprite's default flags.
void glyph_text_draw(Ui& ui, const GlyphArt& art, std::string_view text, std::int32_t layer,
                     std::uint32_t colour, std::uint32_t flags, float x, float y);
// Draws a 192 x 40 button at (x, y) with the text centred on it in the button set.
void glyph_label_draw(Ui& ui, const GlyphArt& art, std::string_view text, bool lit, std::int32_t layer,
                      std::uint32_t flags, float x, float y);
// The hit rectangle of a button drawn at (x, y).
SpriteRect text_anchor_point(float x, float y);

#pragma once

#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_render.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/core/page_colour.h"

struct BrindleContext;
struct TTF_Font;

// Pixels between two lines of page text.
inline constexpr int kPageLineHeight = 22;

// The one font pages measure and draw with: the video's UI font, else the process-wide
// drawing font; null when neither opens.
TTF_Font* page_font(const BrindleContext& ctx);
// Width in pixels of the text in the page font; 0 for a null text, no font or a failed
// measurement.
int text_width(const BrindleContext& ctx, const char* text);
int text_width(const BrindleContext& ctx, const std::string& text);
// The text at (x, y), inside the clip when one is given; the renderer's own clip comes
// back afterwards.
void draw_text_clipped(const BrindleContext& ctx, SDL_Renderer* renderer, const char* text, int x, int y,
                       PageColour colour, const SDL_Rect* clip);
// Lines of the text for the width: paragraphs at newlines, words joined by one space
// while they fit; a word wider than the width stands alone. No lines for a null or
// empty text, the whole text as one line for a width of 0 or less.
std::vector<std::string> wrap_text_lines(const BrindleContext& ctx, const char* text, int width);
// The text from the running y down, 22 pixels a line, optionally right-aligned in the
// width and wrapped to it; y ends below the last line.
void draw_text_block(const BrindleContext& ctx, SDL_Renderer* renderer, const char* text, int x, int& y,
                     int width, PageColour colour, const SDL_Rect* clip, bool right_aligned, bool wrapped);

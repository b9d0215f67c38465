#pragma once

#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_render.h>

#include <cstdint>
#include <string>

struct TTF_Font;

// Colour words are 0xAABBGGRR: red in the lowest byte.

// The text with its top-left corner at (x, y), unscaled; nothing for a null font or
// renderer, an empty text or a text that cannot be rendered. Rendered textures are
// kept between frames (text_texture_cache).
void draw_text_texture(TTF_Font* font, SDL_Renderer* renderer, const std::string& text, int x, int y,
                       std::uint32_t colour);
// draw_text_texture with the process-wide drawing font, opened on first use.
void draw_text(SDL_Renderer* renderer, const std::string& text, int x, int y, std::uint32_t colour);
// The filled rectangle, then its one-pixel outline.
void fill_rect_outlined(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint32_t fill,
                        std::uint32_t outline);
// SDL_SetRenderDrawColor with the word's four bytes.
void set_draw_colour(SDL_Renderer* renderer, std::uint32_t colour);

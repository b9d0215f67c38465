/*
 * Draws text and outlined rectangles through an SDL renderer. Text becomes a texture obtained from
 * the shared cache and is drawn at the texture's own size. The rectangle helper changes the
 * renderer's draw colour and does not restore it.
 */
#include "brindle/video/draw_2d.h"

#include "brindle/video/text_texture_cache.h"
#include "brindle/video/ui_font.h"

void draw_text_texture(TTF_Font* font, SDL_Renderer* renderer, const std::string& text, int x, int y,
                       std::uint32_t colour)
{
    if (font == nullptr || renderer == nullptr || text.empty())
        return;
    // The cache keeps the texture for later frames, so it is not destroyed here.
    SDL_Texture* texture = text_texture_cache().texture(renderer, font, text, colour);
    if (texture == nullptr)
        return;
    float w = 0.0f;
    float h = 0.0f;
    if (!SDL_GetTextureSize(texture, &w, &h))
        return;
    const SDL_FRect rect{static_cast<float>(x), static_cast<float>(y), w, h};
    SDL_RenderTexture(renderer, texture, nullptr, &rect);
}

void draw_text(SDL_Renderer* renderer, const std::string& text, int x, int y, std::uint32_t colour)
{
    // Tested before load_ui_font, so an empty text does not cause the font to be opened.
    if (renderer == nullptr || text.empty())
        return;
    draw_text_texture(load_ui_font(), renderer, text, x, y, colour);
}

void set_draw_colour(SDL_Renderer* renderer, std::uint32_t colour)
{
    // 0xCD1A1210 gives red 16, green 18, blue 26 and alpha 205.
    SDL_SetRenderDrawColor(
        renderer, static_cast<Uint8>(colour & 0xFFu), static_cast<Uint8>((colour >> 8) & 0xFFu),
        static_cast<Uint8>((colour >> 16) & 0xFFu), static_cast<Uint8>((colour >> 24) & 0xFFu));
}

void fill_rect_outlined(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint32_t fill,
                        std::uint32_t outline)
{
    // The outline comes second because it covers the fill's edge pixels; its colour stays set
    // afterwards.
    set_draw_colour(renderer, fill);
    SDL_RenderFillRect(renderer, &rect);
    set_draw_colour(renderer, outline);
    SDL_RenderRect(renderer, &rect);
}

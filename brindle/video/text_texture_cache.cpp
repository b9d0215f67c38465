/*
 * Keeps rendered text as textures so repeated draws skip the font rendering. A lookup either
 * stamps an existing entry with the current frame or renders and stores a new one, and end_frame
 * advances the counter that ages them. The cache owns its textures, so a returned pointer is good
 * only until its entry is dropped.
 */
#include "brindle/video/text_texture_cache.h"

#include <SDL3_ttf/SDL_ttf.h>

#include <functional>

namespace {

SDL_Texture* render_text(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                         std::uint32_t colour)
{
    // Red sits in the lowest byte and alpha in the highest: 0xFF0000FF is opaque red.
    const SDL_Color fg{static_cast<Uint8>(colour & 0xFFu), static_cast<Uint8>((colour >> 8) & 0xFFu),
                       static_cast<Uint8>((colour >> 16) & 0xFFu),
                       static_cast<Uint8>((colour >> 24) & 0xFFu)};
    // Length 0 makes SDL_ttf read up to the terminating null.
    SDL_Surface* surface = TTF_RenderText_Blended(font, text.c_str(), 0, fg);
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_DestroySurface(surface);
    if (texture != nullptr)
        SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    return texture;
}

} // namespace

std::size_t TextTextureCache::KeyHash::operator()(const Key& key) const
{
    std::size_t hash = std::hash<std::string>{}(key.text);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<const void*>{}(key.renderer));
    mix(std::hash<const void*>{}(key.font));
    mix(key.colour);
    return hash;
}

SDL_Texture* TextTextureCache::texture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                                       std::uint32_t colour)
{
    Key key{renderer, font, colour, text};
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.last_frame = frame_;
        return it->second.texture;
    }
    SDL_Texture* texture = render_text(renderer, font, text, colour);
    // Failures are not stored, so the next request for the same text tries again.
    if (texture == nullptr)
        return nullptr;
    ++renders_;
    if (entries_.size() >= kMaxEntries) {
        // A full cache first loses what was not drawn this frame. If every entry was drawn this
        // frame, the second pass with frame_ + 1 empties it, destroying textures already handed
        // out in this frame.
        drop_unused_since(frame_);
        if (entries_.size() >= kMaxEntries)
            drop_unused_since(frame_ + 1);
    }
    entries_.emplace(std::move(key), Entry{texture, frame_});
    return texture;
}

void TextTextureCache::end_frame()
{
    ++frame_;
    // The test keeps the unsigned subtraction from wrapping. An entry last drawn in frame 0
    // survives until frame_ reaches 61, when the limit becomes 1.
    if (frame_ > kKeepFrames)
        drop_unused_since(frame_ - kKeepFrames);
}

// Entries stamped with exactly `frame` stay.
void TextTextureCache::drop_unused_since(std::uint64_t frame)
{
    std::erase_if(entries_, [frame](const auto& entry) {
        if (entry.second.last_frame >= frame)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void TextTextureCache::forget_renderer(SDL_Renderer* renderer)
{
    std::erase_if(entries_, [renderer](const auto& entry) {
        if (entry.first.renderer != renderer)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void TextTextureCache::forget_font(TTF_Font* font)
{
    std::erase_if(entries_, [font](const auto& entry) {
        if (entry.first.font != font)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

TextTextureCache& text_texture_cache()
{
    static TextTextureCache cache;
    return cache;
}

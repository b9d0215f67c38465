#pragma once

#include <SDL3/SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct TTF_Font;

// Rendered text textures kept by renderer, font, text and colour word, so that a page
// drawing the same texts every frame renders and uploads each of them once. Entries
// not drawn for a while are dropped at the frame end; the owner of a renderer or font
// must forget it before destroying it.
class TextTextureCache {
public:
    // Frames an entry survives without being drawn.
    static constexpr std::uint64_t kKeepFrames = 60;
    // Beyond this many entries the stale ones go at once (a host may never end frames).
    static constexpr std::size_t kMaxEntries = 4096;

    TextTextureCache() = default;
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The texture of the text, rendered on a miss; null when the text cannot be rendered.
    SDL_Texture* texture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                         std::uint32_t colour);
    // Counts a frame and drops the entries not drawn in the last kKeepFrames frames.
    void end_frame();
    // Destroys and drops every entry made with the renderer, or with the font.
    void forget_renderer(SDL_Renderer* renderer);
    void forget_font(TTF_Font* font);

    std::size_t size() const { return entries_.size(); }
    // How many texts were rendered so far (cache misses that succeeded).
    std::uint64_t renders() const { return renders_; }

private:
    struct Key {
        SDL_Renderer* renderer;
        TTF_Font* font;
        std::uint32_t colour;
        std::string text;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t last_frame;
    };

    void drop_unused_since(std::uint64_t frame);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t renders_ = 0;
};

// The cache every framework text drawing goes through (main thread only).
TextTextureCache& text_texture_cache();

#pragma once

#include <cstdint>
#include <vector>

// The scene texture ids of the keys already asked in this frame, by key, so that a key many
// primitives name is looked up by name once a frame. Emptied at every frame's start: the
// key-to-name map may change between frames (a stage or fighter load), never inside one.
struct TextureKeyIds {
    std::vector<std::int32_t> ids; // kTextureKeyUnasked where the key was not asked yet
};

inline constexpr std::int32_t kTextureKeyUnasked = INT32_MIN;
// Keys from this on (and negative ones) are looked up every time rather than kept.
inline constexpr std::int32_t kTextureKeyKept = 1 << 16;

// Forgets every kept id; the storage stays for the next frame.
void texture_key_ids_reset(TextureKeyIds& kept);

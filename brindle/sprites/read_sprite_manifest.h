#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "brindle/sprites/sprite_definition.h"

// The most frames a manifest's grid (or its frame list) may ask for.
inline constexpr std::int64_t kMaxSpriteGridFrames = 4096;
// The largest manifest read, and the longest name or image text in it.
inline constexpr std::uint64_t kMaxSpriteManifestBytes = 1u << 20;
inline constexpr std::size_t kMaxSpriteNameBytes = 1024;

// Reads a sprite manifest (lines of key = value) into out. The name defaults to the
// file's stem; the image text is kept as written and must be a relative path that
// stays below the manifest's folder. False, with only error set, for "failed to open",
// a file that is not regular or is past kMaxSpriteManifestBytes, "image not specified",
// an unsafe image path, a name or image past kMaxSpriteNameBytes, more frames than
// kMaxSpriteGridFrames or a grid past the 32-bit pixel range. Malformed lines and frames are skipped
// silently.
bool read_sprite_manifest(const std::string& manifest_path, SpriteDefinition& out, std::string& error);

#pragma once

#include <cstdint>
#include <string>

#include "brindle/sprites/sprite_definition.h"

// The most frames a manifest's grid may ask for.
inline constexpr std::int64_t kMaxSpriteGridFrames = 4096;

// Reads a sprite manifest (lines of key = value) into out. The name defaults to the
// file's stem; the image text is kept as written and must be a relative path that
// stays below the manifest's folder. False, with only error set, for "failed to open",
// "image not specified", an unsafe image path or a grid past kMaxSpriteGridFrames or
// the 32-bit pixel range. Malformed lines and frames are skipped silently.
bool read_sprite_manifest(const std::string& manifest_path, SpriteDefinition& out, std::string& error);

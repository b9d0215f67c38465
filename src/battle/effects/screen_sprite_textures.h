#pragma once

#include <cstdint>

// The global texture indices of the effects' screen sprites: the hand-over points them at the
// effects' own textures every frame.
inline constexpr std::int32_t kFlareTexture = 293;  // the lens-flare cells
inline constexpr std::int32_t kNoiseTexture = 320;  // the noise rows
inline constexpr std::int32_t kScreenTexture = 547; // the whole 640 x 480 picture

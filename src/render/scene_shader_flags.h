#pragma once

#include <cstdint>

// What the scene programs make of a draw's first two push words (shaders/scene_flags.glsl
// holds the same values and says what each does in the shaders).

// Push word 0, shader_flags.
inline constexpr std::uint32_t kSceneFlagFog = 0x1;          // the frame's fog by eye distance
inline constexpr std::uint32_t kSceneFlagAlphaTest = 0x2;    // fully clear fragments dropped
inline constexpr std::uint32_t kSceneFlagVertexColour = 0x4; // the mesh colour modulates; else white
inline constexpr std::uint32_t kSceneFlagHighlight = 0x8;    // directional highlight, the block's shade
inline constexpr std::uint32_t kSceneFlagLit = 0x10;         // ambient and directional light
inline constexpr std::uint32_t kSceneFlagCutout = 0x8000;    // the alpha test drops below one half

// Push word 1, stage_modes: one byte per texture stage, stage 0 lowest.
inline constexpr std::uint8_t kStageOpMask = 0x3;
inline constexpr std::uint8_t kStageOff = 0;
inline constexpr std::uint8_t kStageModulate = 1;     // colour times the stage's texture
inline constexpr std::uint8_t kStageAdd = 2;          // the texture's colour added
inline constexpr std::uint8_t kStageTint = 3;         // colour times the push tint, no texture
inline constexpr std::uint8_t kStageAlphaFirst = 0x4; // stage 0: its alpha multiplies the fragment's
inline constexpr std::uint8_t kStageAlphaLater = 0x8; // stages 1-3: the same

// The frame block's first two vectors for scene frames: the fog colour (r, g, b, 1), then
// fog start, end, density and mode.
inline constexpr float kFogModeNone = 0.0f;
inline constexpr float kFogModeExp = 1.0f;
inline constexpr float kFogModeExp2 = 2.0f;
inline constexpr float kFogModeLinear = 3.0f;

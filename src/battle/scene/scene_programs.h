#pragma once

#include <cstdint>

// The renderer's program ids the scene's draw commands name.
namespace scene_program {
inline constexpr std::uint8_t kFfMesh = 0;
inline constexpr std::uint8_t kFog = 1;
inline constexpr std::uint8_t kPoint = 2; // 2 + variant lit, 4 + variant unlit
inline constexpr std::uint8_t kBump = 6;
inline constexpr std::uint8_t kReflect = 7;
inline constexpr std::uint8_t kSeabump = 8;
inline constexpr std::uint8_t kSkinned = 9;
inline constexpr std::uint8_t kSkinnedShadow = 10;
inline constexpr std::uint8_t kShadowVolume = 11;
inline constexpr std::uint8_t kShadowScreen = 12;
inline constexpr std::uint8_t kOptical = 14;
inline constexpr std::uint8_t kRainbow = 15;
inline constexpr std::uint8_t kEffopt = 16;
inline constexpr std::uint8_t kCockpit = 17;
} // namespace scene_program

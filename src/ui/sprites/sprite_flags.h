#pragma once

#include <cstdint>

// Flags of a sprite request the menu drawing reads; the rest pass to the renderer.
inline constexpr std::uint32_t kSpriteCentreOnSource = 0x4; // with 0x8: centre on the drawn size
inline constexpr std::uint32_t kSpriteCentred = 0x8;        // x, y give the centre
inline constexpr std::uint32_t kSpritePulse = 0x20;         // alpha follows the triangle wave
inline constexpr std::uint32_t kSpriteHidden = 0x100;
inline constexpr std::uint32_t kSpriteOpaque = 0x200;
inline constexpr std::uint32_t kSpriteMirrorX = 0x400;
inline constexpr std::uint32_t kSpritePulseHigh = 0x2000; // pulse between 0.3 and 1
inline constexpr std::uint32_t kSpriteBlink = 0x4000;
inline constexpr std::uint32_t kSpriteWholeScreen = 0x10000000;
inline constexpr std::uint32_t kSpriteOverlay = 0x20000000;

// Overlay sprites below this draw-order key are raised by kOverlayRaise into the upper bands.
inline constexpr std::int32_t kOverlayRaiseBelow = 0x1000;
inline constexpr std::int32_t kOverlayRaise = 0x7000;
// The last band: the fade quad, outside the screen adjust.
inline constexpr std::int32_t kBlendTop = 0x7FFF;

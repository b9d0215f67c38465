#pragma once

#include <cstdint>

// Which framework menu the pages show; the pause overlay is the only mode its close
// entry ends.
inline constexpr std::uint8_t kPageModeNone = 0;
inline constexpr std::uint8_t kPageModeMainMenu = 1;
inline constexpr std::uint8_t kPageModeSessionMenu = 2;
inline constexpr std::uint8_t kPageModePauseOverlay = 3;

#pragma once

#include <cstdint>

// Sprite texture keys: 0..0xFFFF texture-set keys, 0x10000 + N global texture N, -2 a
// request whose texture does not exist, any other negative key untextured.
inline constexpr std::int32_t kSpriteKeyBase = 0x10000;
inline constexpr std::int32_t kSpriteKeyMissing = -2;
inline constexpr std::int32_t kTextureSetKeyLast = 0xFFFF;
// Shows the movie frame, else the story picture, else its texture-set file.
inline constexpr std::int32_t kPictureKey = 549;

#pragma once

#include <cstdint>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

// Where the side tables lie and how many rows each has.
inline constexpr std::uint32_t kSpriteKindsAddress = 0x215D68;
inline constexpr int kSpriteKindRows = 4;
inline constexpr std::uint32_t kSpriteKindRowSize = 32;
inline constexpr std::uint32_t kFlareCellsAddress = 0x22E370;
inline constexpr int kFlareCellRows = 12;
inline constexpr std::uint32_t kFlarePiecesAddress = 0x22E430;
inline constexpr int kFlarePieceRows = 32; // at most: a cell of -1 ends them
inline constexpr std::uint32_t kFlareRowSize = 16;
inline constexpr std::uint32_t kImpactFxAddress = 0x253320;
inline constexpr int kImpactFxRows = 13;
inline constexpr std::uint32_t kImpactFxRowSize = 12;
inline constexpr std::uint32_t kFootLandingsAddress = 0x242AF0;
inline constexpr int kFootLandingRows = 15;
inline constexpr std::uint32_t kFootLandingRowSize = 12;
inline constexpr std::uint32_t kShotLooksAddress = 0x2533C0;
inline constexpr int kShotLookRows = 18;
inline constexpr std::uint32_t kShotLookRowSize = 44;
inline constexpr std::uint32_t kLampGlowModelsAddress = 0x242BFC;
inline constexpr int kLampGlowModels = 14;
inline constexpr std::uint32_t kLampGlowColumnsAddress = 0x242C34;
inline constexpr int kLampGlowColumns = 4;
inline constexpr std::uint32_t kArcDelaysAddress = 0x2325F8;
inline constexpr int kArcDelays = 16;

// Appends the eight side sections in file order: sprite kinds, flare cells and pieces,
// impacts, foot landings, shot looks, lamp glows, arc delays; one line per form.
void append_effect_side_tables(std::string& out, const XbeImage& xbe);

} // namespace extract

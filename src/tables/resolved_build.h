#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "tables/part_row_head.h"
#include "world/game_state/garage_build.h"
#include "world/game_state/owned_part.h"

// Colour and sticker rows above these are out of range and fall back to the limit's
// default.
constexpr int kMaxColorRow = 56;
constexpr int kMaxStickerRow = 205;

// One machine build in catalogue rows and tune levels; also the row type of the
// catalogue's ready-made machine builds (only those carry a name).
struct ResolvedBuild : PartRowHead {
    int32_t body = -1;
    int32_t body_tune = 0;
    int32_t leg = -1;
    int32_t leg_tune = 0;
    int32_t chip = -1;
    int32_t chip_tune = 0;
    // Arm A, arm B (arm weapon rows), back A, back B (back weapon rows).
    std::array<int32_t, 4> weapon_rows = {-1, -1, -1, -1};
    std::array<int32_t, 4> weapon_tunes = {0, 0, 0, 0};
    int32_t color = 0;
    int32_t sticker = kMaxStickerRow;
    // Options carry no tune.
    std::array<int32_t, 10> option_rows = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The owned part a garage slot number names, or null when the place is empty.
const OwnedPart* owned_part_at(std::span<const OwnedPart> slots, int slot);

// Resolves a garage build through the owned-part slots into catalogue rows and tunes.
void build_resolve(ResolvedBuild& out, std::span<const OwnedPart> slots, const GarageBuild& build);

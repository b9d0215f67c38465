#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frontend/garage/part_list.h"
#include "ui/sprites/kept_quads.h"
#include "world/game_state/garage_build.h"
#include "world/game_state/owned_part.h"

// Body, leg, the arms, the backs, the chip, the options, then the shown entry.
inline constexpr std::size_t kGarageCardParts = 7 + GarageBuild::kOptions + 1;

// The open part card's quads with everything they were drawn from but the clock, so that
// an update whose inputs match queues them again instead of working out the card's totals,
// numbers and names anew. The catalogue (loaded with the front end), the texture sizes, the
// glyph atlas and the layout files are read once for the run, as the layout numbers are.
struct GarageCardKept {
    std::int32_t kind = 0;
    std::int32_t side = 0;
    std::int32_t garage = -1;
    std::int32_t machine_class = 0;
    PartListEntry entry;
    GarageBuild build{};
    // The owned parts the card reads: those at the build's places, then the entry's.
    std::array<OwnedPart, kGarageCardParts> parts{};
    KeptQuads drawn;
};

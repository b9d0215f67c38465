#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/game_state/garage_build.h"
#include "world/game_state/owned_part.h"

// The garages: the owned parts, the ten builds, which garages are open and which is
// selected, and the colours and stickers owned.
struct Garages {
    static constexpr int kBuilds = 10;
    static constexpr int kColors = 57;
    static constexpr int kStickers = 206;

    std::array<OwnedPart, kOwnedPartSlotCount> owned;
    std::array<GarageBuild, kBuilds> builds;
    std::uint32_t unlocked;                             // bit g: garage g is open
    std::int32_t selected;                              // 0..9, -1 none
    std::array<std::uint8_t, kColors> colors_owned;     // owned count per colour row
    std::array<std::uint8_t, kStickers> stickers_owned; // owned count per sticker row

    friend bool operator==(const Garages&, const Garages&) = default;
};
static_assert(sizeof(Garages) == 6932);

// Where the fields lie in the record, as the world hash and the fight record read it.
inline constexpr std::size_t kGaragesBuildsAt = 6120;
inline constexpr std::size_t kGaragesBuildBytes = 54;
inline constexpr std::size_t kGaragesBuildNameAt = 34;
inline constexpr std::size_t kGaragesNameCodes = 9;
inline constexpr std::size_t kGaragesUnlockedAt = 6660;
inline constexpr std::size_t kGaragesSelectedAt = 6664;
inline constexpr std::size_t kGaragesColorsAt = 6668;
inline constexpr std::size_t kGaragesStickersAt = 6725;
inline constexpr std::int32_t kGaragesCount = Garages::kBuilds;
static_assert(offsetof(Garages, builds) == kGaragesBuildsAt);
static_assert(sizeof(GarageBuild) == kGaragesBuildBytes);
static_assert(offsetof(GarageBuild, name) == kGaragesBuildNameAt);
static_assert(GarageBuild::kNameCodes == kGaragesNameCodes);
static_assert(offsetof(Garages, unlocked) == kGaragesUnlockedAt);
static_assert(offsetof(Garages, selected) == kGaragesSelectedAt);
static_assert(offsetof(Garages, colors_owned) == kGaragesColorsAt);
static_assert(offsetof(Garages, stickers_owned) == kGaragesStickersAt);

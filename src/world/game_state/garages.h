#pragma once

#include <cstddef>
#include <cstdint>

// The garages: owned parts and builds. Its fields belong to the game-state code;
// the simulation only carries the record.
struct Garages {
    std::uint8_t bytes[6932];
};
static_assert(sizeof(Garages) == 6932);

// Where the fields others read lie in the record: the ten builds after the 255 owned-part
// slots, each build's nine-code name, and the selected garage (-1 none).
inline constexpr std::size_t kGaragesBuildsAt = 6120;
inline constexpr std::size_t kGaragesBuildBytes = 54;
inline constexpr std::size_t kGaragesBuildNameAt = 34;
inline constexpr std::size_t kGaragesNameCodes = 9;
inline constexpr std::size_t kGaragesSelectedAt = 6664;
inline constexpr std::int32_t kGaragesCount = 10;
// The unlocked mask (four bytes) lies between the builds and the selected garage.
static_assert(kGaragesBuildsAt + kGaragesCount * kGaragesBuildBytes + 4 == kGaragesSelectedAt);

#pragma once

#include <cstdint>

// One weapon block of a mount's chain, at rest.
struct MountBlock {
    static constexpr std::uint8_t kFollows = 1; // alternate frame on an arm, aim pitch on the back

    std::int32_t parent = -1; // an earlier block of the same mount, else the mount frame
    std::int32_t position[3] = {0, 0, 0};
    std::uint32_t angles[3] = {0, 0, 0};
    std::uint8_t unused = 0;
    std::uint8_t flags = 0;
    std::uint8_t reserved_30[2] = {0, 0};
};
static_assert(sizeof(MountBlock) == 32);

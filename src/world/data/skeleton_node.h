#pragma once

#include <cstdint>
#include <vector>

// One node of the shared skeleton node list of a fight; children are indices into it.
struct SkeletonNode {
    static constexpr std::int32_t kLegChain = 2;
    static constexpr std::int32_t kShortChainEnd = 4;
    static constexpr std::int32_t kPartSwitch = 7;
    static constexpr std::int32_t kNotStored = 20; // slots from here on are not kept

    std::int32_t type = 0;
    std::uint32_t flags = 0;
    std::int32_t track = -1;
    std::int32_t translate[3] = {0, 0, 0};
    std::uint32_t rotate[3] = {0, 0, 0};
    std::uint8_t bend = 0;
    std::uint8_t reserved_29[3] = {0, 0, 0};
    std::int32_t slot = kNotStored;
    std::uint8_t reserved_36[4] = {0, 0, 0, 0};
    std::vector<std::int32_t> children;
};

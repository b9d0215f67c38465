#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "audio/mpeg/mpeg_vlc.h"

// A code tree with the walk over its first eight bits worked out for every byte, so that a
// read takes a short code in one step and a long one from the node those bits reach.
struct MpegVlcLookup {
    struct Step {
        std::int16_t state_or_value = 0; // the node reached, or the leaf's value
        std::uint8_t bits = 0;           // bits the walk took
        std::uint8_t leaf = 0;
    };

    std::span<const MpegVlc> tree;
    std::array<Step, 256> first{};
};

MpegVlcLookup mpeg_vlc_lookup_build(std::span<const MpegVlc> tree);

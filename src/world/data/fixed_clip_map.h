#pragma once

#include <cstdint>
#include <vector>

#include "world/data/fixed_track.h"

using FixedClip = std::vector<FixedTrack>;

// A motion set in fixed point: motion slot (or channel) to clip index, and the clips.
struct FixedClipMap {
    std::vector<std::int32_t> slot_clips;
    std::vector<FixedClip> clips;

    // The clip of a slot, or none when the slot or its clip index is out of range.
    const FixedClip* clip_for(std::int32_t slot) const
    {
        if (slot < 0 || static_cast<std::size_t>(slot) >= slot_clips.size()) {
            return nullptr;
        }
        const std::int32_t c = slot_clips[static_cast<std::size_t>(slot)];
        if (c < 0 || static_cast<std::size_t>(c) >= clips.size()) {
            return nullptr;
        }
        return &clips[static_cast<std::size_t>(c)];
    }
};

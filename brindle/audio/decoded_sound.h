#pragma once

#include <cstddef>
#include <vector>

#include "brindle/audio/mixer_format.h"

// One sound decoded once into the mixer's format: interleaved float samples,
// kMixerChannels per frame at kMixerRate.
struct DecodedSound {
    std::vector<float> samples;

    std::size_t frame_count() const { return samples.size() / kMixerChannels; }
};

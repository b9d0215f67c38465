#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace extract {

// Bytes of one Xbox IMA ADPCM block per channel, and the frames each block gives.
inline constexpr std::size_t kXboxImaBlockBytes = 36;
inline constexpr std::size_t kXboxImaBlockFrames = 64;

// Xbox IMA ADPCM (WAVE tag 0x69) to interleaved 16-bit samples: min(frames wanted, whole
// blocks x 64) frames. Every block decodes from its own header; a partial last block is
// ignored. channels must be at least 1.
std::vector<std::int16_t> decode_xbox_ima_adpcm(const std::uint8_t* data, std::size_t bytes,
                                                std::uint32_t channels, std::uint64_t frames_wanted);

} // namespace extract

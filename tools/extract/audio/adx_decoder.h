#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "setup/extract_context.h"

namespace extract {

// One decoded ADX stream (encoding 3, 18-byte frames of 32 four-bit samples, one or two
// channels) with the header values the movie list prints.
struct AdxInfo {
    std::int32_t channels = 0;
    std::int32_t rate = 0;
    std::int32_t block_size = 0;
    std::int32_t cutoff = 0; // high-pass cutoff, Hz
    std::int32_t version = 0;
    std::int32_t encoding = 0;
    std::uint32_t frames = 0; // samples per channel
    bool loop = false;
    std::uint32_t loop_start = 0;
    std::uint32_t loop_end = 0;
    std::vector<std::int16_t> samples; // channels x frames, interleaved
};

// The two prediction coefficients of a cutoff at a rate, in 1/4096ths.
struct AdxCoefficients {
    std::int32_t coef1 = 0;
    std::int32_t coef2 = 0;
};
AdxCoefficients adx_coefficients(std::int32_t cutoff, std::int32_t rate);

// Decodes the whole stream into info (zero-filled by the caller). False with the reason in
// error; an encrypted stream leaves info untouched. The needed frames are checked before the
// sample vector is sized, so a damaged header's frame count never allocates more than the
// stream can hold. False with "cancelled" once the context's cancel is raised (looked at
// every few thousand frames; null: no cancel).
bool decode_adx(std::span<const std::uint8_t> stream, AdxInfo& info, std::string& error,
                const ExtractContext* context = nullptr);

} // namespace extract

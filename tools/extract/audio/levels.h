#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace extract {

// How loud one decoded sound is, for its index entry.
struct LevelSummary {
    double peak_db = -200.0; // dB of full scale; -200 when empty or all zero
    double rms_db = -200.0;
    std::uint64_t clipped = 0; // samples at 32767 or -32768
};

// Over all samples, every channel together.
LevelSummary measure_peak_level(std::span<const std::int16_t> samples);
// The same of samples given as their little-endian bytes (an odd last byte is no sample).
LevelSummary measure_peak_level_bytes(std::span<const std::uint8_t> sample_bytes);

// "(silent)", or "(peak-db P) (rms-db R)" with " (clipped N)" when any.
std::string write_peak_db(const LevelSummary& level);

} // namespace extract

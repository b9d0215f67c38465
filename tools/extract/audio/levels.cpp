#include "extract/audio/levels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "extract/audio/number_text.h"

namespace extract {

namespace {

constexpr double kLevelsNone = -200.0;
constexpr double kLevelsFullScale = 32768.0;
constexpr double kLevelsFullScalePower = 1073741824.0; // 32768 squared

// The walk over n samples that sample(i) reads. The sum is the sequential double sum of the
// squares. Integer squares add exactly while the total stays below 2^53, so a block whose
// exact sum keeps it there is added at once; only past that do the additions round, and
// then they run one by one.
template <typename Sample>
LevelSummary levels_measure(std::size_t n, Sample sample)
{
    LevelSummary level;
    if (n == 0)
        return level;
    constexpr std::size_t kBlock = 4096;
    constexpr double kExactDoubleLimit = 9007199254740992.0; // 2^53
    std::uint32_t peak = 0;
    double sum = 0.0;
    for (std::size_t begin = 0; begin < n; begin += kBlock) {
        const std::size_t end = std::min(n, begin + kBlock);
        std::uint64_t block_sum = 0;
        std::uint32_t block_peak = 0;
        std::uint64_t clipped = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const std::int32_t v = sample(i);
            const std::uint32_t magnitude = std::uint32_t(v < 0 ? -v : v);
            block_peak = magnitude > block_peak ? magnitude : block_peak;
            clipped += (v == 32767) | (v == -32768);
            block_sum += std::uint64_t(std::uint32_t(v * v));
        }
        peak = block_peak > peak ? block_peak : peak;
        level.clipped += clipped;
        if (sum + double(block_sum) < kExactDoubleLimit) {
            sum += double(block_sum);
        } else {
            for (std::size_t i = begin; i < end; ++i)
                sum += double(sample(i)) * double(sample(i));
        }
    }
    if (peak > 0) {
        level.peak_db = 20.0 * std::log10(double(peak) / kLevelsFullScale);
        level.rms_db = 10.0 * std::log10((sum / double(n)) / kLevelsFullScalePower);
    }
    return level;
}

} // namespace

LevelSummary measure_peak_level(std::span<const std::int16_t> samples)
{
    const std::int16_t* data = samples.data();
    return levels_measure(samples.size(), [data](std::size_t i) { return std::int32_t(data[i]); });
}

LevelSummary measure_peak_level_bytes(std::span<const std::uint8_t> sample_bytes)
{
    const std::uint8_t* data = sample_bytes.data();
    return levels_measure(sample_bytes.size() / 2, [data](std::size_t i) {
        return std::int32_t(std::int16_t(std::uint16_t(data[2 * i] | data[2 * i + 1] << 8)));
    });
}

std::string write_peak_db(const LevelSummary& level)
{
    if (level.peak_db <= kLevelsNone)
        return "(silent)";
    std::string text =
        "(peak-db " + fixed_text(level.peak_db, 2) + ") (rms-db " + fixed_text(level.rms_db, 2) + ")";
    if (level.clipped > 0)
        text += " (clipped " + std::to_string(level.clipped) + ")";
    return text;
}

} // namespace extract

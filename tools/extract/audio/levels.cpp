#include "extract/audio/levels.h"

#include <cmath>

#include "extract/audio/number_text.h"

namespace extract {

namespace {

constexpr double kLevelsNone = -200.0;
constexpr double kLevelsFullScale = 32768.0;
constexpr double kLevelsFullScalePower = 1073741824.0; // 32768 squared

} // namespace

LevelSummary measure_peak_level(std::span<const std::int16_t> samples)
{
    LevelSummary level;
    if (samples.empty())
        return level;
    std::uint32_t peak = 0;
    double sum = 0.0;
    for (const std::int16_t s : samples) {
        const std::uint32_t magnitude = s < 0 ? std::uint32_t(-std::int32_t(s)) : std::uint32_t(s);
        peak = magnitude > peak ? magnitude : peak;
        level.clipped += (s == 32767 || s == -32768) ? 1 : 0;
        sum += double(s) * double(s);
    }
    if (peak > 0) {
        level.peak_db = 20.0 * std::log10(double(peak) / kLevelsFullScale);
        level.rms_db = 10.0 * std::log10((sum / double(samples.size())) / kLevelsFullScalePower);
    }
    return level;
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

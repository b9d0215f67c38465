#include "make_sample_data/sample_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "audio/wav_file.h"

namespace {

void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

std::vector<std::int16_t> tone_samples(std::int32_t rate, std::int32_t frames, double frequency,
                                       double amplitude)
{
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames));
    const double pi = 3.14159265358979323846;
    for (std::int32_t i = 0; i < frames; ++i) {
        const double s = amplitude * std::sin(2.0 * pi * frequency * i / rate);
        samples.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0)));
    }
    return samples;
}

std::string tone_wav(std::int32_t rate, const std::vector<std::int16_t>& samples)
{
    std::string data;
    data.reserve(samples.size() * 2);
    for (const std::int16_t s : samples) {
        put(data, static_cast<std::uint32_t>(static_cast<std::uint16_t>(s)), 2);
    }
    return wav_file_bytes(data, 1, rate, 16);
}

std::string level_clause(const std::vector<std::int16_t>& samples)
{
    std::uint32_t peak = 0;
    std::uint64_t clipped = 0;
    double sum = 0.0;
    for (const std::int16_t s : samples) {
        peak = std::max(peak, static_cast<std::uint32_t>(std::abs(static_cast<std::int32_t>(s))));
        clipped += s == 32767 || s == -32768 ? 1 : 0;
        sum += static_cast<double>(s) * s;
    }
    if (peak == 0) {
        return "(silent)";
    }
    const double peak_db = 20.0 * std::log10(peak / 32768.0);
    const double rms_db = 10.0 * std::log10((sum / static_cast<double>(samples.size())) / 1073741824.0);
    char text[96];
    std::snprintf(text, sizeof text, "(peak-db %.2f) (rms-db %.2f)", peak_db, rms_db);
    std::string out = text;
    if (clipped > 0) {
        out += " (clipped " + std::to_string(clipped) + ")";
    }
    return out;
}

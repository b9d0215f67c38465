#include "make_sample_data/sample_sounds.h"

#include <cmath>
#include <cstring>

#include "audio/wav_file.h"

namespace {

void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

std::string tone_wav(std::int32_t rate, std::int32_t frames, double frequency, double amplitude)
{
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(frames) * 2;
    std::string data;
    data.reserve(data_bytes);
    const double pi = 3.14159265358979323846;
    for (std::int32_t i = 0; i < frames; ++i) {
        const double s = amplitude * std::sin(2.0 * pi * frequency * i / rate);
        put(data, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(s * 32767.0))), 2);
    }
    return wav_file_bytes(data, 1, rate, 16);
}

// Decodes the input as MPEG-1 Layer II audio, either an elementary stream or, when it
// starts with a pack header, the first audio stream of a program stream fed through a
// ring buffer. Every block has 1152 frames of finite samples and later times than the last.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audio/mpeg/mpeg_audio.h"
#include "audio/mpeg/mpeg_demux.h"
#include "mpeg_fuzz_input.h"

namespace {

// A longer input only repeats the same code paths.
constexpr int most_blocks = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qt_fuzz::MpegFuzzInput input = qt_fuzz::mpeg_fuzz_input(data, size, mpeg_packet_audio_1);
    auto audio = mpeg_audio_create(*input.read_from);
    double last_time = -1.0;
    int blocks = 0;
    // Each call decodes a frame, refuses one, or finds the data short; the end stops it.
    for (int calls = 0; blocks < most_blocks && calls < 4 * most_blocks; ++calls) {
        const MpegSamples* samples = mpeg_audio_decode(*audio);
        if (samples == nullptr) {
            if (mpeg_audio_has_ended(*audio))
                break;
            continue;
        }
        ++blocks;
        if (samples->count != 1152 || samples->time <= last_time || mpeg_audio_sample_rate(*audio) == 0)
            std::abort();
        for (float v : samples->interleaved) {
            if (!std::isfinite(v))
                std::abort();
        }
        last_time = samples->time;
    }
    return 0;
}

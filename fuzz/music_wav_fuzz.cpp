// libFuzzer target for the music step's WAV checks: a refusal fills no samples; an accepted
// file is RIFF with its data payload at byte 512 or earlier, PCM16 with channels, and its
// samples are exactly the whole frames from the payload to the end of the file.

#include <cstdint>
#include <cstring>

#include "extract/audio/audio_streams.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    extract::MusicWav wav;
    const extract::MusicWavCheck check =
        extract::read_music_wav(std::span<const std::uint8_t>(data, size), wav);
    if (check != extract::MusicWavCheck::ok) {
        CHECK(wav.sample_bytes.empty());
        return 0;
    }
    CHECK(size >= 20 && std::memcmp(data, "RIFF", 4) == 0);
    CHECK(wav.channels > 0);
    CHECK(wav.played_bytes <= size && size - wav.played_bytes <= 512);
    CHECK(wav.frames * 2 * wav.channels + wav.leftover == wav.played_bytes);
    CHECK(wav.leftover < 2 * std::uint64_t(wav.channels));
    CHECK(wav.sample_bytes.size() == wav.frames * 2 * wav.channels);
    CHECK(wav.sample_bytes.empty() || wav.sample_bytes.data() == data + (size - wav.played_bytes));
    return 0;
}

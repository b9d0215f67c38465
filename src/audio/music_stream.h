#pragma once

#include <SDL3/SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// One streamed channel: 0 and 1 carry music, 2 the movie sound. The reader thread fills
// the ring and the mixer drains it; the positions only ever grow.
struct MusicStream {
    static constexpr std::uint64_t kRingFrames = 131072;

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    struct ConverterFree {
        void operator()(SDL_AudioStream* s) const { SDL_DestroyAudioStream(s); }
    };

    // Game thread and reader, under the music mutex.
    std::unique_ptr<std::FILE, FileCloser> file; // the open WAV
    std::int64_t data_begin = 0;
    std::int64_t data_end = 0;
    std::int64_t read_offset = 0;
    std::int32_t block_align = 4;
    std::uint8_t looped = 0;
    std::uint8_t flushed = 0;
    std::int32_t stream_id = 0;
    std::unique_ptr<SDL_AudioStream, ConverterFree> converter;     // the WAV's format to 48 kHz stereo float
    std::vector<float> ring = std::vector<float>(2 * kRingFrames); // stereo frames
    std::atomic<std::uint64_t> write_pos{0};                       // reader thread
    std::atomic<std::uint64_t> read_pos{0};                        // mixer
    std::atomic<std::int32_t> applied_id{0};                       // mixer: the last start applied
    std::atomic<std::uint8_t> reading{0};                          // the reader has more to add
    std::atomic<std::int32_t> busy_id{0};                          // 0: the stream is free
    // Mixer side.
    std::atomic<std::int64_t> frames_played{0};
    std::int32_t mix_id = 0;
    std::uint8_t playing = 0;
    float gain = 0.0f;
    float gain_target = 0.0f;
    float gain_step = 1.0f;
    std::uint8_t stop_at_silence = 0;
    std::uint8_t paused = 0;
    // Game thread.
    std::int32_t track = -1; // -1 for movie sound
    std::uint64_t stop_serial = 0;
};

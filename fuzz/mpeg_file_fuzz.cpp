// Reads the input from a file as the game reads movies: the movie stream (a program stream's
// first video stream, read in pieces from the file through the demultiplexer) and the
// player over the same path, decoding some frames and sample blocks and seeking back into
// the file. Every frame has the header's size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "audio/movie_stream.h"
#include "audio/mpeg/mpeg_player.h"
#include "fuzz_support.h"

namespace {

// Larger pictures only cost time here; their code paths are the same.
constexpr int kLargestSide = 256;
constexpr int kMostFrames = 32;
constexpr int kMostSampleBlocks = 32;

bool frame_fits(const MpegFrame& frame, std::uint32_t width, std::uint32_t height)
{
    return frame.width == width && frame.height == height && frame.y.width >= frame.width &&
           frame.cr.width * 2 == frame.y.width;
}

void play_movie_stream(const std::string& path)
{
    MovieStream stream;
    if (!movie_stream_open(stream, path)) {
        return;
    }
    if (stream.width == 0 || stream.height == 0) {
        __builtin_trap();
    }
    if (stream.width <= std::uint32_t(kLargestSide) && stream.height <= std::uint32_t(kLargestSide)) {
        for (int n = 0; n < kMostFrames && movie_stream_next_frame(stream); ++n) {
            if (!frame_fits(*stream.frame, stream.width, stream.height)) {
                __builtin_trap();
            }
        }
    }
    movie_stream_close(stream);
}

void play_player(const std::string& path)
{
    std::unique_ptr<MpegPlayer> player = mpeg_player_open_path(path);
    if (!player || !mpeg_player_has_headers(*player)) {
        return;
    }
    const int width = mpeg_player_width(*player);
    const int height = mpeg_player_height(*player);
    const bool small = width <= kLargestSide && height <= kLargestSide;
    if (small) {
        for (int n = 0; n < kMostFrames; ++n) {
            const MpegFrame* frame = mpeg_player_decode_video(*player);
            if (frame == nullptr) {
                break;
            }
            if (!frame_fits(*frame, std::uint32_t(width), std::uint32_t(height))) {
                __builtin_trap();
            }
        }
    }
    for (int n = 0; n < kMostSampleBlocks; ++n) {
        const MpegSamples* samples = mpeg_player_decode_audio(*player);
        if (samples == nullptr) {
            break;
        }
        if (samples->count < 0 || std::size_t(samples->count) * 2 > samples->interleaved.size()) {
            __builtin_trap();
        }
    }
    if (small) {
        const MpegFrame* frame = mpeg_player_seek_frame(*player, 0.1, true);
        if (frame != nullptr && !frame_fits(*frame, std::uint32_t(width), std::uint32_t(height))) {
            __builtin_trap();
        }
    }
    mpeg_player_rewind(*player);
    mpeg_player_destroy(std::move(player));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qt_fuzz::scratch_folder() + "/movie.mpg";
    qt_fuzz::write_plain(path, std::string_view(reinterpret_cast<const char*>(data), size));
    play_movie_stream(path);
    play_player(path);
    return 0;
}

// Decodes the input as MPEG-1 video, either an elementary stream or, when it starts with a
// pack header, the first video stream of a program stream fed through a ring buffer as the
// movie player does. Every frame has the header's size and converts to RGBA.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/mpeg/mpeg_demux.h"
#include "audio/mpeg/mpeg_frame_convert.h"
#include "audio/mpeg/mpeg_video.h"
#include "mpeg_fuzz_input.h"

namespace {

// Larger pictures only cost time here; their code paths are the same.
constexpr int largest_side = 256;
constexpr int most_frames = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qt_fuzz::MpegFuzzInput input = qt_fuzz::mpeg_fuzz_input(data, size, mpeg_packet_video_1);
    auto video = mpeg_video_create(*input.read_from);
    if (!mpeg_video_has_header(*video))
        return 0;
    int width = mpeg_video_width(*video);
    int height = mpeg_video_height(*video);
    if (width <= 0 || height <= 0)
        std::abort();
    if (width > largest_side || height > largest_side)
        return 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int frames = 0; frames < most_frames; ++frames) {
        const MpegFrame* frame = mpeg_video_decode(*video);
        if (frame == nullptr)
            break;
        if (frame->width != static_cast<std::uint32_t>(width) ||
            frame->height != static_cast<std::uint32_t>(height) || frame->y.width < frame->width ||
            frame->cr.width * 2 != frame->y.width)
            std::abort();
        if (!mpeg_frame_to_rgba(*frame, pixels, static_cast<std::size_t>(width) * 4))
            std::abort();
    }
    return 0;
}

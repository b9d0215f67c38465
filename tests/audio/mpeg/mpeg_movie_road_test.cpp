// The movie player's road: a file-mode buffer read by the demultiplexer, whose video
// packets feed a ring buffer that the video decoder reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_demux.h"
#include "audio/mpeg/mpeg_tools.h"
#include "audio/mpeg/mpeg_video.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> all_frames(MpegVideo& video)
{
    std::vector<Bytes> frames;
    while (const MpegFrame* frame = mpeg_video_decode(video)) {
        std::size_t luma = static_cast<std::size_t>(frame->y.width) * frame->y.height;
        std::size_t chroma = static_cast<std::size_t>(frame->cr.width) * frame->cr.height;
        Bytes planes(frame->y.data, frame->y.data + luma);
        planes.insert(planes.end(), frame->cb.data, frame->cb.data + chroma);
        planes.insert(planes.end(), frame->cr.data, frame->cr.data + chroma);
        frames.push_back(std::move(planes));
    }
    return frames;
}

TEST(MpegMovieRoad, RingFedFromPacketsDecodesAsTheElementaryStream)
{
    qt_test::TempDir dir;
    std::string mpg = (dir / "x.mpg").string();
    std::string m1v = (dir / "x.m1v").string();
    ASSERT_TRUE(mpeg_test::ffmpeg("-f lavfi -i testsrc2=size=96x64:rate=25 -f lavfi -i sine=sample_rate=48000"
                                  " -t 1.2 -c:v mpeg1video -bf 2 -c:a mp2 -f mpeg " +
                                  mpg));
    ASSERT_TRUE(mpeg_test::ffmpeg("-i " + mpg + " -map 0:v -c copy -f mpeg1video " + m1v));

    auto demux = mpeg_demux_create(mpeg_buffer_open_path(mpg));
    ASSERT_TRUE(demux);
    auto ring = mpeg_buffer_with_capacity(mpeg_buffer_default_size);
    int loads = 0;
    mpeg_buffer_set_load(*ring, [&](MpegBuffer& buffer) {
        ++loads;
        while (const MpegPacket* packet = mpeg_demux_decode(*demux)) {
            if (packet->type == mpeg_packet_video_1) {
                mpeg_buffer_write(buffer, std::span<const std::uint8_t>(packet->data, packet->length));
                return;
            }
        }
        if (mpeg_demux_has_ended(*demux)) {
            mpeg_buffer_signal_end(buffer);
        }
    });
    auto through_ring = mpeg_video_create(*ring);
    ASSERT_TRUE(mpeg_video_has_header(*through_ring));
    std::vector<Bytes> ring_frames = all_frames(*through_ring);

    auto direct = mpeg_video_create(mpeg_buffer_open_path(m1v));
    std::vector<Bytes> direct_frames = all_frames(*direct);
    ASSERT_EQ(ring_frames.size(), 30u);
    ASSERT_EQ(ring_frames.size(), direct_frames.size());
    for (std::size_t i = 0; i < ring_frames.size(); ++i) {
        EXPECT_TRUE(ring_frames[i] == direct_frames[i]) << i;
    }
    EXPECT_GT(loads, 1);
    EXPECT_EQ(ring->capacity, mpeg_buffer_default_size);
}

} // namespace

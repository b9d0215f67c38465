// The movie player's road: a file-mode buffer read by the demultiplexer, whose video
// packets feed a ring buffer that the video decoder reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_demux.h"
#include "audio/mpeg/mpeg_tools.h"
#include "audio/mpeg/mpeg_video.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Decodes until no frame is left and copies each one, so the result doesn't depend on the decoder
// keeping its planes. The order is Y, Cb, Cr, as in yuv420p. The planes are copied at their full
// size, padding included, so they line up with ffmpeg's output only for pictures of whole
// macroblocks.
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

// The video decoder on a ring buffer fed with the program stream's video packets.
struct RoadReader {
    // Each member depends on the ones before it: the ring's callback reads the demultiplexer, and
    // the decoder reads the ring. Declared in this order, they are destroyed in reverse, users
    // first.
    std::unique_ptr<MpegDemux> demux;
    std::unique_ptr<MpegBuffer> ring;
    std::unique_ptr<MpegVideo> video;

    explicit RoadReader(const std::string& path)
        : demux(mpeg_demux_create(mpeg_buffer_open_path(path))),
          ring(mpeg_buffer_with_capacity(mpeg_buffer_default_size))
    {
        // The callback captures this, so a RoadReader must stay where it was built; after a move
        // the callback would still use the old object.
        mpeg_buffer_set_load(*ring, [this](MpegBuffer& buffer) {
            // Sound packets are read and dropped on the way to the next video packet. One packet
            // is written per call, which keeps the amount waiting in the ring small.
            while (const MpegPacket* packet = mpeg_demux_decode(*demux)) {
                if (packet->type == mpeg_packet_video_1) {
                    mpeg_buffer_write(buffer, std::span<const std::uint8_t>(packet->data, packet->length));
                    return;
                }
            }
            // A null packet alone doesn't prove the end of the data, so the demultiplexer is asked
            // before the ring is closed.
            if (mpeg_demux_has_ended(*demux)) {
                mpeg_buffer_signal_end(buffer);
            }
        });
        // Created last, so that whatever the decoder reads from the ring can already be fetched
        // through the callback.
        video = mpeg_video_create(*ring);
    }
};

bool has_start_code(const Bytes& bytes, std::uint8_t code)
{
    for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1 && bytes[i + 3] == code) {
            return true;
        }
    }
    return false;
}

// The worst macroblock of a frame against ffmpeg's (yuv420p, the picture a whole number of
// macroblocks): PSNR over the luma block and both chroma blocks.
double worst_macroblock(const Bytes& ours, const std::uint8_t* ref, int width, int height)
{
    std::size_t luma = static_cast<std::size_t>(width) * height;
    std::size_t chroma = luma / 4;
    double worst = 99.0;
    for (int my = 0; my < height / 16; ++my) {
        for (int mx = 0; mx < width / 16; ++mx) {
            for (int plane = 0; plane < 3; ++plane) {
                int size = plane == 0 ? 16 : 8;
                int stride = plane == 0 ? width : width / 2;
                // The planes follow one another: luma at 0, the first chroma plane at luma, the
                // second at luma + chroma. For 176 x 144 these are 0, 25344 and 31680.
                std::size_t base = plane == 0 ? 0 : luma + (plane - 1) * chroma;
                Bytes a;
                Bytes b;
                for (int row = 0; row < size; ++row) {
                    // Start of one block row in the joined planes. In the first chroma plane at
                    // width 176, my 1, mx 2 and row 3 give 25344 + 11 * 88 + 16 = 26328.
                    std::size_t at = base + static_cast<std::size_t>(my * size + row) * stride + mx * size;
                    a.insert(a.end(), ours.begin() + at, ours.begin() + at + size);
                    b.insert(b.end(), ref + at, ref + at + size);
                }
                // Keeping the minimum makes a single bad macroblock visible; a PSNR over the whole
                // picture would spread its error over all 99 of them.
                worst = std::min(worst, mpeg_test::psnr(a.data(), b.data(), a.size()));
            }
        }
    }
    return worst;
}

// ffmpeg writes no sequence end code after the last picture: the last macroblocks are in
// the last bits of the data, with nothing after them to look ahead into.
TEST(MpegMovieRoad, LastPictureWithoutEndCodeDecodesEveryMacroblock)
{
    // The expected type guards the premise of each case: the data really has to end with an I, P
    // or B picture.
    struct Case {
        const char* name;
        const char* source;
        const char* options;
        int last_type;
        std::size_t frames;
    };
    // Coarse quantisation makes the last macroblocks a few bits each; the fade makes a B
    // picture's prediction differ from what its frame held before.
    const Case cases[] = {
        {"last I", "testsrc2=size=176x144:rate=25", "-frames:v 5 -g 4 -bf 0 -q:v 31", mpeg_picture_i, 5},
        {"last P", "testsrc=size=176x144:rate=25", "-frames:v 5 -g 12 -bf 2 -q:v 31", mpeg_picture_p, 5},
        {"last B", "testsrc2=size=176x144:rate=25,fade=in:0:8", "-frames:v 7 -g 12 -bf 2 -q:v 31",
         mpeg_picture_b, 7},
    };
    constexpr int width = 176;
    constexpr int height = 144;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt_test::TempDir dir;
        std::string mpg = (dir / "x.mpg").string();
        std::string yuv = (dir / "x.yuv").string();
        ASSERT_TRUE(mpeg_test::ffmpeg("-f lavfi -i " + std::string(c.source) + " " + c.options +
                                      " -c:v mpeg1video -f mpeg " + mpg));
        ASSERT_TRUE(mpeg_test::ffmpeg("-i " + mpg + " -map 0:v -f rawvideo -pix_fmt yuv420p " + yuv));
        // An end code in the file would give the decoder bytes to look ahead into, and the case
        // would no longer test the bare end.
        ASSERT_FALSE(has_start_code(mpeg_test::read_bytes(mpg), 0xB7));
        Bytes reference = mpeg_test::read_bytes(yuv);
        std::size_t frame_bytes = static_cast<std::size_t>(width) * height * 3 / 2;
        // One frame is 176 * 144 * 3 / 2 = 38016 bytes. The exact size also keeps the reference
        // pointer below inside the data for every frame.
        ASSERT_EQ(reference.size(), c.frames * frame_bytes);

        RoadReader road(mpg);
        std::vector<Bytes> frames = all_frames(*road.video);
        ASSERT_EQ(frames.size(), c.frames);
        // This is the type of the picture decoded last, in coded order and not in display order.
        // With seven frames and two B pictures between references, the data ends with pictures 6,
        // 4, 5, so with a B.
        EXPECT_EQ(road.video->picture_type, c.last_type);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_GE(worst_macroblock(frames[i], reference.data() + i * frame_bytes, width, height), 40.0)
                << "frame " << i;
        }
    }
}

// Both ways use the same decoder on the same coded bytes, so the frames must be identical and not
// merely close. A difference would come from how the data is delivered.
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
    // Counts the refills; more than one shows that the stream really arrived in pieces.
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
    // 1.2 s at 25 frames a second make 30 pictures. The fixed number keeps two equally short
    // results from passing as equal.
    ASSERT_EQ(ring_frames.size(), 30u);
    ASSERT_EQ(ring_frames.size(), direct_frames.size());
    for (std::size_t i = 0; i < ring_frames.size(); ++i) {
        EXPECT_TRUE(ring_frames[i] == direct_frames[i]) << i;
    }
    EXPECT_GT(loads, 1);
    // The ring has to reuse the space of bytes already decoded instead of growing with the stream.
    EXPECT_EQ(ring->capacity, mpeg_buffer_default_size);
}

} // namespace

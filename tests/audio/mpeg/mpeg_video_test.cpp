/*
 * Decodes a table of ffmpeg-made streams and compares the frames with ffmpeg's own decode of the
 * same file. For each row ffmpeg writes an MPEG-1 stream and then its raw yuv420p frames; our
 * decoder reads the stream, its padded planes are cropped to the same tight layout, and the two
 * are compared plane by plane as PSNR. Header values, frame times and the frame count must match
 * too, so a dropped or repeated picture also fails.
 */
#include "audio/mpeg/mpeg_video.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_tools.h"
#include "support/test_support.h"

namespace {

// One row of the table. The options come after the input on the command line, so they apply to the
// encoded output. The frame rate is the one the decoder should report: 23.976 for a source of
// 24000/1001.
struct Stream {
    const char* name;
    std::string source; // lavfi source
    std::string options;
    int width;
    int height;
    double frame_rate;
};

// Builds the 64 comma-separated entries of a quantiser matrix, from base to base + 39: for base 8
// it starts 8, 15, 22, 29, 36, 43, 10. Entries 1 and 8 differ (15 and 24), so mixing up rows and
// columns would change the picture. MPEG-1 fixes the first intra entry at 8, hence that base for
// the intra matrix.
std::string matrix_list(int base)
{
    std::string list;
    for (int i = 0; i < 64; ++i) {
        list += (i ? "," : "") + std::to_string(base + (i * 7) % 40);
    }
    return list;
}

std::vector<Stream> streams()
{
    return {
        {"intra only", "testsrc=size=64x48:rate=25", "-t 0.4 -g 1", 64, 48, 25.0},
        {"i p b b", "testsrc2=size=64x48:rate=25", "-t 0.8 -bf 2 -g 12", 64, 48, 25.0},
        {"fine quantiser", "testsrc2=size=64x48:rate=25", "-t 0.4 -bf 2 -qscale:v 1", 64, 48, 25.0},
        {"coarse quantiser", "testsrc2=size=64x48:rate=25", "-t 0.4 -bf 2 -qscale:v 31", 64, 48, 25.0},
        {"own matrices", "testsrc2=size=64x48:rate=25",
         "-t 0.4 -bf 1 -intra_matrix " + matrix_list(8) + " -inter_matrix " + matrix_list(16), 64, 48, 25.0},
        {"100 x 60", "testsrc2=size=100x60:rate=25", "-t 0.4 -bf 2", 100, 60, 25.0},
        {"101 x 61", "testsrc=size=101x61:rate=25", "-t 0.4 -bf 2", 101, 61, 25.0},
        {"23.976 fps", "testsrc2=size=64x48:rate=24000/1001", "-t 0.4 -bf 2", 64, 48, 23.976},
        {"29.97 fps", "testsrc2=size=64x48:rate=30000/1001", "-t 0.4 -bf 2", 64, 48, 29.97},
        // Fast motion: vectors need f_code 3 (P pictures only: with B pictures ffmpeg's encoder
        // leaves the last macroblocks of some pictures uncoded, which its decoder fills in).
        {"large vectors", "testsrc2=size=320x240:rate=25",
         "-vf 'crop=128:96:mod(t*500\\,190):mod(t*300\\,140)' -t 0.6 -bf 0 -me_range 60", 128, 96, 25.0},
        {"300 p pictures", "testsrc2=size=64x48:rate=25", "-frames:v 300 -g 300 -bf 0", 64, 48, 25.0},
    };
}

// Planes without padding: a row of y is width bytes, a row of cb or cr half of that, rounded up.
struct Planes {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> y, cb, cr;
};

// Our frame cropped to the picture, in ffmpeg's yuv420p shape.
Planes crop(const MpegFrame& frame)
{
    Planes p;
    p.width = static_cast<int>(frame.width);
    p.height = static_cast<int>(frame.height);
    // Chroma rounds up for odd sizes: 101 x 61 has chroma planes of 51 x 31.
    int cw = (p.width + 1) / 2;
    int ch = (p.height + 1) / 2;
    for (int row = 0; row < p.height; ++row) {
        // Rows are a padded plane width apart, not a picture width: a picture 101 wide steps by
        // 112.
        const std::uint8_t* at = frame.y.data + row * frame.y.width;
        p.y.insert(p.y.end(), at, at + p.width);
    }
    for (int row = 0; row < ch; ++row) {
        const std::uint8_t* cb = frame.cb.data + row * frame.cb.width;
        const std::uint8_t* cr = frame.cr.data + row * frame.cr.width;
        p.cb.insert(p.cb.end(), cb, cb + cw);
        p.cr.insert(p.cr.end(), cr, cr + cw);
    }
    return p;
}

TEST(MpegVideo, FramesMatchFfmpegDecodeOverStreamTable)
{
    for (const Stream& stream : streams()) {
        SCOPED_TRACE(stream.name);
        qt_test::TempDir dir;
        std::string m1v = (dir / "v.m1v").string();
        std::string yuv = (dir / "v.yuv").string();
        ASSERT_TRUE(mpeg_test::ffmpeg("-f lavfi -i " + stream.source + " " + stream.options +
                                      " -c:v mpeg1video -f mpeg1video " + m1v));
        // Passthrough keeps ffmpeg from repeating or dropping frames to hold a constant rate, so
        // frame n of the raw file is picture n of the stream.
        ASSERT_TRUE(
            mpeg_test::ffmpeg("-i " + m1v + " -fps_mode passthrough -f rawvideo -pix_fmt yuv420p " + yuv));
        std::vector<std::uint8_t> reference = mpeg_test::read_bytes(yuv);

        auto video = mpeg_video_create(mpeg_buffer_open_path(m1v));
        ASSERT_TRUE(video);
        ASSERT_TRUE(mpeg_video_has_header(*video));
        EXPECT_EQ(mpeg_video_width(*video), stream.width);
        EXPECT_EQ(mpeg_video_height(*video), stream.height);
        EXPECT_DOUBLE_EQ(mpeg_video_frame_rate(*video), stream.frame_rate);

        std::size_t luma = static_cast<std::size_t>(stream.width) * stream.height;
        std::size_t chroma = static_cast<std::size_t>((stream.width + 1) / 2) * ((stream.height + 1) / 2);
        // The raw file has no headers, so frames are found by size alone. For 101 x 61 that is
        // 6161 + 2 * 1581 = 9323 bytes.
        std::size_t frame_bytes = luma + 2 * chroma;
        ASSERT_GT(reference.size(), 0u);
        std::size_t expected_frames = reference.size() / frame_bytes;

        double luma_sum = 0.0;
        double chroma_sum = 0.0;
        double worst = 99.0;
        std::size_t frames = 0;
        while (const MpegFrame* frame = mpeg_video_decode(*video)) {
            // Surplus frames are counted but not compared, as the reference has no bytes for them;
            // the count check after the loop then reports them.
            if (frames >= expected_frames) {
                ++frames;
                continue;
            }
            // The tolerance is tight enough to tell 23.976 from 24000/1001: by frame 9 the two
            // differ by about 4e-7 seconds.
            EXPECT_NEAR(frame->time, static_cast<double>(frames) / stream.frame_rate, 1e-9);
            Planes ours = crop(*frame);
            const std::uint8_t* ref = reference.data() + frames * frame_bytes;
            double y = mpeg_test::psnr(ours.y.data(), ref, luma);
            double cb = mpeg_test::psnr(ours.cb.data(), ref + luma, chroma);
            double cr = mpeg_test::psnr(ours.cr.data(), ref + luma + chroma, chroma);
            luma_sum += y;
            chroma_sum += (cb + cr) / 2;
            worst = std::min({worst, y, cb, cr});
            ++frames;
        }
        // Checked before the averages, which divide by the count and mean little unless both
        // decodes have the same frames.
        ASSERT_EQ(frames, expected_frames);
        // Decoders may round the inverse transform differently, and P pictures carry such
        // differences forward, so closeness is asked for and not equal bytes. The averages could
        // hide one bad picture; the 35 dB floor, a mean squared error of about 20.6, applies to
        // each plane of each frame.
        EXPECT_GE(luma_sum / frames, 40.0);
        EXPECT_GE(chroma_sum / frames, 38.0);
        EXPECT_GE(worst, 35.0);
        EXPECT_TRUE(mpeg_video_has_ended(*video));
    }
}

} // namespace

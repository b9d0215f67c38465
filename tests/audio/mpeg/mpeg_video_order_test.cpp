/*
 * Checks the order and times in which the video decoder gives out frames, then how it copes with
 * damaged input. ffmpeg encodes a short stream, which is read into memory, wrapped in a buffer and
 * decoded until null comes back. A reference picture is held back until the next one has been
 * decoded, so several checks compare the frame that came out with how far the decoder has read.
 * The tests share helpers but no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_frame_convert.h"
#include "audio/mpeg/mpeg_tools.h"
#include "audio/mpeg/mpeg_video.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes a lavfi source to a bare MPEG-1 video stream and returns its bytes, read while the
// temporary directory object is still alive. An empty result means that ffmpeg failed, which the
// helper has already recorded.
Bytes make_stream(const std::string& source, const std::string& options)
{
    qt_test::TempDir dir;
    std::string m1v = (dir / "v.m1v").string();
    if (!mpeg_test::ffmpeg("-f lavfi -i " + source + " " + options + " -c:v mpeg1video -f mpeg1video " +
                           m1v)) {
        return {};
    }
    return mpeg_test::read_bytes(m1v);
}

// Finds the picture start codes, 00 00 01 00, and returns the offset of the first byte of each.
// Writing the bound as i + 3 < size keeps the unsigned arithmetic from wrapping on streams shorter
// than four bytes.
std::vector<std::size_t> picture_offsets(const Bytes& bytes)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1 && bytes[i + 3] == 0) {
            out.push_back(i);
        }
    }
    return out;
}

TEST(MpegVideoOrder, IntraOnlyHoldsOnePictureBack)
{
    Bytes bytes = make_stream("testsrc=size=64x48:rate=25", "-frames:v 4 -g 1");
    std::vector<std::size_t> pictures = picture_offsets(bytes);
    ASSERT_EQ(pictures.size(), 4u);
    auto buffer = mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes));
    auto video = mpeg_video_create(*buffer);
    const MpegFrame* first = mpeg_video_decode(*video);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->time, 0.0);
    // The first picture came out once the second was decoded.
    EXPECT_GT(mpeg_buffer_tell(*buffer), pictures[1]);
    int count = 1;
    // Overwritten for each frame, so after the loop it tells whether the buffer had ended when the
    // last frame came out. That frame has no following picture to push it out; the end of the
    // stream has to release it.
    bool last_after_end = false;
    while (mpeg_video_decode(*video) != nullptr) {
        ++count;
        last_after_end = mpeg_buffer_has_ended(*buffer);
    }
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(last_after_end);
}

TEST(MpegVideoOrder, IPBBComesOutIBBP)
{
    Bytes bytes = make_stream("testsrc2=size=64x48:rate=25", "-frames:v 7 -bf 2 -g 12");
    auto video = mpeg_video_create(mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes)));
    std::vector<int> decoded_types; // the picture just decoded when each frame came out
    std::vector<double> times;
    while (const MpegFrame* frame = mpeg_video_decode(*video)) {
        decoded_types.push_back(video->picture_type);
        times.push_back(frame->time);
    }
    // Coded I P B B P B B: I comes out when P is decoded, then the two B, then P after the next P.
    std::vector<int> expected = {mpeg_picture_p, mpeg_picture_b, mpeg_picture_b, mpeg_picture_p,
                                 mpeg_picture_b, mpeg_picture_b, mpeg_picture_b};
    ASSERT_EQ(decoded_types.size(), 7u);
    // The last entry is not compared: the seventh frame is released by the end of the stream, not
    // by decoding another picture, so the picture type says nothing new there. Times follow
    // display order, so the fourth frame, a P picture coded before two B pictures, has i = 3 and
    // time 0.12.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        EXPECT_EQ(decoded_types[i], expected[i]) << i;
        EXPECT_DOUBLE_EQ(times[i], static_cast<double>(i) / 25.0);
    }
}

TEST(MpegVideoOrder, NoDelayReturnsEachPictureAtOnce)
{
    Bytes bytes = make_stream("testsrc=size=64x48:rate=25", "-frames:v 3 -g 1");
    auto video = mpeg_video_create(mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes)));
    // Set before the first decode, while no picture is held back yet.
    mpeg_video_set_no_delay(*video, true);
    int count = 0;
    while (mpeg_video_decode(*video) != nullptr) {
        ++count;
    }
    EXPECT_EQ(count, 3);
}

TEST(MpegVideoOrder, FrameRateCodeZeroGivesInfiniteTimes)
{
    Bytes bytes = make_stream("testsrc=size=64x48:rate=25", "-frames:v 3 -g 1");
    ASSERT_GT(bytes.size(), 8u);
    // In a sequence header the 12-bit width and height fill the three bytes after the start code.
    // The next byte has the aspect code in its high half and the frame rate code in its low half,
    // so the mask clears the rate and keeps the aspect. The loop patches repeated headers as well.
    for (std::size_t i = 0; i + 7 < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1 && bytes[i + 3] == 0xB3) {
            bytes[i + 7] &= 0xF0;
        }
    }
    auto video = mpeg_video_create(mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes)));
    ASSERT_TRUE(mpeg_video_has_header(*video));
    EXPECT_EQ(mpeg_video_frame_rate(*video), 0.0);
    EXPECT_DOUBLE_EQ(mpeg_video_pixel_aspect(*video), 1.0);
    const MpegFrame* first = mpeg_video_decode(*video);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->time, 0.0);
    const MpegFrame* second = mpeg_video_decode(*video);
    ASSERT_NE(second, nullptr);
    // The first frame is still expected at 0.0, not NaN; from the second on, a time divided by a
    // rate of zero is infinite.
    EXPECT_TRUE(std::isinf(second->time));
}

TEST(MpegVideoOrder, PlanesArePaddedToMacroblocksAndRgbaCoversThePicture)
{
    Bytes bytes = make_stream("testsrc2=size=100x60:rate=25", "-frames:v 2");
    auto video = mpeg_video_create(mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes)));
    const MpegFrame* frame = mpeg_video_decode(*video);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 100u);
    EXPECT_EQ(frame->height, 60u);
    // Planes are whole 16 x 16 macroblocks: 100 rounds up to 7 * 16 = 112 and 60 to 4 * 16 = 64,
    // with chroma half of that each way. The frame's own width and height stay those of the
    // picture.
    EXPECT_EQ(frame->y.width, 112u);
    EXPECT_EQ(frame->y.height, 64u);
    EXPECT_EQ(frame->cr.width, 56u);
    EXPECT_EQ(frame->cr.height, 32u);
    EXPECT_EQ(frame->cb.width, 56u);
    std::vector<std::uint8_t> pixels(100 * 60 * 4, 0);
    ASSERT_TRUE(mpeg_frame_to_rgba(*frame, pixels, 100 * 4));
    // Pixel (99, 59) starts at byte 5999 * 4 = 23996 of a buffer that began as zeros. Alpha is
    // left out, so a colour byte must be nonzero; the test source must therefore not be black in
    // that corner.
    bool last_pixel_written =
        pixels[(59 * 100 + 99) * 4] | pixels[(59 * 100 + 99) * 4 + 1] | pixels[(59 * 100 + 99) * 4 + 2];
    EXPECT_TRUE(last_pixel_written);
}

TEST(MpegVideoOrder, RewindAndSetTime)
{
    Bytes bytes = make_stream("testsrc=size=64x48:rate=25", "-frames:v 3 -g 1");
    auto video = mpeg_video_create(mpeg_buffer_from_memory(std::span<const std::uint8_t>(bytes)));
    int first_run = 0;
    while (mpeg_video_decode(*video) != nullptr) {
        ++first_run;
    }
    mpeg_video_rewind(*video);
    EXPECT_EQ(mpeg_video_time(*video), 0.0);
    EXPECT_FALSE(mpeg_video_has_ended(*video));
    // Setting the time moves the frame counter, 2.0 * 25 = 50, and not the read position: the same
    // number of frames still follows. With three frames they are numbered 50, 51 and 52, so the
    // last time is 2.08.
    mpeg_video_set_time(*video, 2.0);
    EXPECT_EQ(video->frames_decoded, 50);
    int second_run = 0;
    double last_time = 0.0;
    while (const MpegFrame* frame = mpeg_video_decode(*video)) {
        ++second_run;
        last_time = frame->time;
    }
    EXPECT_EQ(second_run, first_run);
    EXPECT_DOUBLE_EQ(last_time, 52.0 / 25.0);
}

// Damaged input: cut short, bytes changed at random, headers of size zero. Decoding ends
// (no hang) and every read stays inside the buffer (the sanitizers watch that).
TEST(MpegVideoDamage, DamagedStreamsDecodeWithoutFailing)
{
    Bytes bytes = make_stream("testsrc2=size=64x48:rate=25", "-frames:v 8 -bf 2 -g 4");
    ASSERT_FALSE(bytes.empty());
    // The fixed seed repeats the same damage on each run for the same input bytes. The stream must
    // not be empty, as its size is the divisor of the random offsets below.
    std::mt19937 random(74);
    for (int round = 0; round < 60; ++round) {
        Bytes damaged = bytes;
        // Every third round cuts the stream, possibly to nothing; the others overwrite 1 to 40
        // bytes and keep the length.
        if (round % 3 == 0) {
            damaged.resize(random() % damaged.size());
        } else {
            int changes = 1 + static_cast<int>(random() % 40);
            for (int i = 0; i < changes; ++i) {
                damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            }
        }
        auto video = mpeg_video_create(mpeg_buffer_from_memory(damaged));
        int frames = 0;
        // The limit turns an endless run of frames into a failed check instead of a hang; the
        // undamaged stream has 8 pictures.
        while (mpeg_video_decode(*video) != nullptr && frames < 1000) {
            ++frames;
        }
        EXPECT_LT(frames, 1000);
    }

    Bytes zero_width = {0x00, 0x00, 0x01, 0xB3, 0x00, 0x00, 0x30, 0x13};
    // The 0xFF filling gives the decoder bytes to read past the header without forming another
    // start code.
    zero_width.resize(200, 0xFF);
    auto video = mpeg_video_create(mpeg_buffer_from_memory(zero_width));
    EXPECT_FALSE(mpeg_video_has_header(*video));
    EXPECT_EQ(mpeg_video_width(*video), 0);
    EXPECT_EQ(mpeg_video_decode(*video), nullptr);

    Bytes nothing(100, 0x00);
    auto empty = mpeg_video_create(mpeg_buffer_from_memory(nothing));
    EXPECT_FALSE(mpeg_video_has_header(*empty));
}

} // namespace

/*
 * Checks the conversion of decoded planar frames to packed pixels in six channel orders. A fixture
 * builds a frame over random planes, and one table-driven test compares each order with a
 * floating-point conversion, keeping the largest error. The other tests fix the exact ends of the
 * luma range and the refusal of a destination that is too small.
 */
#include "audio/mpeg/mpeg_frame_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A frame of the given picture size over planes padded to macroblocks, filled at random.
struct TestFrame {
    // These own the samples that frame points into, so a copied TestFrame would have a frame still
    // pointing at the original's planes.
    std::vector<std::uint8_t> y, cr, cb;
    MpegFrame frame;

    TestFrame(std::uint32_t width, std::uint32_t height, unsigned seed)
    {
        // Rounds up to whole macroblocks: 101 x 61 gives planes of 112 x 64, with chroma planes of
        // 56 x 32.
        std::uint32_t lw = (width + 15) / 16 * 16;
        std::uint32_t lh = (height + 15) / 16 * 16;
        std::mt19937 random(seed);
        auto fill = [&](std::vector<std::uint8_t>& plane, std::size_t size) {
            plane.resize(size);
            for (auto& v : plane) {
                v = static_cast<std::uint8_t>(random());
            }
        };
        fill(y, lw * lh);
        fill(cr, lw * lh / 4);
        fill(cb, lw * lh / 4);
        frame.width = width;
        frame.height = height;
        // The pointers are taken only after the planes have their final size, since a resize could
        // move the data.
        frame.y = {lw, lh, y.data()};
        frame.cr = {lw / 2, lh / 2, cr.data()};
        frame.cb = {lw / 2, lh / 2, cb.data()};
    }
};

struct Layout {
    const char* name;
    bool (*convert)(const MpegFrame&, std::span<std::uint8_t>, std::size_t);
    int bytes;
    // Byte offsets of the channels within one pixel.
    int r, g, b, a; // a: -1 for none
};

const Layout layouts[] = {
    {"rgb", mpeg_frame_to_rgb, 3, 0, 1, 2, -1},  {"bgr", mpeg_frame_to_bgr, 3, 2, 1, 0, -1},
    {"rgba", mpeg_frame_to_rgba, 4, 0, 1, 2, 3}, {"bgra", mpeg_frame_to_bgra, 4, 2, 1, 0, 3},
    {"argb", mpeg_frame_to_argb, 4, 1, 2, 3, 0}, {"abgr", mpeg_frame_to_abgr, 4, 3, 2, 1, 0},
};

// The BT.601 studio-range matrix in floating point; the fixed-point form rounds the luma
// term and truncates the chroma terms, so it stays within 1.5 of the exact value.
double reference(double value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

TEST(MpegFrameConvert, LayoutsMatchFloatingPointConversion)
{
    TestFrame test(101, 61, 7);
    const MpegFrame& f = test.frame;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Five bytes more than a row needs, so code that steps by width times pixel size instead
        // of the stride writes to the wrong places.
        std::size_t stride = 101 * layout.bytes + 5;
        std::vector<std::uint8_t> pixels(stride * 61, 0xEE);
        ASSERT_TRUE(layout.convert(f, pixels, stride));
        double worst = 0;
        for (int row = 0; row < 61; ++row) {
            for (int col = 0; col < 101; ++col) {
                const std::uint8_t* p = pixels.data() + row * stride + col * layout.bytes;
                if (row == 60 || col == 100) {
                    // The odd last row and column stay as they were.
                    for (int k = 0; k < layout.bytes; ++k) {
                        EXPECT_EQ(p[k], 0xEE);
                    }
                    continue;
                }
                double y = f.y.data[row * f.y.width + col] - 16.0;
                // One chroma sample serves a 2 x 2 block of pixels: row 2, column 3 reads chroma
                // row 1, column 1.
                double cr = f.cr.data[(row / 2) * f.cr.width + col / 2] - 128.0;
                double cb = f.cb.data[(row / 2) * f.cb.width + col / 2] - 128.0;
                double r = reference(1.164383 * y + 1.596027 * cr);
                double g = reference(1.164383 * y - 0.391762 * cb - 0.812968 * cr);
                double b = reference(1.164383 * y + 2.017232 * cb);
                worst = std::max({worst, std::fabs(p[layout.r] - r), std::fabs(p[layout.g] - g),
                                  std::fabs(p[layout.b] - b)});
                // The converters leave the alpha byte alone, so a caller who needs opaque pixels
                // has to fill it beforehand.
                if (layout.a >= 0) {
                    EXPECT_EQ(p[layout.a], 0xEE);
                }
            }
        }
        EXPECT_LT(worst, 1.5);
    }
}

TEST(MpegFrameConvert, StudioBlackAndWhite)
{
    TestFrame test(16, 16, 1);
    for (auto& v : test.cr) {
        v = 128;
    }
    for (auto& v : test.cb) {
        v = 128;
    }
    for (std::size_t i = 0; i < test.y.size(); ++i) {
        // The width is even, so each row alternates black and white. White gives 1.164383 * 219 =
        // 254.9999, which must round to 255 and not be cut to 254.
        test.y[i] = i % 2 ? 235 : 16;
    }
    std::vector<std::uint8_t> pixels(16 * 16 * 4);
    ASSERT_TRUE(mpeg_frame_to_rgba(test.frame, pixels, 16 * 4));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[4], 255);
    EXPECT_EQ(pixels[5], 255);
    EXPECT_EQ(pixels[6], 255);
}

TEST(MpegFrameConvert, TooSmallDestinationIsRefused)
{
    TestFrame test(100, 60, 3);
    std::vector<std::uint8_t> pixels(100 * 4 * 60 - 1, 0xEE);
    EXPECT_FALSE(mpeg_frame_to_rgba(test.frame, pixels, 100 * 4));
    // The buffer would hold 60 rows of 399 bytes, so it is the stride, one byte short of a
    // 400-byte row, that has to be refused.
    EXPECT_FALSE(mpeg_frame_to_rgba(test.frame, pixels, 100 * 4 - 1));
    // A refusal must come before the first write.
    EXPECT_EQ(pixels[0], 0xEE);
    std::vector<std::uint8_t> exact(100 * 4 * 60);
    EXPECT_TRUE(mpeg_frame_to_rgba(test.frame, exact, 100 * 4));
}

} // namespace

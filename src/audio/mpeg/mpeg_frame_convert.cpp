/*
 * Converts a 4:2:0 picture to packed RGB pixels in fixed-point arithmetic. The public functions
 * differ just in the pixel size and colour offsets they pass to one template, which checks the
 * sizes and then walks the picture in 2 by 2 blocks, each sharing one pair of chroma samples.
 */
#include "audio/mpeg/mpeg_frame_convert.h"

namespace {

std::uint8_t clamp_byte(int v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

template <int r, int g, int b>
inline void put(std::uint8_t* pixel, int y, int r_add, int g_sub, int b_add)
{
    // Rounded, so that studio white (235) reaches 255: truncated it stops at 254.
    int luma = ((y - 16) * 76309 + 32768) >> 16;
    // Luma outside 16 to 235, or strong chroma, leaves the byte range, so each sum is clamped
    // instead of wrapping.
    pixel[r] = clamp_byte(luma + r_add);
    pixel[g] = clamp_byte(luma - g_sub);
    pixel[b] = clamp_byte(luma + b_add);
}

// R, G and B offsets inside a pixel of `bytes` bytes.
template <int bytes, int r, int g, int b>
bool convert(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride)
{
    std::size_t width = frame.width & ~1u;
    std::size_t height = frame.height & ~1u;
    // Must come before the size check, where height - 1 would wrap for an empty picture.
    if (width == 0 || height == 0) {
        return true;
    }
    // The last row needs its pixels but no full stride: 4 by 2 pixels of 3 bytes at stride 16 need
    // 16 + 12 = 28 bytes.
    if (frame.y.data == nullptr || frame.y.width < width || frame.y.height < height ||
        frame.cr.width * 2 < width || frame.cr.height * 2 < height || frame.cb.width != frame.cr.width ||
        frame.cb.height != frame.cr.height || stride < width * bytes ||
        dest.size() < (height - 1) * stride + width * bytes) {
        return false;
    }
    std::size_t luma_stride = frame.y.width;
    // Serves both chroma planes, which is why their sizes had to be equal.
    std::size_t chroma_stride = frame.cr.width;
    for (std::size_t row = 0; row < height; row += 2) {
        const std::uint8_t* y0 = frame.y.data + row * luma_stride;
        const std::uint8_t* y1 = y0 + luma_stride;
        const std::uint8_t* crs = frame.cr.data + (row / 2) * chroma_stride;
        const std::uint8_t* cbs = frame.cb.data + (row / 2) * chroma_stride;
        std::uint8_t* d0 = dest.data() + row * stride;
        std::uint8_t* d1 = d0 + stride;
        for (std::size_t col = 0; col < width; col += 2) {
            int cr = crs[col / 2] - 128;
            int cb = cbs[col / 2] - 128;
            // Factors are scaled by 65536, so 104597 is about 1.596. The shift rounds down: a cr
            // of 100 gives 159, one of -100 gives -160.
            int r_add = (cr * 104597) >> 16;
            int g_sub = (cb * 25674 + cr * 53278) >> 16;
            int b_add = (cb * 132201) >> 16;
            put<r, g, b>(d0 + col * bytes, y0[col], r_add, g_sub, b_add);
            put<r, g, b>(d0 + (col + 1) * bytes, y0[col + 1], r_add, g_sub, b_add);
            put<r, g, b>(d1 + col * bytes, y1[col], r_add, g_sub, b_add);
            put<r, g, b>(d1 + (col + 1) * bytes, y1[col + 1], r_add, g_sub, b_add);
        }
    }
    return true;
}

} // namespace

bool mpeg_frame_to_rgb(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride)
{
    return convert<3, 0, 1, 2>(frame, dest, stride);
}

bool mpeg_frame_to_bgr(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride)
{
    return convert<3, 2, 1, 0>(frame, dest, stride);
}

bool mpeg_frame_to_rgba(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride)
{
    return convert<4, 0, 1, 2>(frame, dest, stride);
}

bool mpeg_frame_to_bgra(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride)
{
    return convert<4, 2, 1, 0>(frame, dest, stride);
}

// Alpha comes first here, so the colours start at offset 1 and byte 0 keeps its value.
bool mpeg_frame_to_argb(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride)
{
    return convert<4, 1, 2, 3>(frame, dest, stride);
}

bool mpeg_frame_to_abgr(const MpegFrame& frame, std::span<std::uint8_t> dest, std::size_t stride)
{
    return convert<4, 3, 2, 1>(frame, dest, stride);
}

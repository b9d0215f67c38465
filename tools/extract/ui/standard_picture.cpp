/*
 * Decodes uncompressed TGA and BMP files of 8, 24 or 32 bits into top-down RGBA rows. Each reader
 * checks its header and reduces it to a PictureLayout, and picture_decode does the bounds checks
 * and the pixel conversion for both. The output picture is assigned only at the end, so a refused
 * file leaves it unchanged.
 */
#include "extract/ui/standard_picture.h"

#include <cstddef>
#include <utility>

namespace extract {

namespace {

// Little-endian and without a bounds check: callers test the header size first.
std::uint32_t picture_u16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8;
}

std::uint32_t picture_u32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return picture_u16(bytes, at) | picture_u16(bytes, at + 2) << 16;
}

// What both readers check and decode once their header is read. Every size is worked out in
// 64 bits, so a header claiming a huge picture over a small file is refused before anything
// is allocated.
struct PictureLayout {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t depth = 0;
    std::uint64_t pixels = 0; // first stored row
    // Includes any padding, so it can be larger than width times the pixel size.
    std::uint64_t row = 0;    // stored bytes a row
    bool bottom_up = true;
    std::uint64_t palette = 0; // colour table, 8-bit BMP only
    bool has_palette = false;
};

bool picture_decode(std::span<const std::uint8_t> bytes, const PictureLayout& layout,
                    StandardPicture& picture)
{
    // A picture of no pixels can't become a PNG: refused like any unreadable file.
    if (layout.width == 0 || layout.height == 0)
        return false;
    const std::uint64_t size = bytes.size();
    // The first test keeps the subtraction in the second from wrapping below zero.
    if (layout.pixels > size || layout.row * layout.height > size - layout.pixels)
        return false;
    const std::uint64_t step = layout.depth / 8;
    if (layout.has_palette) {
        // Every index must name an entry whose colour lies inside the file.
        for (std::uint64_t y = 0; y < layout.height; ++y) {
            const std::uint8_t* row = bytes.data() + layout.pixels + y * layout.row;
            for (std::uint64_t x = 0; x < layout.width; ++x) {
                // Entries are 4 bytes, so index 255 needs the 1023 bytes from the table's start to
                // be in the file. Checking every pixel here lets the loop below read entries
                // untested.
                if (layout.palette + 4 * std::uint64_t(row[x]) + 3 > size)
                    return false;
            }
        }
    }
    // The stored rows fit in the file by now, so this is at most four times the file's size,
    // reached with 8-bit pixels.
    std::vector<std::uint8_t> rgba(layout.width * layout.height * 4);
    for (std::uint64_t y = 0; y < layout.height; ++y) {
        // In a bottom-up picture of 4 rows, output row 0 comes from stored row 3.
        const std::uint64_t source = layout.bottom_up ? layout.height - 1 - y : y;
        const std::uint8_t* in = bytes.data() + layout.pixels + source * layout.row;
        std::uint8_t* out = rgba.data() + y * layout.width * 4;
        for (std::uint64_t x = 0; x < layout.width; ++x, in += step, out += 4) {
            if (layout.depth == 8) {
                if (layout.has_palette) {
                    const std::uint8_t* entry = bytes.data() + layout.palette + 4 * std::uint64_t(in[0]);
                    out[0] = entry[2];
                    out[1] = entry[1];
                    out[2] = entry[0];
                } else {
                    // Without a colour table the 8-bit value is a grey level.
                    out[0] = out[1] = out[2] = in[0];
                }
                out[3] = 255;
            } else {
                // Pixels are stored blue, green, red; only 32-bit ones carry alpha, the others
                // become opaque.
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = layout.depth == 32 ? in[3] : 255;
            }
        }
    }
    picture.width = static_cast<std::int32_t>(layout.width);
    picture.height = static_cast<std::int32_t>(layout.height);
    picture.rgba = std::move(rgba);
    return true;
}

bool picture_depth_known(std::uint32_t depth)
{
    return depth == 8 || depth == 24 || depth == 32;
}

} // namespace

bool read_standard_tga(std::span<const std::uint8_t> bytes, StandardPicture& picture)
{
    // The header is 18 bytes, and type 2 is uncompressed true colour.
    if (bytes.size() < 18 || bytes[2] != 2)
        return false;
    PictureLayout layout;
    layout.width = picture_u16(bytes, 12);
    layout.height = picture_u16(bytes, 14);
    layout.depth = bytes[16];
    if (!picture_depth_known(layout.depth))
        return false;
    // Bit 0x20 of the descriptor byte marks rows stored top to bottom.
    layout.bottom_up = (bytes[17] & 0x20) == 0;
    // The first byte is the length of an id field that sits between header and pixels.
    layout.pixels = 18 + std::uint64_t(bytes[0]);
    layout.row = layout.depth * layout.width / 8;
    return picture_decode(bytes, layout, picture);
}

bool read_standard_bmp(std::span<const std::uint8_t> bytes, StandardPicture& picture)
{
    // 54 bytes are the 14-byte file header and a 40-byte info header; the field at 30 is the
    // compression, where 0 means none.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || picture_u32(bytes, 30) != 0)
        return false;
    const auto width = static_cast<std::int32_t>(picture_u32(bytes, 18));
    const auto height = static_cast<std::int32_t>(picture_u32(bytes, 22));
    PictureLayout layout;
    layout.depth = picture_u16(bytes, 28);
    // A negative height marks a top-down BMP; those are refused, so bottom_up keeps its default.
    if (!picture_depth_known(layout.depth) || width < 0 || height < 0)
        return false;
    layout.width = std::uint64_t(width);
    layout.height = std::uint64_t(height);
    layout.pixels = picture_u32(bytes, 10);
    // The colour table follows the info header, whose own size is stored at 14.
    layout.palette = 14 + std::uint64_t(picture_u32(bytes, 14));
    layout.has_palette = layout.depth == 8;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are
    // stored in 16.
    layout.row = (layout.depth * layout.width / 8 + 3) / 4 * 4;
    return picture_decode(bytes, layout, picture);
}

bool read_standard_picture(std::string_view file_name, std::span<const std::uint8_t> bytes,
                           StandardPicture& picture)
{
    const std::size_t dot = file_name.rfind('.');
    // The match is case-sensitive, and every other name goes to the BMP reader, which still checks
    // for "BM".
    if (dot != std::string_view::npos && file_name.substr(dot) == ".tga")
        return read_standard_tga(bytes, picture);
    return read_standard_bmp(bytes, picture);
}

} // namespace extract

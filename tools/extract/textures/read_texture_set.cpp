/*
 * Turns the bytes of a texture-set file into RGBA pictures. read_texture_set checks the magic and
 * the count, then follows a table of 32-bit offsets to each record, which gives the place, format
 * and size of its texels. The format picks a decoder: block by block for DXT, or through swizzled
 * texel numbers for A8R8G8B8 and P8, the latter with a palette found through a second table. A
 * texture that fails, a total past the limit or a cancel drops the whole set, so a non-empty
 * result is complete.
 */
#include "extract/textures/read_texture_set.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "extract/textures/dxt_block.h"
#include "extract/textures/texture_swizzle.h"

namespace extract {
namespace {

constexpr std::uint32_t kTextureSetMagic = 0x80000101;
// Both magics are accepted alike; nothing later depends on which one was found.
constexpr std::uint32_t kTextureSetMagicToo = 0x80000102;
constexpr std::uint64_t kTextureSetHeaderBytes = 8;
// The top four bits of a record's data word are dropped before it serves as a file offset.
constexpr std::uint32_t kTextureSetDataMask = 0x0FFFFFFF;

constexpr std::uint32_t kTextureFormatA8R8G8B8 = 0x06;
constexpr std::uint32_t kTextureFormatP8 = 0x0B;
constexpr std::uint32_t kTextureFormatDxt1 = 0x0C;
constexpr std::uint32_t kTextureFormatDxt5 = 0x0F;
// The hardware's largest side; a record's power-of-two form can state eight times more.
constexpr std::int32_t kTextureSetMostSide = 4096;
// Records may share their texels, so the decoded pictures of one set are bounded as a whole:
// far past any set of the game, well short of the memory a damaged set could ask for.
constexpr std::uint64_t kTextureSetMostBytes = std::uint64_t{256} << 20;

// The file's bytes; every offset is 64-bit, so no sum of file words can wrap.
struct TextureSetBytes {
    std::span<const std::uint8_t> bytes;

    bool holds(std::uint64_t at, std::uint64_t length) const
    {
        // Testing the start first keeps the subtraction from wrapping, and at + length is never
        // formed.
        return at <= bytes.size() && length <= bytes.size() - at;
    }
    // A word not wholly inside the file reads as 0.
    std::uint32_t word(std::uint64_t at) const
    {
        if (!holds(at, 4)) {
            return 0;
        }
        const std::uint8_t* p = bytes.data() + at;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
};

// What the decoders need from a record: the file offset of its texels and its format code.
struct TextureSetRecord {
    std::uint64_t data = 0;
    std::uint32_t code = 0;
};

std::size_t texture_set_pixel_count(const TexturePicture& picture)
{
    // Each side is widened before multiplying. The largest picture, 4096 a side, has 16777216
    // pixels and so takes 64 MiB as RGBA.
    return std::size_t(picture.width) * std::size_t(picture.height);
}

std::string texture_set_error(std::uint32_t index, const char* what)
{
    // The caller's text follows the number directly, so it brings its own leading space or colon.
    return "texture " + std::to_string(index) + what;
}

bool texture_set_decode_dxt(const TextureSetBytes& file, const TextureSetRecord& record, std::uint32_t index,
                            TexturePicture& picture, std::string& error)
{
    const bool dxt5 = record.code == kTextureFormatDxt5;
    const std::uint32_t block_bytes = dxt5 ? kDxt5BlockBytes : kDxt1BlockBytes;
    // Sides round up to whole blocks: a width of 5 takes two blocks.
    const std::uint64_t blocks_wide = (std::uint64_t(picture.width) + 3) / 4;
    const std::uint64_t blocks_high = (std::uint64_t(picture.height) + 3) / 4;
    // This one check covers every block the loops read, so the block pointer moves on without
    // further tests. Blocks lie row by row, not swizzled.
    if (!file.holds(record.data, blocks_wide * blocks_high * block_bytes)) {
        error = texture_set_error(index, " runs past the file");
        return false;
    }
    picture.rgba.assign(texture_set_pixel_count(picture) * 4, 0);
    const std::size_t width = std::size_t(picture.width);
    const std::size_t height = std::size_t(picture.height);
    const std::uint8_t* block = file.bytes.data() + record.data;
    std::uint8_t pixels[64];
    for (std::size_t by = 0; by < blocks_high; ++by) {
        // Edge blocks are decoded whole but copied only in part: at width 6 the second block of a
        // row gives two columns. Without the clipping, the copy would spill into the next row or
        // past the buffer.
        const std::size_t rows = std::min<std::size_t>(4, height - 4 * by);
        for (std::size_t bx = 0; bx < blocks_wide; ++bx, block += block_bytes) {
            if (dxt5) {
                decode_dxt5_block(block, pixels);
            } else {
                decode_dxt1_block(block, pixels);
            }
            const std::size_t columns = std::min<std::size_t>(4, width - 4 * bx);
            // The block's top-left pixel, as a pixel number times 4 bytes; each further row is one
            // picture width on.
            std::uint8_t* out = picture.rgba.data() + ((4 * by) * width + 4 * bx) * 4;
            for (std::size_t row = 0; row < rows; ++row, out += width * 4) {
                std::memcpy(out, pixels + 16 * row, columns * 4);
            }
        }
    }
    return true;
}

// Writes each texel's RGBA, rows top to bottom, from the texel's swizzled number. The
// texel reader is told the number and bounds its own read: a side that is not a power of
// two numbers texels past width x height, which the size check does not cover.
template <typename TexelRgba>
void texture_set_unswizzle(TexturePicture& picture, TexelRgba texel_rgba)
{
    const SwizzleMasks masks = swizzle_masks(picture.width, picture.height);
    // The x parts are the same for every row, so they are worked out once. A texel's number is its
    // column's x part plus its row's y part.
    std::vector<std::uint32_t> x_parts(std::size_t(picture.width));
    std::uint32_t part = 0;
    for (std::uint32_t& x_part : x_parts) {
        x_part = part;
        part = swizzle_step(part, masks.x);
    }
    picture.rgba.resize(texture_set_pixel_count(picture) * 4);
    std::uint8_t* out = picture.rgba.data();
    std::uint32_t y_part = 0;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (const std::uint32_t x_part : x_parts) {
            const std::uint32_t rgba = texel_rgba(std::uint64_t(x_part) + y_part);
            // The reader's word already holds R, G, B, A in memory order, so it is copied as bytes
            // and not shifted apart.
            std::memcpy(out, &rgba, 4);
            out += 4;
        }
        y_part = swizzle_step(y_part, masks.y);
    }
}

// A disc colour word (A in bits 24-31, then R, G, B) as the four bytes R, G, B, A in memory.
std::uint32_t texture_set_rgba_bytes(std::uint32_t argb)
{
    // 0x80FF4020 becomes the bytes FF, 40, 20, 80. Going through memory keeps that order whatever
    // the machine's byte order.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(argb >> 16),
                                   static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb),
                                   static_cast<std::uint8_t>(argb >> 24)};
    std::uint32_t rgba = 0;
    std::memcpy(&rgba, bytes, 4);
    return rgba;
}

bool texture_set_decode_a8r8g8b8(const TextureSetBytes& file, const TextureSetRecord& record,
                                 std::uint32_t index, TexturePicture& picture, std::string& error)
{
    // Refuses a picture whose width x height texels don't fit in the file; a single texel numbered
    // beyond the file's end reads as transparent black instead.
    if (!file.holds(record.data, std::uint64_t(texture_set_pixel_count(picture)) * 4)) {
        error = texture_set_error(index, " runs past the file");
        return false;
    }
    texture_set_unswizzle(picture, [&file, &record](std::uint64_t texel) {
        const std::uint64_t at = record.data + 4 * texel;
        return file.holds(at, 4) ? texture_set_rgba_bytes(file.word(at)) : 0;
    });
    return true;
}

bool texture_set_decode_p8(const TextureSetBytes& file, const TextureSetRecord& record, std::uint32_t index,
                           std::uint64_t palette_table, TexturePicture& picture, std::string& error)
{
    // The palette is reached in steps: the table's slot for this texture holds a reference, the
    // word 4 bytes into that is the palette's offset, and the palette opens with its entry count,
    // colours following. Words outside the file read as 0, so a break in the chain ends as a count
    // of 0 and is caught by the one check below.
    const std::uint64_t slot = palette_table + 4 * std::uint64_t(index);
    const std::uint64_t reference = file.word(slot);
    const std::uint64_t palette = reference != 0 ? file.word(reference + 4) : 0;
    const std::uint32_t entries = palette != 0 ? file.word(palette) : 0;
    // With no palette table the slot lies in the header area and means nothing, hence the separate
    // test for 0. Texels that run past the file end with the same message.
    if (palette_table == 0 || !file.holds(slot, 4) || entries == 0 ||
        !file.holds(record.data, texture_set_pixel_count(picture))) {
        error = "P8 texture " + std::to_string(index) + " has no palette";
        return false;
    }
    // Indices the palette lacks, and entries cut off by the end of the file, are transparent black.
    std::uint32_t colours[256] = {};
    // Texels are single bytes, so entries past 256 could not be reached. A palette of 16 fills
    // colours 0 to 15 and leaves the rest at 0.
    for (std::uint32_t k = 0; k < 256 && k < entries; ++k) {
        const std::uint64_t at = palette + 4 + 4 * std::uint64_t(k);
        if (file.holds(at, 4)) {
            colours[k] = texture_set_rgba_bytes(file.word(at));
        }
    }
    texture_set_unswizzle(picture, [&file, &record, &colours](std::uint64_t texel) {
        const std::uint64_t at = record.data + texel;
        return file.holds(at, 1) ? colours[file.bytes[at]] : 0;
    });
    return true;
}

bool texture_set_decode_texture(const TextureSetBytes& file, std::uint32_t index, std::uint64_t palette_table,
                                TexturePicture& picture, std::string& error)
{
    // An offset outside the file makes the record's words 0, which gives format code 0 and ends in
    // the default case below.
    const std::uint64_t at = file.word(kTextureSetHeaderBytes + 4 * std::uint64_t(index));
    TextureSetRecord record;
    record.data = file.word(at + 4) & kTextureSetDataMask;
    const std::uint32_t format = file.word(at + 12);
    const std::uint32_t size = file.word(at + 16);
    // The format word holds the code in bits 8-15, the levels in 16-19 and the powers of two for
    // width and height in 20-23 and 24-27. 0x07830C00 is DXT1 with 3 levels, 256 x 128.
    record.code = (format >> 8) & 0xFF;
    picture.levels = static_cast<std::int32_t>((format >> 16) & 0xF);
    // A non-zero size word holds each side less one in 12 bits, so 0x0EF13F is 320 x 240. Zero
    // selects the power-of-two form.
    if (size != 0) {
        picture.width = static_cast<std::int32_t>((size & 0xFFF) + 1);
        picture.height = static_cast<std::int32_t>(((size >> 12) & 0xFFF) + 1);
    } else {
        picture.width = std::int32_t(1) << ((format >> 20) & 0xF);
        picture.height = std::int32_t(1) << ((format >> 24) & 0xF);
    }
    // Checked before a decoder runs, so an oversized picture is never allocated. A side of exactly
    // 4096 passes.
    if (picture.width > kTextureSetMostSide || picture.height > kTextureSetMostSide) {
        error = "texture " + std::to_string(index) + " is " + std::to_string(picture.width) + " x " +
                std::to_string(picture.height) + ", past 4096 a side";
        return false;
    }
    switch (record.code) {
    case kTextureFormatA8R8G8B8:
        picture.format = "A8R8G8B8";
        return texture_set_decode_a8r8g8b8(file, record, index, picture, error);
    case kTextureFormatP8:
        picture.format = "P8";
        return texture_set_decode_p8(file, record, index, palette_table, picture, error);
    case kTextureFormatDxt1:
        picture.format = "DXT1";
        return texture_set_decode_dxt(file, record, index, picture, error);
    case kTextureFormatDxt5:
        picture.format = "DXT5";
        return texture_set_decode_dxt(file, record, index, picture, error);
    default:
        char code[16];
        std::snprintf(code, sizeof code, "%x", unsigned(record.code));
        error = texture_set_error(index, " has format 0x") + code + ", not read";
        return false;
    }
}

} // namespace

// error is set only when the result is empty. A null context means the work can't be cancelled.
std::vector<TexturePicture> read_texture_set(std::span<const std::uint8_t> bytes, std::string& error,
                                             const ExtractContext* context)
{
    const TextureSetBytes file{bytes};
    const std::uint32_t magic = file.word(0);
    if (magic != kTextureSetMagic && magic != kTextureSetMagicToo) {
        error = "not a texture set";
        return {};
    }
    const std::uint32_t count = file.word(4);
    // Three textures put the end of the offset table at 8 + 12 = 20. A first record that starts
    // there leaves no room for palette references.
    const std::uint64_t records_end = kTextureSetHeaderBytes + 4 * std::uint64_t(count);
    if (bytes.size() < kTextureSetHeaderBytes || count == 0 || records_end > bytes.size()) {
        error = "bad texture count";
        return {};
    }
    // The palette references follow the record offsets only when the first record does not.
    const std::uint64_t palette_table = file.word(kTextureSetHeaderBytes) != records_end ? records_end : 0;
    std::vector<TexturePicture> pictures;
    std::string fault;
    std::uint64_t decoded = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (context != nullptr && extract_cancelled(*context)) {
            error = "cancelled";
            return {};
        }
        TexturePicture picture;
        if (!texture_set_decode_texture(file, i, palette_table, picture, fault)) {
            // Pictures already decoded are given up with the failed one.
            error = std::move(fault);
            return {};
        }
        // The sum is checked after each decode, so it can pass the limit by one picture before the
        // set is refused. Four pictures of 4096 x 4096 reach it exactly and are kept.
        decoded += picture.rgba.size();
        if (decoded > kTextureSetMostBytes) {
            error = texture_set_error(i, ": the set's pictures pass 256 MiB");
            return {};
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace extract

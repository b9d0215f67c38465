/*
 * Makes texture sets with random texels and hands each to the disc as an asset. The texture makers
 * return encoded texels in a DiscTexture, texture_set_bytes lays a list of them out as one set,
 * and the two entry points add the slot values and either a container or a path. The draws come
 * from the one generator passed in, so the order of calls decides the bytes. Both entry points
 * return false at the first asset the disc refuses, without taking earlier ones back.
 */
#include "make_test_disc/disc_textures.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kTexturesOwner = "textures";
constexpr std::uint32_t kTextureSetKind = 3;
constexpr int kTexContainer = 3; // "tex"
constexpr std::uint32_t kTextureSetMagic = 0x80000101;
constexpr std::uint32_t kCodeA8R8G8B8 = 0x06;
constexpr std::uint32_t kCodeP8 = 0x0B;
constexpr std::uint32_t kCodeDxt1 = 0x0C;
constexpr std::uint32_t kCodeDxt5 = 0x0F;
constexpr std::uint32_t kRecordBytes = 20;
constexpr std::uint32_t kPaletteEntries = 16;
// The larger copy's sets: slots far past the small copy's, so no two sets share one.
constexpr std::int32_t kScaledFirstSlot = 10000;
constexpr int kScaledSetsPerStep = 5;
constexpr int kScaledTexturesPerSet = 4;

// One level of a picture, its data already encoded as code says. Sides are powers of two kept as
// exponents, because the set's format word stores them that way.
struct DiscTexture {
    std::uint32_t code = 0;
    std::uint32_t log2_width = 0;
    std::uint32_t log2_height = 0;
    std::vector<std::uint8_t> data;
    std::vector<std::uint32_t> palette; // A, R, G, B words; P8 only
};

// Writes little-endian and grows the buffer with zeros when the word reaches past its end, so it
// serves both for filling in reserved fields and for appending.
void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    if (bytes.size() < at + 4)
        bytes.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void append_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    put_u32(bytes, bytes.size(), value);
}

// A 565 colour near a mid grey, and a second one a step darker, so the block has four.
void dxt_colour_block(std::vector<std::uint8_t>& out, DiscRandom& random)
{
    // Grey 12 gives fields 12, 25, 12 (0x632C) and a second colour of 11, 23, 11 (0x5AEB). No
    // field borrows from its neighbour, and the first colour stays the larger, which keeps a DXT1
    // block in its opaque four-colour mode.
    const auto grey = static_cast<std::uint32_t>(random.range(12, 14));
    const std::uint32_t c0 = grey << 11 | (2 * grey + 1) << 5 | grey;
    const std::uint32_t c1 = c0 - (1u << 11 | 2u << 5 | 1u);
    for (const std::uint32_t c : {c0, c1}) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    append_u32(out, static_cast<std::uint32_t>(random.next()));
}

// log2_side must be at least 2, as a smaller side gives no blocks at all. A side of 16 makes 16
// blocks: 128 bytes of DXT1, or 256 of DXT5.
DiscTexture dxt_texture(std::uint32_t code, std::uint32_t log2_side, DiscRandom& random)
{
    DiscTexture texture{code, log2_side, log2_side, {}, {}};
    const std::uint32_t blocks = (1u << log2_side) / 4 * ((1u << log2_side) / 4);
    for (std::uint32_t b = 0; b < blocks; ++b) {
        if (code == kCodeDxt5) {
            // The first alpha end is above the second, which selects the mode with six blended
            // alphas between them and no fixed 0 or 255. The six random bytes that follow are the
            // 3-bit alpha indexes of the 16 texels.
            texture.data.push_back(static_cast<std::uint8_t>(random.range(200, 210)));
            texture.data.push_back(static_cast<std::uint8_t>(random.range(180, 190)));
            for (int k = 0; k < 6; ++k)
                texture.data.push_back(static_cast<std::uint8_t>(random.next()));
        }
        dxt_colour_block(texture.data, random);
    }
    return texture;
}

// The palette is opaque greys 100 to 115. Each texel is drawn below kPaletteEntries, so none
// points past the palette's end.
DiscTexture p8_texture(std::uint32_t log2_side, DiscRandom& random)
{
    DiscTexture texture{kCodeP8, log2_side, log2_side, {}, {}};
    for (std::uint32_t k = 0; k < kPaletteEntries; ++k) {
        const std::uint32_t grey = 100 + k;
        texture.palette.push_back(0xFF000000u | grey << 16 | grey << 8 | grey);
    }
    for (std::uint32_t t = 0; t < (1u << (2 * log2_side)); ++t)
        texture.data.push_back(static_cast<std::uint8_t>(random.range(0, kPaletteEntries - 1)));
    return texture;
}

DiscTexture argb_texture(std::uint32_t log2_side, DiscRandom& random)
{
    DiscTexture texture{kCodeA8R8G8B8, log2_side, log2_side, {}, {}};
    for (std::uint32_t t = 0; t < (1u << (2 * log2_side)); ++t) {
        // With v from 120 to 127, v + 10 and v - 20 both stay within a byte, so no channel spills
        // into the next.
        const auto v = static_cast<std::uint32_t>(random.range(120, 127));
        append_u32(texture.data, 0xFF000000u | v << 16 | (v + 10) << 8 | (v - 20));
    }
    return texture;
}

// Header, record offsets, palette references, the 20-byte records, the texel data, then
// each P8 texture's palette record (its data offset at +4) and palette.
std::vector<std::uint8_t> texture_set_bytes(const std::vector<DiscTexture>& textures)
{
    const auto count = static_cast<std::uint32_t>(textures.size());
    std::vector<std::uint8_t> bytes;
    append_u32(bytes, kTextureSetMagic);
    append_u32(bytes, count);
    // For two textures the references start at 16, the records at 24 and the texel data at 64. The
    // whole front part is zeroed first, so fields not written below stay 0.
    const std::uint32_t refs = 8 + 4 * count;
    const std::uint32_t records = refs + 4 * count;
    bytes.resize(records + kRecordBytes * count, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const DiscTexture& t = textures[i];
        const std::uint32_t record = records + kRecordBytes * i;
        put_u32(bytes, 8 + 4 * i, record);
        // A DXT1 texture of side 16 gives 0x04410C00 here and, with both sides stored less one,
        // 0xF00F in the next word.
        put_u32(bytes, record + 12, t.code << 8 | 1u << 16 | t.log2_width << 20 | t.log2_height << 24);
        put_u32(bytes, record + 16, ((1u << t.log2_width) - 1) | ((1u << t.log2_height) - 1) << 12);
        // The offset is the buffer's size before the texels go in, so this must come ahead of the
        // insert.
        put_u32(bytes, record + 4, static_cast<std::uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), t.data.begin(), t.data.end());
    }
    // A second pass puts the palettes behind all texel data. A texture without one keeps 0 as its
    // reference.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (textures[i].palette.empty())
            continue;
        const auto record = static_cast<std::uint32_t>(bytes.size());
        put_u32(bytes, refs + 4 * i, record);
        append_u32(bytes, 0);
        // The offset leads to the entry count, 8 bytes into this record, with the entries right
        // behind it.
        append_u32(bytes, record + 8);
        append_u32(bytes, static_cast<std::uint32_t>(textures[i].palette.size()));
        for (const std::uint32_t entry : textures[i].palette)
            append_u32(bytes, entry);
    }
    return bytes;
}

} // namespace

bool add_textures_content(TestDisc& disc, DiscRandom& random)
{
    // Braced lists are evaluated left to right, so the random draws are made in the order written.
    const std::vector<std::vector<DiscTexture>> sets = {
        {dxt_texture(kCodeDxt1, 4, random), dxt_texture(kCodeDxt5, 3, random)},
        {p8_texture(3, random), argb_texture(3, random)},
    };
    // Each set takes as many slots as it has textures: 700 and 701, then 702 and 703.
    std::int32_t slot = 700;
    for (const std::vector<DiscTexture>& set : sets) {
        TestAsset asset;
        asset.kind = kTextureSetKind;
        asset.bytes = texture_set_bytes(set);
        asset.binlink = kTexContainer;
        asset.values = {slot, static_cast<std::int32_t>(set.size())};
        slot += static_cast<std::int32_t>(set.size());
        if (disc.add_asset(kTexturesOwner, std::move(asset)) < 0)
            return false;
    }
    return true;
}

bool add_scaled_textures(TestDisc& disc, DiscRandom& random, std::uint32_t scale)
{
    std::int32_t slot = kScaledFirstSlot;
    // Starts at 1, so scale 0 or 1 adds nothing; scale 3 adds ten sets on slots 10000 to 10039.
    for (std::uint32_t step = 1; step < scale; ++step) {
        for (int s = 0; s < kScaledSetsPerStep; ++s) {
            std::vector<DiscTexture> set;
            for (int t = 0; t < kScaledTexturesPerSet; ++t) {
                const auto log2_side = static_cast<std::uint32_t>(random.range(8, 10));
                switch (random.range(0, 2)) {
                case 0:
                    set.push_back(dxt_texture(kCodeDxt1, log2_side, random));
                    break;
                case 1:
                    set.push_back(dxt_texture(kCodeDxt5, log2_side, random));
                    break;
                default:
                    set.push_back(p8_texture(log2_side, random));
                    break;
                }
            }
            // A loose file of its own, so the cook gives each set a pack of its own as well.
            char path[64];
            // The slot moves on by four for each set, so the quotient rises by one and no path
            // repeats: 2500, 2501 and so on.
            std::snprintf(path, sizeof path, "d:\\media\\tex\\scaled_%04d.tex", slot / kScaledTexturesPerSet);
            TestAsset asset;
            asset.kind = kTextureSetKind;
            asset.path = path;
            asset.bytes = texture_set_bytes(set);
            asset.values = {slot, kScaledTexturesPerSet};
            slot += kScaledTexturesPerSet;
            if (disc.add_asset(kTexturesOwner, std::move(asset)) < 0)
                return false;
        }
    }
    return true;
}

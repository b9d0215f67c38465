#include "make_test_disc/disc_systemdata.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct SystemdataPicture {
    const char* name;
    int width;
    int height;
    int depth;           // bits a pixel
    bool top_first;      // the descriptor's row order bit
    bool bmp = false;    // a Windows bitmap (24-bit, bottom row first) instead of a TGA
    bool smooth = false; // every byte near one value, not noise
};

constexpr SystemdataPicture kSystemdataPictures[] = {
    {"logo.tga", 64, 32, 32, false},
    {"loading.tga", 48, 16, 24, true},
    {"Frame.tga", 16, 16, 32, true},
    // The fight's four pictures, which the cook puts into the battle pack, under the file
    // names the menu family's standard pictures read too.
    {"bump_light.tga", 32, 32, 32, false, false, true},
    {"yurayuraTest.bmp", 16, 16, 24, false, true, true},
    {"wave02.bmp", 24, 16, 24, false, true, true},
    {"muteki01.tga", 16, 8, 24, true, false, true},
};

std::uint8_t systemdata_byte(const SystemdataPicture& picture, DiscRandom& random)
{
    return static_cast<std::uint8_t>(picture.smooth ? random.range(120, 127) : random.next());
}

std::vector<std::uint8_t> systemdata_tga(const SystemdataPicture& picture, DiscRandom& random)
{
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2; // uncompressed true colour
    bytes[12] = static_cast<std::uint8_t>(picture.width);
    bytes[13] = static_cast<std::uint8_t>(picture.width >> 8);
    bytes[14] = static_cast<std::uint8_t>(picture.height);
    bytes[15] = static_cast<std::uint8_t>(picture.height >> 8);
    bytes[16] = static_cast<std::uint8_t>(picture.depth);
    bytes[17] = static_cast<std::uint8_t>((picture.top_first ? 0x20 : 0) | (picture.depth == 32 ? 8 : 0));
    const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height * (picture.depth / 8);
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(systemdata_byte(picture, random));
    return bytes;
}

// BITMAPFILEHEADER and BITMAPINFOHEADER, then rows padded to four bytes, bottom row first.
std::vector<std::uint8_t> systemdata_bmp(const SystemdataPicture& picture, DiscRandom& random)
{
    const std::uint32_t row = (static_cast<std::uint32_t>(picture.width) * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = row * static_cast<std::uint32_t>(picture.height);
    std::vector<std::uint8_t> bytes;
    const auto u16 = [&bytes](std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u16(0x4D42); // "BM"
    u32(54 + pixels);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(picture.width));
    u32(static_cast<std::uint32_t>(picture.height));
    u16(1);
    u16(24);
    u32(0); // uncompressed
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < row; ++x)
            bytes.push_back(x < static_cast<std::uint32_t>(picture.width) * 3
                                ? systemdata_byte(picture, random)
                                : std::uint8_t{0});
    }
    return bytes;
}

} // namespace

bool add_systemdata_content(TestDisc& disc, DiscRandom& random)
{
    for (const SystemdataPicture& picture : kSystemdataPictures) {
        if (!disc.add_file("systemdata", std::string("Media/systemdata/") + picture.name,
                           picture.bmp ? systemdata_bmp(picture, random) : systemdata_tga(picture, random)))
            return false;
    }
    return true;
}

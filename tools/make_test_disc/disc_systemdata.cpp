#include "make_test_disc/disc_systemdata.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct SystemdataPicture {
    const char* name;
    int width;
    int height;
    int depth;      // bits a pixel
    bool top_first; // the descriptor's row order bit
};

constexpr SystemdataPicture kSystemdataPictures[] = {
    {"logo.tga", 64, 32, 32, false},
    {"loading.tga", 48, 16, 24, true},
    {"Frame.tga", 16, 16, 32, true},
};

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
        bytes.push_back(static_cast<std::uint8_t>(random.next()));
    return bytes;
}

} // namespace

bool add_systemdata_content(TestDisc& disc, DiscRandom& random)
{
    for (const SystemdataPicture& picture : kSystemdataPictures) {
        if (!disc.add_file("systemdata", std::string("Media/systemdata/") + picture.name,
                           systemdata_tga(picture, random)))
            return false;
    }
    return true;
}

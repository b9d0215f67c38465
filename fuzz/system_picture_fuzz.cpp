// libFuzzer target for the system pictures' per-file conversion: the first byte picks a TGA
// or a BMP name, the rest is the file. A conversion gives packed RGBA rows of its size; a
// refusal leaves the picture as it was and says why. SDL's BMP loader makes (and clears) the
// surface a header asks for before it reads a row, so headers of more than 4 M pixels are
// passed over: the memory is SDL's to spend, and the run would time out on it.

#include <cstdint>
#include <span>
#include <string>

#include "extract/systemdata/system_picture.h"
#include "fuzz_check.h"

namespace {

constexpr std::uint64_t kSystemPictureFuzzMostPixels = std::uint64_t(1) << 22;

std::int64_t system_picture_fuzz_i32(const std::uint8_t* at)
{
    return std::int32_t(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
                        std::uint32_t(at[3]) << 24);
}

// The pixel count a BMP's header claims: 16-bit sides in the old 12-byte header, else 32-bit.
std::uint64_t system_picture_fuzz_bmp_pixels(const std::uint8_t* file, std::size_t size)
{
    if (size < 26) {
        return 0;
    }
    if (system_picture_fuzz_i32(file + 14) == 12) {
        return std::uint64_t(file[18] | file[19] << 8) * std::uint64_t(file[20] | file[21] << 8);
    }
    const std::int64_t width = system_picture_fuzz_i32(file + 18);
    const std::int64_t height = system_picture_fuzz_i32(file + 22);
    return std::uint64_t(width < 0 ? -width : width) * std::uint64_t(height < 0 ? -height : height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool tga = (data[0] & 1) != 0;
    if (!tga && system_picture_fuzz_bmp_pixels(data + 1, size - 1) > kSystemPictureFuzzMostPixels) {
        return 0;
    }
    const char* name = tga ? "picture.tga" : "picture.bmp";
    extract::SystemPicture picture;
    picture.width = -7;
    std::string error;
    if (!extract::convert_system_picture(name, std::span<const std::uint8_t>(data + 1, size - 1), picture,
                                         error)) {
        CHECK(!error.empty());
        CHECK(picture.width == -7 && picture.rgba.empty());
        return 0;
    }
    CHECK(picture.width >= 0 && picture.height >= 0);
    CHECK(picture.rgba.size() == std::size_t(picture.width) * std::size_t(picture.height) * 4);
    return 0;
}

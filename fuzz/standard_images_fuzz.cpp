// libFuzzer target for the menu family's own TGA and BMP readers: the whole input is read
// as a file of each name. A refusal leaves the picture as it was; a picture read has
// width x height x 4 bytes, never more than four times the input, since every stored pixel
// takes at least one byte of it.

#include <cstdint>
#include <span>

#include "extract/ui/standard_picture.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (const char* name : {"picture.tga", "picture.bmp"}) {
        extract::StandardPicture picture;
        picture.width = -7;
        if (!extract::read_standard_picture(name, bytes, picture)) {
            CHECK(picture.width == -7 && picture.rgba.empty());
            continue;
        }
        CHECK(picture.width > 0 && picture.height > 0);
        CHECK(picture.rgba.size() == std::size_t(picture.width) * std::size_t(picture.height) * 4);
        CHECK(picture.rgba.size() <= 4 * size);
    }
    return 0;
}

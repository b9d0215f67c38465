// libFuzzer target for the texture-set decoder: all or nothing, every picture the size its
// record gives with one RGBA pixel per texel, every refusal one of the decoder's texts, and
// the caller's error text untouched after a success; no side past 4096.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/textures/read_texture_set.h"
#include "fuzz_check.h"

namespace {

// A text made of head, a texture index in decimal and the rest, which goes to tail.
bool texture_set_fuzz_indexed(std::string_view error, std::string_view head, std::string_view& tail)
{
    if (error.substr(0, head.size()) != head) {
        return false;
    }
    tail = error.substr(head.size());
    const std::size_t digits = tail.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) {
        return false;
    }
    tail.remove_prefix(digits);
    return true;
}

bool texture_set_fuzz_known_error(std::string_view error)
{
    std::string_view tail;
    if (error == "not a texture set" || error == "bad texture count") {
        return true;
    }
    if (texture_set_fuzz_indexed(error, "P8 texture ", tail)) {
        return tail == " has no palette";
    }
    if (!texture_set_fuzz_indexed(error, "texture ", tail)) {
        return false;
    }
    const std::string_view format = " has format 0x";
    const std::string_view end = ", not read";
    if (tail.substr(0, format.size()) == format && tail.size() > format.size() + end.size()) {
        const std::string_view code = tail.substr(format.size(), tail.size() - format.size() - end.size());
        return tail.substr(tail.size() - end.size()) == end && code.size() <= 2 &&
               code.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    }
    if (tail == ": the set's pictures pass 256 MiB") {
        return true;
    }
    // " is W x H, past 4096 a side"
    const std::string_view side = ", past 4096 a side";
    if (tail.size() > side.size() && tail.substr(tail.size() - side.size()) == side &&
        tail.substr(0, 4) == " is ") {
        return tail.find(" x ") != std::string_view::npos;
    }
    return tail == " runs past the file";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error = "kept";
    const std::vector<extract::TexturePicture> pictures =
        extract::read_texture_set(std::span<const std::uint8_t>(data, size), error);
    if (pictures.empty()) {
        CHECK(texture_set_fuzz_known_error(error));
        return 0;
    }
    CHECK(error == "kept");
    CHECK(size >= 8 && pictures.size() <= (size - 8) / 4);
    for (const extract::TexturePicture& picture : pictures) {
        CHECK(picture.width >= 1 && picture.height >= 1 && picture.width <= 4096 && picture.height <= 4096);
        CHECK(picture.levels >= 0 && picture.levels <= 15);
        CHECK(picture.format == "DXT1" || picture.format == "DXT5" || picture.format == "A8R8G8B8" ||
              picture.format == "P8");
        CHECK(picture.rgba.size() == std::size_t(picture.width) * std::size_t(picture.height) * 4);
    }
    return 0;
}

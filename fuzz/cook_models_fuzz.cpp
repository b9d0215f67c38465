// Runs the cook's readers of outside binary files over the input: cut at NUL-NUL-NUL, the
// pieces become a glTF model, the buffer it may name ("m.bin") and a picture. A picture
// taken is never past the cook's largest texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cook/readers/cook_image.h"
#include "cook/readers/load_picture.h"
#include "cook/readers/model_cook.h"
#include "fuzz_support.h"
#include "packs/cooked_model_set.h"

namespace {

// Binary pieces hold single NUL bytes of their own: they are cut at three in a row.
std::vector<std::string_view> split_at_three_nuls(const std::uint8_t* data, std::size_t size,
                                                  std::size_t parts)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string_view cut("\0\0\0", 3);
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (out.size() + 1 < parts) {
        const std::size_t next = all.find(cut, at);
        if (next == std::string_view::npos) {
            break;
        }
        out.push_back(all.substr(at, next - at));
        at = next + cut.size();
    }
    out.push_back(all.substr(std::min(at, all.size())));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = split_at_three_nuls(data, size, 3);
    auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string_view(); };
    const std::string folder = qt_fuzz::scratch_folder() + "/models";
    qt_fuzz::write_plain(folder + "/models/m.gltf", piece(0));
    qt_fuzz::write_plain(folder + "/models/m.bin", piece(1));
    qt_fuzz::write_plain(folder + "/p.png", piece(2));

    CookedModelSet set;
    std::string error;
    if (cook_model(folder, PackPlanItem{2, 1, "models/m.gltf", 0}, set, error)) {
        std::string what;
        validate_model_set(set, what);
    } else if (error.rfind("can't read " + folder + "/models/m.gltf", 0) != 0 &&
               error.rfind(
                   "can't read " + folder + "/models/m.bin (a buffer of " + folder + "/models/m.gltf)", 0) !=
                   0) {
        // A refusal names the model, or the buffer of it that is at fault.
        std::abort();
    }
    CookImage picture;
    if (load_picture(folder + "/p.png", picture, error) &&
        (picture.width < 1 || picture.height < 1 || std::uint32_t(picture.width) > kPictureSideMax ||
         std::uint32_t(picture.height) > kPictureSideMax ||
         picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height) * 4)) {
        std::abort();
    }
    return 0;
}

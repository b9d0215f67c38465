/*
 * Converts a fixed list of loose pictures to PNG and describes each in the index text. Each one is
 * read from the disc source, decoded by read_standard_picture, written under its stem, and only
 * then listed.
 */
#include "extract/ui/standard_images.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include <SDL3/SDL_log.h>

#include "extract/ui/standard_picture.h"
#include "setup/game_source.h"
#include "setup/rgba_png.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr const char* kStandardUnused = "never loaded (name not in the XBE)";
constexpr const char* kStandardWave =
    "device setup 0xB2AF0, bound only for model flag 0x400000, likely never shown";

// The extension matters: names ending in ".tga" go to the TGA reader and the rest to the BMP
// reader. The use text is copied into the index as it stands.
constexpr StandardImageRow kStandardImages[] = {
    {"bump_light.tga", "shaders_init: the bump light texture"},
    {"muteki01.tga", "shaders_init: the shield bubble (rainbow shader, material 25)"},
    {"wave02.bmp", kStandardWave},
    {"yurayuraTest.bmp", kStandardWave},
    {"env0.bmp", kStandardUnused},
    {"kagero_a01.bmp", kStandardUnused},
    {"kagero_a02.bmp", kStandardUnused},
    {"hishakai_test1.tga", kStandardUnused},
};

std::string standard_stem(const std::string& file)
{
    // "env0.bmp" gives "env0"; a name without a dot is kept whole.
    return file.substr(0, file.rfind('.'));
}

} // namespace

std::span<const StandardImageRow> standard_image_table()
{
    return kStandardImages;
}

bool write_standard_images(const GameDisc& disc, const ExtractContext& context, std::string& index)
{
    std::error_code ignored;
    // The error is dropped here because a missing folder makes the PNG write below fail.
    std::filesystem::create_directories(context.out_dir + "/ui/images/standard", ignored);
    for (const StandardImageRow& row : kStandardImages) {
        const std::string source = std::string("Media/systemdata/") + row.file;
        const std::vector<std::uint8_t> bytes = read_source_file(disc.source, source);
        StandardPicture picture;
        // Empty bytes fail the reader's header size check, so they are skipped like a malformed
        // picture and get no index line.
        if (!read_standard_picture(row.file, bytes, picture)) {
            SDL_Log("ui: can't read %s", source.c_str());
            continue;
        }
        const std::string file = "standard/" + standard_stem(row.file) + ".png";
        if (!write_rgba_png(context.out_dir + "/ui/images/" + file, picture.width, picture.height,
                            picture.rgba.data()))
            return false;
        // Comes after the write, so every line names a PNG that was written; lines from earlier
        // pictures remain if a later write fails.
        index += "(standard-image (file " + bsexp::sexp_quote_string(file) + ") (source " +
                 bsexp::sexp_quote_string(source) + ") (size " + std::to_string(picture.width) + " " +
                 std::to_string(picture.height) + ") (use " + bsexp::sexp_quote_string(row.use) + "))\n";
    }
    return true;
}

} // namespace extract

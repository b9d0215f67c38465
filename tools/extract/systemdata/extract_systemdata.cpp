// The "systemdata" family: every TGA and BMP picture of Media/systemdata as a PNG file
// under textures/systemdata, with one picture record each.

#include "extract/families.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <SDL3/SDL_log.h>

#include "extract/systemdata/system_picture.h"
#include "setup/game_source.h"
#include "setup/rgba_png.h"
#include "sexp/sexp_quote.h"

namespace extract {
namespace {

constexpr const char* kSystemdataFolder = "Media/systemdata";
constexpr const char* kSystemdataOutput = "textures/systemdata";

// Builds the manifest form for one picture. Both paths go through the quoting helper, since the
// file name comes from the disc; the size is that of the decoded picture.
std::string systemdata_record(const std::string& name, const SystemPicture& picture, const std::string& file)
{
    std::string record = "(picture (source ";
    bsexp::sexp_append_quoted(record, std::string(kSystemdataFolder) + "/" + name);
    record += ") (size " + std::to_string(picture.width) + " " + std::to_string(picture.height) + ") (file ";
    bsexp::sexp_append_quoted(record, file);
    record += "))";
    return record;
}

} // namespace

bool extract_systemdata(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    // The error is dropped here because a missing folder makes each PNG write fail, and those
    // failures are logged by picture.
    std::error_code ignored;
    std::filesystem::create_directories(context.out_dir + "/" + kSystemdataOutput, ignored);
    int written = 0;
    for (const std::string& name : list_source_dir(disc.source, kSystemdataFolder)) {
        // Checked before each picture, so a cancel returns false but leaves the PNG files and
        // manifest entries made so far.
        if (extract_cancelled(context))
            return false;
        // Only the last extension is replaced: "a.b.tga" becomes "a.b.png". A name with no dot is
        // kept whole, as substr takes npos for the full length.
        const std::size_t dot = name.rfind('.');
        const std::string file = std::string(kSystemdataOutput) + "/" + name.substr(0, dot) + ".png";
        const std::vector<std::uint8_t> bytes =
            read_source_file(disc.source, std::string(kSystemdataFolder) + "/" + name);
        SystemPicture picture;
        std::string error;
        bool converted = convert_system_picture(name, bytes, picture, error);
        if (converted && !write_rgba_png(context.out_dir + "/" + file, picture.width, picture.height,
                                         picture.rgba.data())) {
            // SDL's text is taken at once, before another SDL call can replace it.
            error = SDL_GetError();
            converted = false;
        }
        // One bad picture is logged and skipped without a manifest entry; the family fails only
        // when no picture at all was written.
        if (!converted) {
            SDL_Log("systemdata: can't convert %s: %s", name.c_str(), error.c_str());
            continue;
        }
        manifest.entries.push_back(systemdata_record(name, picture, file));
        ++written;
    }
    std::printf("systemdata: %d pictures\n", written);
    return written > 0;
}

} // namespace extract

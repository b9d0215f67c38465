// The "textures" family: every texture set of the disc as PNG files under textures/, with
// one texture-set record per set for the cook.

#include "extract/families.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <SDL3/SDL_log.h>

#include "extract/textures/read_texture_set.h"
#include "setup/asset_file_name.h"
#include "setup/asset_source.h"
#include "setup/rgba_png.h"
#include "sexp/sexp_quote.h"

namespace extract {
namespace {

constexpr std::uint32_t kTextureSetKind = 3;

struct TextureCounts {
    int sets = 0;
    int pictures = 0;
    int unread = 0;
};

void textures_refuse(int asset, const char* reason, TextureCounts& counts)
{
    SDL_Log("textures: asset %d: %s", asset, reason);
    ++counts.unread;
}

// The set's opening line: asset, source, the two slots when the catalogue holds exactly two, dir.
std::string texture_set_record_head(const GameDisc& disc, int asset, const std::string& dir)
{
    std::string record = "(texture-set (asset " + std::to_string(asset) + ") (source ";
    bsexp::sexp_append_quoted(record, asset_label(disc, asset));
    record += ")";
    const std::vector<std::int32_t>& slots = disc.assets[std::size_t(asset)].values;
    if (slots.size() == 2) {
        record += " (slots " + std::to_string(slots[0]) + " " + std::to_string(slots[1]) + ")";
    }
    record += " (dir ";
    bsexp::sexp_append_quoted(record, dir);
    record += ")";
    return record;
}

void texture_record_line(std::string& record, std::size_t index, const std::string& file,
                         const TexturePicture& picture)
{
    record += "\n  (texture (index " + std::to_string(index) + ") (file ";
    bsexp::sexp_append_quoted(record, file);
    record += ") (size " + std::to_string(picture.width) + " " + std::to_string(picture.height) +
              ") (format " + picture.format + ") (disc-levels " + std::to_string(picture.levels) + "))";
}

} // namespace

bool extract_textures(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    TextureCounts counts;
    for (std::size_t n = 0; n < disc.assets.size(); ++n) {
        if (disc.assets[n].kind != kTextureSetKind) {
            continue;
        }
        const int asset = int(n);
        // Every texture-set asset is counted, asked or not, read or passed over after a cancel.
        if (!extract_asset_wanted(context, asset)) {
            continue;
        }
        // The folder's name comes from the executable: one that would leave textures/ is
        // refused before anything is read or made.
        std::string name;
        std::string refusal;
        if (!asset_file_name(disc, asset, name, refusal)) {
            textures_refuse(asset, "not a plain file name", counts);
            continue;
        }
        const std::string dir = "textures/" + name;
        const std::vector<std::uint8_t> bytes = read_asset_source(disc, asset);
        if (bytes.empty()) {
            textures_refuse(asset, "unreadable", counts);
            continue;
        }
        std::string error;
        // A set decodes and writes up to 256 MiB of pictures: cancel is looked at between them,
        // and a set it stops gets no manifest line.
        const std::vector<TexturePicture> pictures = read_texture_set(bytes, error, &context);
        if (extract_cancelled(context)) {
            continue;
        }
        if (pictures.empty()) {
            textures_refuse(asset, error.c_str(), counts);
            continue;
        }
        const std::string folder = context.out_dir + "/" + dir;
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::string record = texture_set_record_head(disc, asset, dir);
        bool cancelled = false;
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            if (extract_cancelled(context)) {
                cancelled = true;
                break;
            }
            char file[32];
            std::snprintf(file, sizeof file, "%02zu.png", k);
            const TexturePicture& picture = pictures[k];
            if (!write_rgba_png(folder + "/" + file, picture.width, picture.height, picture.rgba.data())) {
                SDL_Log("textures: can't write %s/%s", dir.c_str(), file);
                return false;
            }
            ++counts.pictures;
            texture_record_line(record, k, file, picture);
        }
        if (cancelled) {
            continue;
        }
        record += ")";
        manifest.entries.push_back(std::move(record));
        ++counts.sets;
    }
    std::printf("textures: %d sets, %d pictures, %d sets unread\n", counts.sets, counts.pictures,
                counts.unread);
    return true;
}

} // namespace extract

/*
 * Turns each wanted model set on the disc into a glTF file and adds one manifest line for it. The
 * executable's id tables are read first, because they decide both the output folder and the paint
 * lent to a part that has no texture set. Each set is then read, parsed, named and written in that
 * order, and a set that fails before the write is logged, counted as unread and passed over. A
 * failed write ends the whole run with false.
 */
#include "extract/models/models.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "base/path_from_utf8.h"
#include "extract/families.h"
#include "extract/models/gltf_model.h"
#include "extract/models/model_set.h"
#include "setup/asset_file_name.h"
#include "setup/asset_source.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// A run of 32-bit asset ids in the executable. The first row below, 7 ids at 0x25AB88, covers 28
// bytes and so ends at 0x25ABA4, where the second begins.
struct ModelPartTable {
    std::uint32_t address;
    std::uint32_t entries;
};

// body, body sticker, leg, arm a, arm b, back a, back b.
constexpr ModelPartTable kModelPartTables[] = {{0x25AB88, 7},  {0x25ABA4, 7},  {0x25ABC0, 21}, {0x25ACA0, 34},
                                               {0x25AC18, 34}, {0x25AE38, 37}, {0x25AED0, 37}};
// The leg table appears in the list above too. It is named again here because its row number is
// also the class that indexes kModelPartColours.
constexpr std::uint32_t kModelLegTable = 0x25ABC0;
constexpr std::uint32_t kModelLegClasses = 21;
constexpr std::uint32_t kModelPartColours = 0x25AAE0; // per leg class: 8 bytes, the paint list's address
constexpr std::uint32_t kModelStageTable = 0x2211C4;
constexpr std::uint32_t kModelStageEntries = 8;
constexpr std::size_t kModelTextureCountAt = 4;

// Guards the indexing into disc.assets: ids from the executable or from a record may be negative
// or past the catalogue.
bool model_asset_known(const GameDisc& disc, std::int32_t asset)
{
    return asset >= 0 && static_cast<std::size_t>(asset) < disc.assets.size();
}

// The count of three matters as much as the kind: extract_models indexes values[0] to values[2]
// with no further test.
bool is_model_set(const AssetRecord& record)
{
    return record.kind == 0 && record.values.size() == 3;
}

} // namespace

// Works in passes that depend on each other: the part ids first, then the leg classes' paints,
// then the parts that borrow a paint through their container.
ModelSetRoles collect_model_set_roles(const GameDisc& disc)
{
    ModelSetRoles roles;
    for (const ModelPartTable& table : kModelPartTables) {
        for (std::uint32_t k = 0; k < table.entries; ++k) {
            const std::int32_t id = xbe_read_i32(disc.xbe, table.address + 4 * k);
            // Zero and negative entries name no part, so asset 0 can't take a role. A paint id of
            // 0 is accepted further down.
            if (id > 0) {
                roles.mech_sets.insert(id);
            }
        }
    }
    for (std::uint32_t k = 0; k < kModelStageEntries; ++k) {
        const std::int32_t id = xbe_read_i32(disc.xbe, kModelStageTable + 4 * k);
        if (id > 0) {
            roles.stage_sets.insert(id);
        }
    }
    // Paints remembered per container: a part packed with a leg set wears its class's paint.
    // Only real containers count; assets of their own share nothing.
    std::map<std::int32_t, std::int32_t> container_paints;
    for (std::uint32_t k = 0; k < kModelLegClasses; ++k) {
        const std::int32_t leg = xbe_read_i32(disc.xbe, kModelLegTable + 4 * k);
        // Rows are 8 bytes apart and only the first word is used: class 2 reads its list address
        // at 0x25AAF0. A zero address means no list and must not be followed.
        const std::uint32_t list = xbe_read_u32(disc.xbe, kModelPartColours + 8 * k);
        if (list == 0) {
            continue;
        }
        // The first paint of the list stands for the whole class.
        const std::int32_t paint = xbe_read_i32(disc.xbe, list);
        if (leg <= 0 || paint < 0 || !model_asset_known(disc, paint)) {
            continue;
        }
        // When two classes name the same leg the later one wins here, while emplace below keeps
        // the first paint seen for a container.
        roles.preview_paints[leg] = paint;
        if (model_asset_known(disc, leg)) {
            const std::int32_t container = disc.assets[static_cast<std::size_t>(leg)].binlink;
            if (container >= 0) {
                container_paints.emplace(container, paint);
            }
        }
    }
    for (const std::int32_t part : roles.mech_sets) {
        // Legs that got a paint from their own class keep it; the container's paint only fills
        // gaps.
        if (roles.preview_paints.count(part) != 0 || !model_asset_known(disc, part)) {
            continue;
        }
        // A negative binlink is never a key in container_paints, so a part outside any container
        // finds nothing here.
        const auto paint = container_paints.find(disc.assets[static_cast<std::size_t>(part)].binlink);
        if (paint != container_paints.end()) {
            roles.preview_paints[part] = paint->second;
        }
    }
    return roles;
}

bool extract_models(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    const ModelSetRoles roles = collect_model_set_roles(disc);
    int written = 0;
    int unread = 0;
    for (std::size_t index = 0; index < disc.assets.size(); ++index) {
        const AssetRecord& record = disc.assets[index];
        if (!is_model_set(record)) {
            continue;
        }
        const auto i = static_cast<std::int32_t>(index);
        if (!extract_asset_wanted(context, i)) {
            continue;
        }
        const std::vector<std::uint8_t> bytes = read_asset_source(disc, i);
        if (bytes.empty()) {
            SDL_Log("models: asset %d: %s", i, "unreadable");
            ++unread;
            continue;
        }
        std::string message;
        const ModelSet set = read_model_set(bytes, message);
        // A set without objects is passed over just like a refused one, so no empty model is
        // written.
        if (set.objects.empty()) {
            SDL_Log("models: asset %d: %s", i, message.c_str());
            ++unread;
            continue;
        }
        std::string name;
        if (!asset_file_name(disc, i, name, message)) {
            SDL_Log("models: %s", message.c_str());
            ++unread;
            continue;
        }

        // An id past the catalogue names no texture set.
        std::int32_t texture_set = record.values[2];
        if (!model_asset_known(disc, texture_set)) {
            texture_set = -1;
        }
        ModelGltfInfo info;
        info.asset = i;
        info.first_slot = record.values[0];
        const char* folder = "misc";
        // A set in both roles goes to the stages folder but may still borrow a part's paint.
        if (roles.mech_sets.count(i) != 0) {
            const auto paint = roles.preview_paints.find(i);
            // The set's own texture set comes first. The paint applies only when that one is
            // negative or past the catalogue, and part_colour then marks it as borrowed.
            if (texture_set < 0 && paint != roles.preview_paints.end()) {
                texture_set = paint->second;
                info.part_colour = true;
            }
            folder = roles.stage_sets.count(i) != 0 ? "stages" : "mechs";
        } else if (roles.stage_sets.count(i) != 0) {
            folder = "stages";
        }
        std::string texture_name;
        // A texture set that can't be named leaves the folder and count unset, and the model is
        // still written.
        if (texture_set >= 0 && asset_file_name(disc, texture_set, texture_name, message)) {
            // The path is relative to the model file: from models/mechs, two levels up is the
            // output folder.
            info.texture_folder = "../../textures/" + texture_name;
            const std::vector<std::uint8_t> pictures = read_asset_source(disc, texture_set);
            // The count fills bytes 4 to 7, so 8 bytes are enough to read it.
            if (pictures.size() >= 8) {
                std::uint32_t count = 0;
                std::memcpy(&count, pictures.data() + kModelTextureCountAt, 4);
                info.texture_count = static_cast<std::int32_t>(count);
            }
        }

        const std::string relative = std::string("models/") + folder + "/" + name + ".gltf";
        const std::string path = context.out_dir + "/" + relative;
        std::error_code ignored;
        std::filesystem::create_directories(path_from_utf8(path).parent_path(), ignored);
        if (!write_model_gltf(path, set, info, message)) {
            SDL_Log("models: %s", message.c_str());
            return false;
        }

        // The texture-set field keeps the record's own value, even one past the catalogue; a
        // borrowed paint gets a field of its own.
        std::string line = "(model-set (asset " + std::to_string(i) + ") (source " +
                           bsexp::sexp_quote_string(asset_label(disc, i)) + ") (slots " +
                           std::to_string(record.values[0]) + " " + std::to_string(record.values[1]) +
                           ") (texture-set " + std::to_string(record.values[2]) + ")";
        if (info.part_colour) {
            line += " (preview-paint " + std::to_string(texture_set) + ")";
        }
        line += " (objects " + std::to_string(set.objects.size()) + ") (file " +
                bsexp::sexp_quote_string(relative) + "))";
        manifest.entries.push_back(std::move(line));
        ++written;
    }
    std::printf("models: %d sets written, %d unread\n", written, unread);
    return true;
}

} // namespace extract

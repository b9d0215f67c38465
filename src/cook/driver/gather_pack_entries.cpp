/*
 * Turns the items of one pack plan into finished entries in the job's builder and a list of
 * textures still to be cooked. gather_item sends each item to the function for its kind; that
 * function reads or builds the payload, adds it and records the source files. Textures are only
 * queued, with room prepared for their results once all items are through. The first failure ends
 * the pack with its message in job.error.
 */
#include "cook/driver/gather_pack_entries.h"

#include <filesystem>
#include <unordered_set>
#include <utility>

#include "cook/driver/pack_planner.h"
#include "cook/readers/collision_grid_reader.h"
#include "cook/readers/cook_gs_art.h"
#include "cook/readers/model_cook.h"
#include "cook/readers/motion_reader.h"
#include "packs/asset_manifest.h"
#include "packs/collision_grid.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"
#include "packs/stage_table.h"
#include "sexp/regular_file.h"
#include "sexp/sexp_file.h"

namespace {

constexpr std::string_view kNoCoreTables = "the core pack is cooked only from data/'s tables (cook_all)";
constexpr std::string_view kModelSuffix = ".gltf";
constexpr std::string_view kModelCompanionSuffix = ".bin";
// A text asset is read whole into its entry.
constexpr std::uint64_t kTextAssetBytesMax = bsexp::kDataFileBytesMax;

// The state shared by the gather functions for one pack. It holds references, so the options and
// the job must outlive it.
struct Gathering {
    const CookOptions& options;
    const CoreTables* core;
    PackCookJob& job;
    std::unordered_set<std::string> textures;

    void add_texture(const std::string& name, bool make_mips, bool optional)
    {
        // A texture is queued once per pack, and the first request settles its mips and optional
        // settings; later ones change nothing. Empty names are skipped, which is how sections
        // without a texture drop out.
        if (!name.empty() && textures.insert(name).second) {
            job.textures.push_back(PackTexture{name, make_mips, optional});
        }
    }

    void add_entry(std::uint32_t kind, std::int32_t id, const std::string& name,
                   std::vector<std::uint8_t>&& data)
    {
        job.builder.add_entry(kind, id, name, std::move(data));
    }
};

// The game checks every cooked record as it loads it; the cook runs the same check on what
// it is about to write, so a source the game would refuse on every start is refused here.
template <typename Record>
bool passes_load_check(Gathering& g, const std::string& source, const std::vector<std::uint8_t>& bytes,
                       void (*decode)(PackEntryReader&, Record&),
                       bool (*validate)(const Record&, std::string&))
{
    Record back;
    PackEntryReader reader(bytes.data(), bytes.size());
    decode(reader, back);
    // Stands as the reason when decoding fails; validate puts its own reason in its place when it
    // is the one to refuse.
    std::string what = "the cooked entry doesn't read back";
    if (reader.ok && validate(back, what)) {
        return true;
    }
    g.job.error = "can't cook " + source + ": " + what;
    return false;
}

// The ending is cut by length and not compared: "models/a.gltf" becomes "models/a.bin". A name
// shorter than the suffix is kept whole and gets ".bin" added.
std::string companion_of(const std::string& name)
{
    const std::size_t cut =
        name.size() >= kModelSuffix.size() ? name.size() - kModelSuffix.size() : name.size();
    return name.substr(0, cut) + std::string(kModelCompanionSuffix);
}

bool gather_model(Gathering& g, const PackPlanItem& item)
{
    CookedModelSet set;
    if (!cook_model(g.options.data_folder, item, set, g.job.error)) {
        return false;
    }
    for (ModelObject& object : set.objects) {
        for (ModelSection& section : object.sections) {
            // Cleared before the set is encoded, so the entry itself names no texture either, and
            // add_texture then ignores the empty name.
            if ((item.flags & kPlanNoModelTextures) != 0) {
                section.texture_name.clear();
            }
            g.add_texture(section.texture_name, true, true);
        }
    }
    PackEntryWriter out;
    encode_model_set_payload(out, set);
    // The check reads out.bytes, so it has to come before the move into the builder.
    if (!passes_load_check(g, g.options.data_folder + "/" + item.name, out.bytes, decode_model_set_payload,
                           validate_model_set)) {
        return false;
    }
    g.add_entry(pack_kind_model_set, item.id, item.name, std::move(out.bytes));
    g.job.builder.sources.push_back(item.name);
    const std::string companion = companion_of(item.name);
    std::error_code ignored;
    // The companion is listed as a source only when it exists. The error_code overload keeps a
    // failed lookup from throwing; it counts as absent.
    if (std::filesystem::exists(g.options.data_folder + "/" + companion, ignored)) {
        g.job.builder.sources.push_back(companion);
    }
    return true;
}

// A file cooked whole into one record, encoded as one entry of kind.
template <typename Record>
bool gather_cooked(Gathering& g, const PackPlanItem& item, const std::string& path, std::uint32_t kind,
                   bool (*cook)(const std::string&, Record&, std::string&),
                   void (*encode)(PackEntryWriter&, const Record&), void (*decode)(PackEntryReader&, Record&),
                   bool (*validate)(const Record&, std::string&))
{
    // Record is deduced from the four function pointers, so cook, encode, decode and validate must
    // all be for the same type.
    Record record;
    if (!cook(path, record, g.job.error)) {
        return false;
    }
    PackEntryWriter out;
    encode(out, record);
    if (!passes_load_check(g, path, out.bytes, decode, validate)) {
        return false;
    }
    g.add_entry(kind, item.id, item.name, std::move(out.bytes));
    g.job.builder.sources.push_back(item.name);
    return true;
}

// Only a regular file is read, so a FIFO or a device named by the manifest can't block a worker.
bool gather_text(Gathering& g, const PackPlanItem& item, const std::string& path)
{
    std::string text;
    const RegularFileResult read = read_regular_file(path, kTextAssetBytesMax, text);
    if (read != RegularFileResult::ok) {
        g.job.error = regular_file_error(path, read, kTextAssetBytesMax);
        return false;
    }
    // The text goes in byte for byte, without being parsed, and under no id: it is told apart by
    // its name.
    g.add_entry(pack_kind_sexp, kPackNoId, item.name, std::vector<std::uint8_t>(text.begin(), text.end()));
    g.job.builder.sources.push_back(item.name);
    return true;
}

bool gather_ui_images(Gathering& g, const PackPlanItem& item)
{
    std::vector<std::uint8_t> payload;
    std::vector<std::string> files;
    if (!cook_ui_images(g.options, payload, files, g.job.error)) {
        return false;
    }
    g.add_entry(pack_kind_sexp, kPackNoId, item.name, std::move(payload));
    // The item's name is no source file, so the list that was read and the files cook_ui_images
    // reports are recorded instead.
    g.job.builder.sources.push_back("ui/images.sexp");
    g.job.builder.sources.insert(g.job.builder.sources.end(), files.begin(), files.end());
    return true;
}

bool gather_core_table(Gathering& g, std::uint32_t kind)
{
    // A re-cook from a stored plan passes null. cook_named_packs already turns "core" away, and
    // this covers a core table item in any other pack.
    if (g.core == nullptr) {
        g.job.error = kNoCoreTables;
        return false;
    }
    const CoreTables& core = *g.core;
    PackEntryWriter out;
    if (kind == kPlanManifest) {
        encode_manifest_payload(out, core.manifest);
    } else if (kind == kPlanStageTable) {
        encode_stage_table_payload(out, core.stages);
    } else if (kind == kPlanFighterTable) {
        encode_fighter_table_payload(out, core.fighters);
        if (!passes_load_check(g, g.options.data_folder + "/" + kFighterAssetsSource, out.bytes,
                               decode_fighter_table_payload, validate_fighter_table)) {
            return false;
        }
    } else {
        // gather_item sends only four kinds here, so what remains is the plan itself. The table
        // files are recorded as sources once, with this entry, on behalf of all four.
        out.bytes = write_cook_plan(core);
        g.job.builder.sources.insert(g.job.builder.sources.end(), core.inputs.begin(), core.inputs.end());
    }
    g.add_entry(kind, kPackNoId, "", std::move(out.bytes));
    return true;
}

bool gather_item(Gathering& g, const PackPlanItem& item)
{
    // For the kinds without a name this is just the folder, and their cases don't use it.
    const std::string path = g.options.data_folder + "/" + item.name;
    switch (item.kind) {
    case kPlanTextureMips:
    case kPlanTextureBase:
        // Textures a plan item names are queued as not optional, unlike those gather_model finds
        // in model sections.
        g.add_texture(item.name, item.kind == kPlanTextureMips, false);
        return true;
    case kPlanModelSet:
        return gather_model(g, item);
    case kPlanMotionSet:
        return gather_cooked(g, item, path, pack_kind_motion_set, cook_motion_clips,
                             encode_motion_set_payload, decode_motion_set_payload, validate_motion_set);
    case kPlanCollisionGrid:
        return gather_cooked(g, item, path, pack_kind_collision_grid, cook_collision_grid,
                             encode_collision_grid_payload, decode_collision_grid_payload,
                             validate_collision_grid);
    case kPlanText:
        return gather_text(g, item, path);
    case kPlanManifest:
    case kPlanStageTable:
    case kPlanFighterTable:
    case kPlanCookPlan:
        return gather_core_table(g, item.kind);
    case kPlanUiImages:
        return gather_ui_images(g, item);
    // An item of a kind not handled above adds nothing and doesn't fail the pack.
    default:
        return true;
    }
}

} // namespace

// The plan entry is written from core, the plan of a full cook.
bool gather_pack_entries(const CookOptions& options, const CookPlan&, const CoreTables* core,
                         PackCookJob& job)
{
    // The set of seen texture names starts empty for each pack, so a texture used by two packs is
    // queued in both.
    Gathering g{options, core, job, {}};
    for (const PackPlanItem& item : job.plan->items) {
        // Entries added before the failing item stay in the builder, so a job that returned false
        // holds only part of its pack.
        if (!gather_item(g, item)) {
            return false;
        }
    }
    // Sized only now, when no more textures can be queued: results and errors get one slot per
    // texture, and pending starts at the same count, 0 for a pack without textures.
    job.cooked.resize(job.textures.size());
    job.texture_errors.resize(job.textures.size());
    job.pending = static_cast<std::int32_t>(job.textures.size());
    return true;
}

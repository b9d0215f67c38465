/*
 * Turns the data folder's manifest, stage, fighter and UI image tables into packs, each a list of
 * items still to be cooked. Once the readers and name filters have run, a PackPlanner is filled
 * from the manifest and the plan_ functions place assets through it, one group after another. They
 * share that planner, which writes into the caller's tables and points into the local manifest.
 * Leftovers follow the other groups because they take what none of those placed; moving the
 * textures out and dropping repeats come last.
 */
#include "cook/driver/build_cook_plan.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cook/driver/pack_planner.h"
#include "cook/driver/plan_names.h"
#include "cook/readers/cook_manifest_reader.h"
#include "cook/readers/fighter_assets_reader.h"
#include "cook/readers/stage_table_reader.h"
#include "cook/readers/ui_image_list.h"
#include "packs/stage_selector_name.h"

namespace {

// Relative to the data folder. They become the plan's inputs, which the core pack lists among its
// sources when its plan entry is gathered.
constexpr const char* kPlanSources[] = {"manifest.sexp", "tables/stage_scene.sexp",
                                        "tables/fighter_assets.sexp", "tables/sv_graphs.sexp",
                                        "ui/images.sexp"};
constexpr std::int32_t kCoreAssets[] = {213, 214};
constexpr std::int32_t kBattleAssets[] = {194, 216, 184, 185, 1557, 1589};
constexpr const char* kBattlePictures[] = {"bump_light", "yurayuraTest", "wave02", "muteki01"};
constexpr const char* kLeftoverKinds[] = {"model-set", "motion-set", "collision-grid", "texture-set"};
constexpr std::int32_t kLastPlanSelector = 7;

// For items that belong to no numbered asset, hence the id -1; assets with an id go through
// add_model_set instead.
void append_item(PackPlan& pack, std::uint32_t kind, std::string name)
{
    pack.items.push_back(PackPlanItem{kind, -1, std::move(name), 0});
}

// Lets lists of different lengths be walked by one index: index 3 of a three-entry list gives -1
// instead of a read past the end.
std::int32_t id_at(const std::vector<std::int32_t>& ids, std::size_t index)
{
    return index < ids.size() ? ids[index] : -1;
}

void index_assets(PackPlanner& planner, const CookManifest& manifest)
{
    planner.assets.reserve(manifest.assets.size());
    for (const ManifestAsset& asset : manifest.assets) {
        // A pointer into the manifest's own list, so that list must not grow, shrink or be
        // reordered while the planner is in use. When an id repeats, the later line replaces the
        // earlier one here and in the row below.
        planner.assets[asset.asset].asset = &asset;
        ManifestEntry& row = planner.tables.manifest[asset.asset];
        row.kind = asset.kind;
        row.dir = asset.file;
        row.first_slot = asset.first_slot;
        row.slot_count = asset.slot_count;
        row.texture_set = asset.texture_set;
    }
}

// Every texture line of the manifest, repeated ids included, sorted by name; a stable order
// (equal names in manifest order) keeps the plan's bytes the same at every run. Moved out
// of the manifest once the planning no longer reads it. The extraction writes the lines
// mostly in order, so sorting indices is cheaper than moving the records about.
void take_plan_textures(CoreTables& tables, CookManifest& manifest)
{
    std::vector<CookPlanTexture*> lines;
    for (ManifestAsset& asset : manifest.assets) {
        for (CookPlanTexture& texture : asset.textures) {
            lines.push_back(&texture);
        }
    }
    // Compares names only; the order of equal names comes from the stable sort over lines
    // collected in manifest order.
    const auto by_name = [](const CookPlanTexture* a, const CookPlanTexture* b) { return a->name < b->name; };
    if (!std::is_sorted(lines.begin(), lines.end(), by_name)) {
        std::stable_sort(lines.begin(), lines.end(), by_name);
    }
    tables.textures.reserve(lines.size());
    // The pointers lead into the manifest's records, so each move empties a record there; the
    // manifest's textures can't be read afterwards.
    for (CookPlanTexture* texture : lines) {
        tables.textures.push_back(std::move(*texture));
    }
}

void plan_core(PackPlanner& planner, const CookManifest& manifest, const std::vector<UiImageEntry>& images)
{
    PackPlan& core = find_or_add_pack_plan(planner, "core");
    // These four are built from the parsed tables and not from a file, so they have no name.
    // drop_repeated_items leaves nameless items alone, which keeps all four.
    for (const std::uint32_t kind : {kPlanManifest, kPlanStageTable, kPlanFighterTable, kPlanCookPlan}) {
        append_item(core, kind, "");
    }
    for (const std::string& table : manifest.tables) {
        append_item(core, kPlanText, table);
    }
    append_item(core, kPlanText, "ui/images.sexp");
    // The name is what the cooked entry is called. gather_ui_images records ui/images.sexp and the
    // files it used as the sources, not this name.
    append_item(core, kPlanUiImages, "gs_art.sexp");
    for (const std::string& timeline : manifest.ui_timelines) {
        append_item(core, kPlanText, timeline);
    }
    if (!manifest.font_file.empty()) {
        append_item(core, kPlanTextureBase, manifest.font_file);
        // A font without a map has nothing to read: an empty name is no file.
        if (!manifest.font_map.empty()) {
            append_item(core, kPlanText, manifest.font_map);
        }
    }
    // Standard images go here with mips; the others are left to plan_screens, which asks for the
    // base level only.
    for (const UiImageEntry& image : images) {
        if (image.standard) {
            append_item(core, kPlanTextureMips, "ui/images/" + image.file);
        }
    }
    for (const std::int32_t id : kCoreAssets) {
        add_model_set(planner, "core", id, 0);
    }
}

void plan_battle(PackPlanner& planner)
{
    for (const std::int32_t id : kBattleAssets) {
        add_model_set(planner, "battle", id, 0);
    }
    PackPlan& battle = find_or_add_pack_plan(planner, "battle");
    // A bare picture name becomes a path in the data folder: "wave02" gives
    // "textures/systemdata/wave02.png".
    for (const char* picture : kBattlePictures) {
        append_item(battle, kPlanTextureMips, std::string("textures/systemdata/") + picture + ".png");
    }
}

void plan_stages(PackPlanner& planner, const CookManifest& manifest)
{
    for (std::int32_t selector = 0; selector <= kLastPlanSelector; ++selector) {
        // The selector is used directly as the row index, so the stage table needs rows 0 to
        // kLastPlanSelector.
        const StageEntry& stage = planner.tables.stages.stages[std::size_t(selector)];
        add_model_set(planner, stage_selector_name(selector), stage.model_set, 0);
        add_model_set(planner, stage_selector_name(selector), stage.collision, 0);
    }
    for (const NavGraphEntry& graph : manifest.nav_graphs) {
        for (const std::int32_t selector : graph.selectors) {
            // A graph goes into the pack of each selector it lists, so one file can be in several
            // stage packs. With selectors 2, 5 and 9 it lands in two packs, as 9 is beyond the
            // last planned selector.
            if (selector >= 0 && selector <= kLastPlanSelector) {
                append_item(find_or_add_pack_plan(planner, stage_selector_name(selector)), kPlanText,
                            graph.file);
            }
        }
    }
}

void plan_parts(PackPlanner& planner)
{
    const FighterTable& fighters = planner.tables.fighters;
    add_part_packs(planner, "body_", fighters.body_models);
    add_part_packs(planner, "leg_", fighters.leg_models);
    add_part_packs(planner, "arm_a_", fighters.arm_a_models);
    add_part_packs(planner, "arm_b_", fighters.arm_b_models);
    add_part_packs(planner, "back_a_", fighters.back_a_models);
    add_part_packs(planner, "back_b_", fighters.back_b_models);
    // The model list sets how many packs are visited. Sticker or motion entries past its end
    // aren't placed here, and plan_leftovers can still pick up their assets.
    for (std::size_t m = 0; m < fighters.body_models.size(); ++m) {
        const std::string pack = "body_" + std::to_string(m);
        // The flag makes gather_model clear the texture names of the sticker model's sections, so
        // the model brings no textures into the pack.
        add_model_set(planner, pack, id_at(fighters.body_sticker_models, m), kPlanNoModelTextures);
        add_model_set(planner, pack, id_at(fighters.body_motions, m), 0);
    }
    for (std::size_t k = 0; k < fighters.leg_models.size(); ++k) {
        const std::string pack = "leg_" + std::to_string(k);
        add_model_set(planner, pack, id_at(fighters.leg_motions, k), 0);
        // The arm motion lists hold two entries for each leg: leg_3 takes entries 6 and 7 of both
        // the arm_a and the arm_b list.
        for (const std::size_t z : {2 * k, 2 * k + 1}) {
            add_model_set(planner, pack, id_at(fighters.arm_a_motions, z), 0);
            add_model_set(planner, pack, id_at(fighters.arm_b_motions, z), 0);
        }
    }
    // Each paint list gets its own pack, numbered by its position. An empty list adds nothing, and
    // the numbers of the lists after it don't shift.
    for (std::size_t p = 0; p < fighters.part_paints.size(); ++p) {
        const std::string pack = "paint_" + std::to_string(p);
        for (const std::int32_t id : fighters.part_paints[p]) {
            add_model_set(planner, pack, id, 0);
        }
    }
}

// The layout file's name without its folder and without what follows its last dot.
std::string layout_stem(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = file.rfind('.');
    // A dot counts only when it is in the file name itself: "ui/v1.2/menu" gives "menu", since its
    // last dot lies before the last slash.
    const std::size_t stop = dot != std::string::npos && dot >= start ? dot : file.size();
    return file.substr(start, stop - start);
}

void plan_screens(PackPlanner& planner, const CookManifest& manifest, const std::vector<UiImageEntry>& images,
                  const std::string& images_path)
{
    for (const std::string& layout : manifest.ui_layouts) {
        append_item(find_or_add_pack_plan(planner, "screen_" + layout_stem(layout)), kPlanText, layout);
    }
    std::unordered_set<std::string> on_screen;
    for (const UiImageEntry& image : images) {
        for (const std::string& screen : image.screens) {
            const std::string pack = "screen_" + screen;
            // A screen name that makes no plain pack name is passed over. An image with only such
            // names never enters on_screen, so the loop below still places it.
            if (plan_pack_name_is_plain(pack, images_path)) {
                append_item(find_or_add_pack_plan(planner, pack), kPlanTextureBase,
                            "ui/images/" + image.file);
                on_screen.insert(image.file);
            }
        }
    }
    // Places the images that neither the core pack nor a screen pack took, so each listed image
    // ends up in at least one pack.
    for (const UiImageEntry& image : images) {
        if (!image.standard && !on_screen.contains(image.file)) {
            // The first folder names the pack: "hud/bar.png" goes to "ui_hud". Without a slash,
            // find gives npos and the whole file name is the group.
            const std::string group = image.file.substr(0, image.file.find('/'));
            append_item(find_or_add_pack_plan(planner, "ui_" + group), kPlanTextureBase,
                        "ui/images/" + image.file);
        }
    }
}

void plan_texts(PackPlanner& planner, const CookManifest& manifest)
{
    // The pack is looked up inside the loop, so a manifest without texts adds no "text" pack.
    for (const std::string& text : manifest.texts) {
        append_item(find_or_add_pack_plan(planner, "text"), kPlanText, text);
    }
}

void plan_leftovers(PackPlanner& planner, const CookManifest& manifest)
{
    // Kinds are the outer loop, so leftovers are ordered by kind first and by manifest position
    // within a kind. Assets of a kind not in the list get no pack here.
    for (const char* kind : kLeftoverKinds) {
        for (const ManifestAsset& asset : manifest.assets) {
            if (asset.kind == kind && !asset_is_placed(planner, asset.asset)) {
                add_model_set(planner, "cab_" + asset.name, asset.asset, 0);
            }
        }
    }
}

// Id and flags are left out of the comparison, so of two items that differ only in those the first
// one's values are kept.
bool same_plan_item(const PackPlanItem& a, const PackPlanItem& b)
{
    return a.kind == b.kind && a.name == b.name;
}

// Keeps the first of each (kind, name) of a pack; items without a name are all kept.
// Items are grouped by a hash of their key, so names are compared only within a group.
void drop_repeated_items(PackPlan& pack)
{
    std::vector<PackPlanItem>& items = pack.items;
    std::vector<std::pair<std::size_t, std::size_t>> keys; // hash, index
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].name.empty()) {
            // Different names can share a hash, so an equal key only makes two items candidates;
            // same_plan_item decides.
            keys.emplace_back(std::hash<std::string_view>{}(items[i].name) ^ items[i].kind, i);
        }
    }
    // Pairs sort by hash and then by index, so within a group the earliest item of the pack comes
    // first and is the one kept.
    std::sort(keys.begin(), keys.end());
    std::vector<bool> keep(items.size(), true);
    for (std::size_t start = 0, stop = 0; start < keys.size(); start = stop) {
        while (stop < keys.size() && keys[stop].first == keys[start].first) {
            ++stop;
        }
        for (std::size_t k = start + 1; k < stop; ++k) {
            for (std::size_t j = start; j < k; ++j) {
                // Comparing with kept items is enough, as every dropped one equals a kept one
                // before it. For names A, B, A the third item matches the first and is dropped.
                if (keep[keys[j].second] && same_plan_item(items[keys[k].second], items[keys[j].second])) {
                    keep[keys[k].second] = false;
                    break;
                }
            }
        }
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (keep[i]) {
            // Survivors slide down in their old order. The test avoids moving an item onto itself,
            // which could lose its name.
            if (out != i) {
                items[out] = std::move(items[i]);
            }
            ++out;
        }
    }
    items.resize(out);
}

} // namespace

bool build_cook_plan(const CookOptions& options, CoreTables& tables, std::string& error)
{
    // Starts from empty tables, so a reused object doesn't keep packs or rows of an earlier plan.
    tables = CoreTables{};
    CookManifest manifest;
    std::vector<UiImageEntry> images;
    // The chain stops at the first reader that fails, so error still holds that reader's message.
    if (!read_cook_manifest(options, manifest, error) ||
        !read_stage_table(tables.stages, options.data_folder, error) ||
        !read_fighter_assets(options.data_folder, tables.fighters, error) ||
        !read_ui_image_list(options, images, error)) {
        return false;
    }
    const std::string images_path = options.data_folder + "/ui/images.sexp";
    // Both filters run before any planning, so the names they drop reach no pack name or item
    // path.
    drop_unplain_manifest_names(manifest, options.data_folder + "/manifest.sexp");
    drop_unplain_image_names(images, images_path);
    tables.inputs.assign(std::begin(kPlanSources), std::end(kPlanSources));

    PackPlanner planner(tables);
    index_assets(planner, manifest);
    plan_core(planner, manifest, images);
    plan_battle(planner);
    plan_stages(planner, manifest);
    plan_parts(planner);
    plan_screens(planner, manifest, images, images_path);
    plan_texts(planner, manifest);
    plan_leftovers(planner, manifest);
    // Has to wait for the planning above, which works on the manifest's assets through pointers
    // and references.
    take_plan_textures(tables, manifest);
    for (PackPlan& pack : tables.packs) {
        drop_repeated_items(pack);
    }
    return true;
}

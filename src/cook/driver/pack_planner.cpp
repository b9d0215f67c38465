/*
 * Fills a cook plan's packs by placing manifest assets into them by id. Both public placing
 * functions end in one recursive helper, which appends items to the named pack, records the
 * asset's first pack and follows a model set to its texture set. The planner's assets must be
 * filled before anything is placed, since an id not found there is passed over.
 */
#include "cook/driver/pack_planner.h"

#include <algorithm>

namespace {

std::uint32_t item_kind_of(const std::string& kind)
{
    if (kind == "model-set") {
        return kPlanModelSet;
    }
    return kind == "motion-set" ? kPlanMotionSet : kPlanCollisionGrid;
}

// chain holds the model sets whose texture sets are being followed, so that a manifest
// whose texture-set ids loop through model sets ends instead of recursing for ever.
void add_model_set_in_chain(PackPlanner& planner, const std::string& pack, std::int32_t asset_id,
                            std::uint32_t flags, std::vector<std::int32_t>& chain)
{
    if (asset_id < 0) {
        return;
    }
    const auto found = planner.assets.find(asset_id);
    if (found == planner.assets.end()) {
        return;
    }
    const ManifestAsset& asset = *found->second.asset;
    // Looked up only once the id is known, so an unknown id leaves no empty pack behind.
    PackPlan& plan = find_or_add_pack_plan(planner, pack);
    if (asset.kind == "texture-set") {
        for (const CookPlanTexture& texture : asset.textures) {
            plan.items.push_back(PackPlanItem{kPlanTextureMips, asset_id, texture.name, 0});
        }
    } else {
        plan.items.push_back(PackPlanItem{item_kind_of(asset.kind), asset_id, asset.file, flags});
    }
    // A later placement still appends its items, but the manifest table keeps naming the first
    // pack.
    if (!found->second.placed) {
        found->second.placed = true;
        planner.tables.manifest[asset_id].pack = pack;
    }
    if (asset.kind == "model-set" && flags == 0 &&
        std::find(chain.begin(), chain.end(), asset_id) == chain.end()) {
        chain.push_back(asset_id);
        add_model_set_in_chain(planner, pack, asset.texture_set, 0, chain);
        chain.pop_back();
    }
}

} // namespace

bool asset_is_placed(const PackPlanner& planner, std::int32_t asset_id)
{
    const auto found = planner.assets.find(asset_id);
    return found != planner.assets.end() && found->second.placed;
}

PackPlan& find_or_add_pack_plan(PackPlanner& planner, const std::string& name)
{
    std::vector<PackPlan>& packs = planner.tables.packs;
    // The size before the append is the new pack's index: with 3 packs, a new name maps to 3 and
    // lands at packs[3].
    const auto [at, added] = planner.pack_index.try_emplace(name, packs.size());
    if (added) {
        packs.push_back(PackPlan{name, {}});
    }
    return packs[at->second];
}

void add_model_set(PackPlanner& planner, const std::string& pack, std::int32_t asset_id, std::uint32_t flags)
{
    std::vector<std::int32_t> chain;
    add_model_set_in_chain(planner, pack, asset_id, flags, chain);
}

void add_part_packs(PackPlanner& planner, const std::string& prefix, const std::vector<std::int32_t>& ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Names follow the index, not the count placed: ids {12, -1} make a pack ending in 0 and
        // none ending in 1.
        add_model_set(planner, prefix + std::to_string(i), ids[i], kPlanNoModelTextures);
    }
}

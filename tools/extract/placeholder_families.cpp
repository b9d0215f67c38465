// Stand-ins for the families not written yet: each counts the assets of its kind as the
// run contract asks (so the progress bar, the cancel and the filter behave as with the real
// family), writes nothing and succeeds. A family's own file replaces its function here.

#include "extract/families.h"

#include <cstddef>

namespace extract {

namespace {

// The counting walk of a family with an expected count, and nothing more.
template <typename IsKind>
void placeholder_count(GameDisc& disc, ExtractContext& context, IsKind is_kind)
{
    for (std::size_t i = 0; i < disc.assets.size(); ++i) {
        if (is_kind(disc.assets[i])) {
            extract_asset_wanted(context, static_cast<std::int32_t>(i));
        }
    }
}

} // namespace

// ---- collision

// Counts the assets of kind 1 (the collision grids).
bool extract_collision(GameDisc& disc, ExtractContext& context, FamilyManifest&)
{
    placeholder_count(disc, context, [](const AssetRecord& record) { return record.kind == 1; });
    return true;
}

// ---- nav

// Counts the assets of kind 10 (the route graphs).
bool extract_nav(GameDisc& disc, ExtractContext& context, FamilyManifest&)
{
    placeholder_count(disc, context, [](const AssetRecord& record) { return record.kind == 10; });
    return true;
}

} // namespace extract

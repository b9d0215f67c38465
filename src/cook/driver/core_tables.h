#pragma once

#include "packs/asset_manifest.h"
#include "packs/cook_plan.h"
#include "packs/fighter_table.h"
#include "packs/stage_table.h"

// A cook plan with the parsed tables the core pack is cooked from. A full cook passes one
// object as both the plan and the core tables; a re-cook from a stored plan has none.
struct CoreTables : CookPlan {
    AssetManifest manifest; // the kind-6 entry; every row filled by the plan
    StageTable stages;      // tables/stage_scene.sexp
    FighterTable fighters;  // tables/sv_graphs.sexp and tables/fighter_assets.sexp
};

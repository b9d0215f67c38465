// Runs the cook's readers of the data folder over files from the input: cut at NUL bytes,
// the pieces become the manifest, the stage, fighter and route-graph tables, the image list,
// a motion set and a collision grid. The plan is built from the first five; the last two are
// cooked and put through the game's own load checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/plain_name.h"
#include "cook/driver/build_cook_plan.h"
#include "cook/driver/core_tables.h"
#include "cook/readers/collision_grid_reader.h"
#include "cook/readers/motion_reader.h"
#include "fuzz_support.h"
#include "packs/collision_grid.h"
#include "packs/motion_set.h"

namespace {

constexpr std::string_view kCookFiles[] = {
    "manifest.sexp",  "tables/stage_scene.sexp", "tables/fighter_assets.sexp", "tables/sv_graphs.sexp",
    "ui/images.sexp", "motion/m.sexp",           "collision/c.sexp",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, std::size(kCookFiles));
    const std::string folder = qt_fuzz::scratch_folder() + "/cook";
    for (std::size_t i = 0; i < std::size(kCookFiles); ++i) {
        qt_fuzz::write_plain(folder + "/" + std::string(kCookFiles[i]), i < pieces.size() ? pieces[i] : "");
    }
    CookOptions options;
    options.data_folder = folder;
    options.packs_folder = folder + "/cooked";
    CoreTables tables;
    std::string error;
    if (build_cook_plan(options, tables, error)) {
        for (const PackPlan& pack : tables.packs) {
            for (const PackPlanItem& item : pack.items) {
                if (!item.name.empty() && !is_plain_relative_name(item.name)) {
                    std::abort();
                }
            }
        }
        for (const auto& [id, entry] : tables.manifest) {
            if (entry.slot_count < 0 || entry.slot_count > 4096) {
                std::abort();
            }
        }
    }
    MotionSet motions;
    std::string what;
    if (cook_motion_clips(folder + "/motion/m.sexp", motions, error)) {
        validate_motion_set(motions, what);
    }
    CollisionGrid grid;
    if (cook_collision_grid(folder + "/collision/c.sexp", grid, error)) {
        validate_collision_grid(grid, what);
    }
    return 0;
}

// The scenes family: five tables read straight out of the executable. It ignores the asked
// ids and always writes the whole set, unless cancel stops it between two tables.

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/path_from_utf8.h"
#include "extract/families.h"
#include "extract/scenes/bark_rules.h"
#include "extract/scenes/camera_rails_text.h"
#include "extract/scenes/ending_shots_text.h"
#include "extract/scenes/scene_cameras_text.h"
#include "extract/scenes/trophy_map.h"

namespace extract {

namespace {

using ScenesStep = bool (*)(TablesContext& context);

constexpr std::array<ScenesStep, 5> kScenesSteps = {
    write_scene_cameras, write_camera_rails, write_ranker_defeat_scripts,
    write_trophy_map,    write_ending_shots,
};

} // namespace

bool extract_scenes(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    TablesContext tables{disc, disc.xbe, context.out_dir + "/tables", manifest, {}, 0, 0, &context};
    // A folder that can't be made is left to the first table write, which names the file.
    std::error_code ignored;
    std::filesystem::create_directories(path_from_utf8(tables.tables_dir), ignored);
    for (const ScenesStep step : kScenesSteps) {
        if (extract_cancelled(context) || !step(tables)) {
            return false;
        }
    }
    std::printf("scenes: %d files\n", tables.files_written);
    return true;
}

} // namespace extract

/*
 * Removes names that aren't plain relative names from a parsed manifest and image list, in place.
 * The list checks share one predicate that also logs each name it refuses, so testing a bad name
 * twice would print it twice. Pack names have a stricter test that only answers, leaving it to the
 * caller to drop them.
 */
#include "cook/driver/plan_names.h"

#include <algorithm>
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "base/plain_name.h"

namespace {

constexpr const char* kUiImagesPrefix = "ui/images/";

bool kept(const std::string& name, const std::string& file)
{
    if (is_plain_relative_name(name)) {
        return true;
    }
    SDL_Log("cook: %s: \"%s\" is not a plain relative name; left out of the plan", file.c_str(),
            name.c_str());
    return false;
}

void drop_unplain(std::vector<std::string>& names, const std::string& file)
{
    std::erase_if(names, [&](const std::string& name) { return !kept(name, file); });
}

} // namespace

void drop_unplain_manifest_names(CookManifest& manifest, const std::string& manifest_path)
{
    // Assets go first, so the textures of a dropped asset are neither checked nor logged.
    std::erase_if(manifest.assets,
                  [&](const ManifestAsset& asset) { return !kept(asset.file, manifest_path); });
    for (ManifestAsset& asset : manifest.assets) {
        std::erase_if(asset.textures,
                      [&](const CookPlanTexture& texture) { return !kept(texture.name, manifest_path); });
    }
    drop_unplain(manifest.tables, manifest_path);
    drop_unplain(manifest.ui_layouts, manifest_path);
    drop_unplain(manifest.ui_timelines, manifest_path);
    drop_unplain(manifest.texts, manifest_path);
    // Dropping the file drops its map too, which makes the map test below a no-op and keeps this
    // to one log line.
    if (!manifest.font_file.empty() && !kept(manifest.font_file, manifest_path)) {
        manifest.font_file.clear();
        manifest.font_map.clear();
    }
    if (!manifest.font_file.empty() && !manifest.font_map.empty() &&
        !kept(manifest.font_map, manifest_path)) {
        manifest.font_map.clear();
    }
    std::erase_if(manifest.nav_graphs,
                  [&](const NavGraphEntry& graph) { return !kept(graph.file, manifest_path); });
}

void drop_unplain_image_names(std::vector<UiImageEntry>& images, const std::string& images_path)
{
    // The prefixed path is what gets checked; the entry keeps its file name without the prefix.
    std::erase_if(
        images, [&](const UiImageEntry& image) { return !kept(kUiImagesPrefix + image.file, images_path); });
}

bool plan_pack_name_is_plain(const std::string& name, const std::string& file)
{
    // A name such as "a/b" can be a plain relative path and is still refused here for its slash.
    if (name.find('/') == std::string::npos && is_plain_relative_name(name)) {
        return true;
    }
    SDL_Log("cook: %s: \"%s\" can't name a pack; left out of the plan", file.c_str(), name.c_str());
    return false;
}

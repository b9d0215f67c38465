/*
 * Finds the sprites in each mod's graphics folder and hands them to the context in two forms.
 * build_mod_sprite_store reads manifests, then images, into full definitions keyed by qualified
 * name ("mod:sprite"), while build_mod_sprite_registry collects names from the files alone. Both
 * take the mod list from the mods state and return false, changing nothing, when there is none.
 * They share one folder walk.
 */
#include "brindle/mods/mod_sprite_store.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/path_stays_inside.h"
#include "brindle/mods/mod_file_walk.h"
#include "brindle/mods/mods_state.h"
#include "brindle/mods/printable_text.h"
#include "brindle/sprites/read_sprite_manifest.h"
#include "sexp/cut_for_message.h"

namespace {

constexpr std::string_view kSpriteManifestExtension = ".sprite";
constexpr std::string_view kSpriteManifestSuffix = ".sprite.toml";
constexpr std::array<std::string_view, 7> kSpriteImageExtensions = {".png", ".jpg",  ".jpeg", ".bmp",
                                                                    ".gif", ".webp", ".tga"};

// Changes only A to Z, whatever the locale, so the bytes of a UTF-8 name stay as they are.
std::string ascii_lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool is_sprite_manifest(const std::filesystem::path& file)
{
    // Two tests are needed: "hero.sprite" has the extension ".sprite", but that of
    // "hero.sprite.toml" is only ".toml", so the whole file name is compared.
    return ascii_lower(file.extension().string()) == kSpriteManifestExtension ||
           ascii_lower(file.filename().string()).ends_with(kSpriteManifestSuffix);
}

bool is_sprite_image(const std::filesystem::path& file)
{
    const std::string extension = ascii_lower(file.extension().string());
    return std::find(kSpriteImageExtensions.begin(), kSpriteImageExtensions.end(), extension) !=
           kSpriteImageExtensions.end();
}

std::filesystem::path graphics_folder(const ModInfo& mod)
{
    return std::filesystem::path(mod.folder_path) / "graphics";
}

void walk_mod_graphics(const ModInfo& mod, const std::function<void(const std::filesystem::path&)>& visit)
{
    walk_mod_files(graphics_folder(mod), mod.folder_path, visit);
}

// Reads one manifest into its qualified sprite, the image joined to the graphics folder.
// False, with the reason, when the manifest is refused.
bool read_mod_sprite(const ModInfo& mod, const std::filesystem::path& file, SpriteDefinition& sprite,
                     std::string& error)
{
    if (!read_sprite_manifest(file.string(), sprite, error))
        return false;
    // In mod "base", "hero" becomes "base:hero". A name that already has a colon is kept, so a
    // manifest can use another prefix than its own mod's id.
    if (sprite.name.empty() || sprite.name.find(':') == std::string::npos)
        sprite.name = mod.id + ":" + sprite.name;
    if (sprite.image.empty())
        return true;
    const std::filesystem::path graphics = graphics_folder(mod);
    // Normalised before the check so that ".." is resolved first: "a/../hero.png" stays in the
    // folder, "../hero.png" does not. An absolute image path replaces graphics in the join, so the
    // check has to cover the result.
    const std::filesystem::path image = (graphics / sprite.image).lexically_normal();
    if (!path_stays_inside(image, graphics)) {
        error = "image path leads outside the graphics folder: " + bsexp::cut_for_message(sprite.image);
        return false;
    }
    sprite.image = image.string();
    return true;
}

} // namespace

bool build_mod_sprite_store(BrindleContext& context)
{
    const ModsState* state = mods_state(context);
    if (state == nullptr)
        return false;
    const std::vector<ModInfo> mods = state->mods;
    std::unordered_map<std::string, SpriteDefinition> by_name;

    // Every manifest of every mod before any image: a manifest wins over an image.
    for (const ModInfo& mod : mods) {
        walk_mod_graphics(mod, [&](const std::filesystem::path& file) {
            if (!is_sprite_manifest(file))
                return;
            SpriteDefinition sprite;
            std::string error;
            // A refused manifest is logged and skipped, and the walk goes on. Its name stays free,
            // so an image with that stem can still supply the sprite in the second pass.
            if (!read_mod_sprite(mod, file, sprite, error)) {
                std::printf("[mods] Sprite manifest parse failed: %s (%s)\n",
                            printable_text(file.string()).c_str(), printable_text(error).c_str());
                return;
            }
            std::string name = sprite.name;
            // try_emplace keeps the first definition of a name, so among manifests the earlier mod
            // in the list wins. The key is a separate copy because the sprite is moved in the same
            // call.
            by_name.try_emplace(std::move(name), std::move(sprite));
        });
    }
    for (const ModInfo& mod : mods) {
        walk_mod_graphics(mod, [&](const std::filesystem::path& file) {
            if (!is_sprite_image(file))
                return;
            // The extension is not part of the name: "hero.png" and "hero.jpg" in one mod both
            // give "base:hero", and the first one visited stays.
            std::string name = mod.id + ":" + file.stem().string();
            if (!by_name.contains(name))
                by_name.try_emplace(name, sprite_from_image(name, file.string()));
        });
    }

    std::vector<SpriteDefinition> store;
    store.reserve(by_name.size());
    for (auto& [name, sprite] : by_name)
        store.push_back(std::move(sprite));
    // The map's order is unspecified; sorting by name gives the context the same order for the
    // same sprites.
    std::sort(store.begin(), store.end(),
              [](const SpriteDefinition& a, const SpriteDefinition& b) { return a.name < b.name; });
    context.load_sprites(store);
    std::printf("[mods] Sprite store built with %zu entries\n", store.size());
    return true;
}

bool build_mod_sprite_registry(BrindleContext& context)
{
    ModsState* state = mods_state(context);
    if (state == nullptr)
        return false;
    std::vector<std::string> names;
    for (const ModInfo& mod : state->mods) {
        // Takes every file the walk visits, without the manifest or image tests, and keeps
        // duplicates, so the logged count is of names collected, not of distinct ones.
        walk_mod_graphics(mod, [&](const std::filesystem::path& file) {
            const std::string stem = file.stem().string();
            if (!stem.empty())
                names.push_back(mod.id + ":" + stem);
        });
    }
    context.set_sprites(names);
    // Set only after the context has the names; the early return leaves it alone.
    state->sprite_registry_built = true;
    std::printf("[mods] Sprite registry built with %zu entries\n", names.size());
    return true;
}

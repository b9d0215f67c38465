#include "brindle/mods/mod_changes.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "brindle/core/brindle_context.h"
#include "brindle/mods/mod_file_walk.h"
#include "brindle/mods/mod_host.h"

namespace {

using ModWriteTimes = std::unordered_map<std::string, std::filesystem::file_time_type>;

std::filesystem::file_time_type mod_write_time(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

void record_mod_folder(ModWriteTimes& times, const std::filesystem::path& folder,
                       const std::filesystem::path& mod_folder)
{
    walk_mod_files(folder, mod_folder, [&times](const std::filesystem::path& file) {
        times.insert_or_assign(file.string(), mod_write_time(file));
    });
}

void classify_mod_change(const std::string& path, std::vector<std::string>& graphics_changes,
                         std::vector<std::string>& script_changes)
{
    if (path.find("/graphics/") != std::string::npos)
        graphics_changes.push_back(path);
    else if (path.find("/scripts/") != std::string::npos || path.find("info.toml") != std::string::npos ||
             path.find("manifest.json") != std::string::npos)
        script_changes.push_back(path);
}

// The first mod, in list order, whose folder text begins the path (characters, not
// path parts).
const ModInfo* mod_owning(const std::vector<ModInfo>& mods, const std::string& path)
{
    for (const ModInfo& mod : mods) {
        if (path.starts_with(mod.folder_path))
            return &mod;
    }
    return nullptr;
}

} // namespace

void record_mod_write_times(ModsState& state, const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return;
    if (std::filesystem::is_regular_file(status))
        state.write_times.insert_or_assign(path, mod_write_time(path));
    else if (std::filesystem::is_directory(status))
        record_mod_folder(state.write_times, path, std::filesystem::path(path).parent_path());
}

bool scan_mod_changes(ModsState& state, std::vector<std::string>& graphics_changes,
                      std::vector<std::string>& script_changes)
{
    ModWriteTimes now;
    now.reserve(state.write_times.size());
    for (const ModInfo& mod : state.mods) {
        const std::filesystem::path folder(mod.folder_path);
        const std::filesystem::path manifest =
            mod.manifest_path.empty() ? folder / "info.toml" : std::filesystem::path(mod.manifest_path);
        std::error_code error;
        if (std::filesystem::exists(manifest, error))
            now.insert_or_assign(manifest.string(), mod_write_time(manifest));
        record_mod_folder(now, folder / "graphics", folder);
        record_mod_folder(now, folder / "scripts", folder);
    }
    bool changed = false;
    for (const auto& [path, time] : now) {
        const auto before = state.write_times.find(path);
        if (before == state.write_times.end() || before->second != time) {
            classify_mod_change(path, graphics_changes, script_changes);
            changed = true;
        }
    }
    for (const auto& [path, time] : state.write_times) {
        if (!now.contains(path)) {
            classify_mod_change(path, graphics_changes, script_changes);
            changed = true;
        }
    }
    state.write_times = std::move(now);
    return changed;
}

bool poll_mod_changes(BrindleContext& context)
{
    ModsState* state = mods_state(context);
    if (state == nullptr)
        return false;
    const float elapsed = state->poll_elapsed + context.frame_dt;
    if (elapsed < kModPollSeconds) {
        state->poll_elapsed = elapsed;
        return false;
    }
    // What lies past the half second is dropped, not carried over.
    state->poll_elapsed = 0.0f;
    std::vector<std::string> graphics_changes;
    std::vector<std::string> script_changes;
    if (!scan_mod_changes(*state, graphics_changes, script_changes))
        return false;
    const LoadedScriptMods& loaded = mod_host_loaded_mods();
    std::set<std::string> reload;
    for (const std::vector<std::string>* changes : {&graphics_changes, &script_changes}) {
        for (const std::string& path : *changes) {
            const ModInfo* mod = mod_owning(state->mods, path);
            if (mod != nullptr && loaded.contains(mod->id))
                reload.insert(mod->id);
        }
    }
    if (reload.empty())
        return false;
    const std::vector<std::string> ids(reload.begin(), reload.end());
    std::printf("[mods] Reloading %zu mod(s) due to changes.\n", ids.size());
    if (!mod_host_reload_mods(context, ids))
        return false;
    Notification toast;
    toast.text = "Mods reloaded";
    toast.lifetime = kModsReloadedSeconds;
    toast.kind = 0;
    context.notifications.push_back(std::move(toast));
    return true;
}

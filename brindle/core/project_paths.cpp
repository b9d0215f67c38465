/*
 * Works out the framework's folders from one record shared by the whole process. Configuration
 * fills in the root and the optional overrides; the query functions read the record on each call
 * and fall back to a fixed subfolder of the root where no override is set. Paths are therefore
 * computed afresh each time, and a result obtained before configuration does not follow it.
 */
#include "brindle/core/project_paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "brindle/api/brindle_start_config.h"

namespace fs = std::filesystem;

namespace {

ProjectPaths& paths()
{
    // A function-local static: made once, thread-safely, on first use.
    static ProjectPaths record{project_root(), {}, {}, {}, {}};
    return record;
}

// An empty string means no override, so configuring again with an empty field drops an earlier
// value and brings back the default folder.
std::optional<fs::path> override_from(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return normalize_path(text);
}

} // namespace

fs::path normalize_path(const fs::path& path)
{
    // The error_code overload reports file system failures here instead of throwing, which lets
    // the lexical form stand in.
    std::error_code error;
    fs::path result = fs::weakly_canonical(path, error);
    if (error)
        return path.lexically_normal();
    return result;
}

fs::path join_path(const fs::path& base, const fs::path& rel)
{
    // The base comes back as given, not normalised: mods_path with an empty rel returns
    // data_root() / "mods" with a link at "mods" unresolved.
    if (rel.empty())
        return base;
    return normalize_path(base / rel);
}

fs::path project_root()
{
    const char* root = std::getenv("BRN_PROJECT_ROOT");
    // A variable that is set but empty counts as unset.
    return normalize_path(root != nullptr && root[0] != '\0' ? fs::path(root) : fs::path("."));
}

void configure_project_paths(const BrindleStartConfig& config)
{
    // A reference to the shared record, so the assignments below are what later queries see.
    ProjectPaths& record = paths();
    record.root = config.root_dir.empty() ? project_root() : normalize_path(config.root_dir);
    record.data = override_from(config.data_dir);
    record.demo = override_from(config.demo_dir);
    record.tools = override_from(config.tools_dir);
    record.assets = override_from(config.assets_dir);
}

fs::path current_project_root()
{
    return paths().root;
}

fs::path src_root()
{
    return join_path(paths().root, "src");
}

fs::path data_root()
{
    const ProjectPaths& record = paths();
    return record.data ? *record.data : join_path(record.root, "data");
}

fs::path tools_root()
{
    const ProjectPaths& record = paths();
    return record.tools ? *record.tools : join_path(record.root, "tools");
}

fs::path demo_root()
{
    const ProjectPaths& record = paths();
    return record.demo ? *record.demo : join_path(record.root, "demo");
}

fs::path data_path(const fs::path& rel)
{
    // Lexical only below the root: resolving a settings file that is a link would have
    // saves write, and damaged-file moves rename, what it leads to outside the folder.
    if (rel.empty())
        return data_root();
    return (data_root() / rel).lexically_normal();
}

fs::path mods_path(const fs::path& rel)
{
    // Unlike data_path, this resolves links, so a linked mod folder yields the place it leads to.
    return join_path(data_root() / "mods", rel);
}

fs::path assets_path(const fs::path& rel)
{
    const ProjectPaths& record = paths();
    // The default lies below src, not directly below the root: with root /r and no override,
    // "a.png" becomes /r/src/assets/a.png.
    return join_path(record.assets ? *record.assets : src_root() / "assets", rel);
}

fs::path mod_repo_path(const fs::path& rel)
{
    return join_path(tools_root() / "mod_repo", rel);
}

fs::path demo_mods_path(const fs::path& rel)
{
    return join_path(demo_root() / "mods", rel);
}

fs::path demo_assets_path(const fs::path& rel)
{
    return join_path(demo_root() / "assets", rel);
}

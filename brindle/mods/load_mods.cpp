#include "brindle/mods/load_mods.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "base/whole_file_write.h"
#include "brindle/core/project_paths.h"
#include "brindle/mods/mod_changes.h"
#include "brindle/mods/mod_install.h"
#include "brindle/mods/mods_state.h"
#include "brindle/mods/printable_text.h"
#include "brindle/mods/read_mod_info.h"
#include "brindle/mods/resolve_mod_order.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

struct EnabledList {
    bool loaded = false;
    bool enabled_in_force = false;
    std::unordered_set<std::string> enabled;
    std::unordered_set<std::string> disabled;
};

std::vector<ModInfo> scan_mod_folders(const std::filesystem::path& folder)
{
    std::vector<ModInfo> scanned;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code status_error;
        // A dot folder is never a mod: an install sets the old folder aside under one.
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.')
            continue;
        if (std::filesystem::is_directory(it->path(), status_error))
            scanned.push_back(read_mod_info(it->path().string()));
    }
    return scanned;
}

void write_default_enabled_list(const std::filesystem::path& path)
{
    std::error_code error;
    const bool present = std::filesystem::exists(path, error);
    if (present && !error)
        return;
    std::string write_error;
    if (!write_file_whole(path.string(), kDefaultModsEnabledText, write_error))
        std::printf("[mods] Failed to write %s\n", printable_text(path.string()).c_str());
}

// The ids of a list's children after its head that are atoms or strings.
void read_id_list(bsexp::SexpRef list, std::unordered_set<std::string>& out)
{
    const std::uint32_t count = bsexp::sexp_child_count(list);
    for (std::uint32_t i = 1; i < count; ++i) {
        if (std::optional<std::string> id = bsexp::sexp_optional_string(bsexp::sexp_nth_child(list, i)))
            out.insert(std::move(*id));
    }
}

EnabledList read_enabled_list(const std::filesystem::path& path)
{
    EnabledList list;
    std::string text;
    std::string error;
    if (bsexp::read_text_file(path.string(), bsexp::kDataFileBytesMax, text, error) !=
        bsexp::TextFileRead::read)
        return list;
    const bsexp::SexpDocument doc = bsexp::sexp_parse(std::move(text));
    if (!doc.ok)
        return list;
    list.loaded = true;
    const bsexp::SexpRef form = bsexp::sexp_find_top_form(doc, "mods_config");
    if (!bsexp::sexp_node_valid(form))
        return list;
    const bsexp::SexpRef config = bsexp::sexp_make_handle(form.storage, form.index);
    const bsexp::SexpRef enabled = bsexp::sexp_find_list(config, "enabled");
    if (bsexp::sexp_node_valid(enabled) && bsexp::sexp_child_count(enabled) > 1) {
        list.enabled_in_force = true;
        read_id_list(enabled, list.enabled);
    }
    read_id_list(bsexp::sexp_find_list(config, "disabled"), list.disabled);
    return list;
}

bool mod_enabled_by(const EnabledList& list, const std::string& id)
{
    if (!list.loaded)
        return true;
    if (list.enabled_in_force)
        return list.enabled.contains(id);
    return !list.disabled.contains(id);
}

} // namespace

void load_mods(BrindleContext& context)
{
    ModsState* state = mods_state(context);
    if (state == nullptr)
        return;
    state->mods.clear();
    const std::filesystem::path folder = mods_folder(context);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return;
    recover_mod_installs(folder);
    // The file system's order, unsorted: it decides which of two mods with one id wins.
    std::vector<ModInfo> scanned = scan_mod_folders(folder);

    const std::filesystem::path list_path = data_path(kModsEnabledFile);
    write_default_enabled_list(list_path);
    const EnabledList list = read_enabled_list(list_path);
    for (ModInfo& mod : scanned)
        mod.enabled = mod_enabled_by(list, mod.id);

    state->mods = resolve_mod_order(scanned);
    state->write_times.clear();
    for (const ModInfo& mod : state->mods) {
        record_mod_write_times(*state, mod.folder_path + "/graphics");
        record_mod_write_times(*state, mod.folder_path + "/scripts");
        record_mod_write_times(*state, mod.manifest_path.empty() ? mod.folder_path + "/info.toml"
                                                                 : mod.manifest_path);
    }
}

#include "brindle/settings/top_level_settings_file.h"

#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/settings/framework_file.h"
#include "brindle/settings/settings_entries_sexp.h"
#include "sexp/sexp_tree.h"

namespace {

constexpr const char* kTopLevelSettingsComponent = "top_level_settings";

} // namespace

std::string top_level_settings_text(const SettingsStore& store)
{
    std::string text = "(top_level_game_settings\n  (values\n";
    append_settings_entry_lines(text, store, "    ");
    text += "  )\n)\n";
    return text;
}

bool write_top_level_settings(const SettingsStore& store)
{
    return write_framework_file(data_path(kTopLevelSettingsFile).string(), kTopLevelSettingsComponent,
                                top_level_settings_text(store));
}

bool save_top_level_settings(const SettingsStore& store)
{
    return write_top_level_settings(store);
}

bool save_top_level_settings(const BrindleContext& context)
{
    return write_top_level_settings(context.settings.top_level);
}

SettingsStore read_top_level_settings()
{
    SettingsStore store;
    bsexp::SexpDocument doc;
    if (read_framework_file(data_path(kTopLevelSettingsFile).string(), kTopLevelSettingsComponent, doc) !=
        FrameworkFileRead::Parsed)
        return store;
    const bsexp::SexpRef top = bsexp::sexp_find_top_form(doc, "top_level_game_settings");
    if (!bsexp::sexp_node_valid(top))
        return store;
    read_settings_entries(bsexp::sexp_find_list(top, "values"), store);
    return store;
}

bool reload_top_level_settings(BrindleContext& context)
{
    context.settings.top_level = read_top_level_settings();
    return true;
}

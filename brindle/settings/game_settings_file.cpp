/*
 * Keeps the game-settings profiles in one file and makes new ones. Each lookup or change starts by
 * reading the whole file into a list, and a save puts one profile into that list and writes it all
 * back. Profiles are told apart by id, and a save also keeps names unique. New profiles get a free
 * id and a free name from the stored list before they are saved.
 */
#include "brindle/settings/game_settings_file.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/settings/framework_file.h"
#include "brindle/settings/profile_id.h"
#include "brindle/settings/settings_entries_sexp.h"
#include "brindle/settings/settings_schema.h"
#include "sexp/file_lock.h"
#include "sexp/sexp_quote.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using namespace bsexp;

namespace {

constexpr const char* kGameSettingsComponent = "game_settings";

// Picks this file's own generator from profile_id_generator, so its draws do not advance those of
// other profile kinds.
struct GameSettingsIdTag {};

std::string game_settings_file_path()
{
    return data_path(kGameSettingsFile).string();
}

// Fills the list and returns the state of the file, which save needs to tell a damaged file from
// an empty list. The list is cleared first, so it is empty whenever the file did not parse.
FrameworkFileRead game_settings_read_stored(std::vector<GameSettingsProfile>& profiles)
{
    profiles.clear();
    SexpDocument doc;
    const FrameworkFileRead read =
        read_framework_file(game_settings_file_path(), kGameSettingsComponent, doc);
    if (read != FrameworkFileRead::Parsed)
        return read;
    const SexpRef top = sexp_find_top_form(doc, "game_settings_list");
    if (!sexp_node_valid(top))
        return read;
    // The first child is the form's own head symbol, so the items start at the second.
    for (SexpRef item = sexp_second_child(top); sexp_node_valid(item); item = sexp_next_sibling(item)) {
        if (!sexp_is_list(item) || !sexp_symbol_equals(sexp_first_child(item), "settings"))
            continue;
        const std::optional<std::int32_t> id = sexp_int_at_key(item, "id");
        std::optional<std::string> name = sexp_string_at_key(item, "name");
        if (!id || !name)
            continue;
        GameSettingsProfile profile;
        profile.id = *id;
        profile.name = std::move(*name);
        read_settings_entries(sexp_find_list(item, "values"), profile.values);
        profiles.push_back(std::move(profile));
    }
    return read;
}

} // namespace

// A profile with id 12345678, name Pad and one value becomes, apart from line breaks, (settings
// (id 12345678) (name "Pad") (values (key "brindle.input.invert_y_axis" 1))) inside the outer
// list. game_settings_read_stored looks for these same words, so both must change together.
std::string game_settings_text(const std::vector<GameSettingsProfile>& profiles)
{
    std::string text = "(game_settings_list\n";
    for (const GameSettingsProfile& profile : profiles) {
        text += "  (settings\n    (id ";
        text += std::to_string(profile.id);
        text += ")\n    (name ";
        sexp_append_quoted(text, profile.name);
        text += ")\n    (values\n";
        append_settings_entry_lines(text, profile.values, "      ");
        text += "    )\n  )\n";
    }
    text += ")\n";
    return text;
}

std::vector<GameSettingsProfile> parse_game_settings()
{
    std::vector<GameSettingsProfile> profiles;
    game_settings_read_stored(profiles);
    return profiles;
}

bool write_game_settings(const std::vector<GameSettingsProfile>& profiles)
{
    return write_framework_file(game_settings_file_path(), kGameSettingsComponent,
                                game_settings_text(profiles));
}

bool load_game_settings(BrindleContext& context)
{
    context.settings.game_settings_profiles = parse_game_settings();
    return true;
}

GameSettingsProfile load_game_settings_profile(std::int32_t id)
{
    for (GameSettingsProfile& profile : parse_game_settings()) {
        // The list is a temporary that lives until the loop ends, so the match can be moved out;
        // without std::move the reference would be copied.
        if (profile.id == id)
            return std::move(profile);
    }
    return GameSettingsProfile{};
}

// Adds the profile or replaces the stored one with its id, and returns false when it is refused or
// not written. An id of zero or less, as an unset profile has, is refused before the file is
// touched.
bool GameSettingsProfile::save() const
{
    if (id <= 0 || name.empty())
        return false;
    // Held from the read to the write, so a save of another instance is never lost.
    const FileLock lock(game_settings_file_path());
    std::vector<GameSettingsProfile> stored;
    // A damaged file that could not be moved aside is never written over.
    if (game_settings_read_stored(stored) == FrameworkFileRead::Damaged)
        return false;
    // With id 12345678 stored as "Pad", saving another id as "Pad" is refused, while saving
    // 12345678 again under that name passes.
    for (const GameSettingsProfile& other : stored) {
        if (other.id != id && other.name == name)
            return false;
    }
    const auto same = std::find_if(stored.begin(), stored.end(),
                                   [this](const GameSettingsProfile& other) { return other.id == id; });
    // Replacing in place keeps the profile's position in the file; a new one goes to the end.
    if (same != stored.end()) {
        same->name = name;
        same->values = values;
    } else {
        stored.push_back(*this);
    }
    return write_game_settings(stored);
}

std::int32_t new_game_settings_id()
{
    std::unordered_set<std::int32_t> taken;
    for (const GameSettingsProfile& profile : parse_game_settings())
        taken.insert(profile.id);
    return draw_profile_id(profile_id_generator<GameSettingsIdTag>(), taken);
}

std::string free_game_settings_name(const std::vector<GameSettingsProfile>& stored, const std::string& base)
{
    const auto taken = [&stored](const std::string& name) {
        return std::any_of(stored.begin(), stored.end(),
                           [&name](const GameSettingsProfile& p) { return p.name == name; });
    };
    if (!taken(base))
        return base;
    // With "Pad" and "Pad 2" taken, the result is "Pad 3". The list is finite, so a free number is
    // always reached.
    for (std::size_t n = 2;; ++n) {
        std::string name = base + " " + std::to_string(n);
        if (!taken(name))
            return name;
    }
}

GameSettingsProfile default_game_settings()
{
    GameSettingsProfile profile;
    profile.id = new_game_settings_id();
    profile.name = free_game_settings_name(parse_game_settings(), "DefaultGameSettings");
    profile.save();
    return profile;
}

GameSettingsProfile new_game_settings()
{
    GameSettingsProfile profile;
    profile.id = new_game_settings_id();
    profile.name = free_game_settings_name(parse_game_settings(), "NewGameSettings");
    // Only entries registered before this call count, so the schema has to be registered first.
    // Later changes to a default do not reach profiles already made.
    for (const SettingSchemaEntry& entry : settings_schema_registry()) {
        if (entry.scope == SettingScope::game_settings)
            profile.values.set(entry.key, entry.default_value);
    }
    profile.save();
    return profile;
}

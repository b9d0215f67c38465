/*
 * Keeps the input settings profiles in one S-expression file that is written whole each time.
 * Reading fills profiles from the parsed tree; writing turns the list into text for
 * write_framework_file. save_input_settings joins the two under a file lock: read all, change one,
 * write all. Lookups by id read the file anew and do not use the list that load_input_settings
 * puts in the context. The key names in the reader and in input_settings_text must match, or a
 * field falls back to its default on the next read.
 */
#include "brindle/input/input_settings_file.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/settings/float_text.h"
#include "brindle/settings/framework_file.h"
#include "brindle/settings/profile_id.h"
#include "sexp/file_lock.h"
#include "sexp/sexp_quote.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using namespace bsexp;

namespace {

constexpr const char* kInputSettingsComponent = "input_settings";

// Holds no data; it serves as the template argument that picks the id generator for this type of
// profile.
struct InputSettingsIdTag {};

std::string input_settings_file_path()
{
    return data_path(kInputSettingsFile).string();
}

// The list is emptied first and filled only on Parsed, so any other result leaves it empty. The
// result is returned because save_input_settings must tell a damaged file from one that is merely
// absent.
FrameworkFileRead input_settings_read_stored(std::vector<InputSettingsProfile>& profiles)
{
    profiles.clear();
    SexpDocument doc;
    const FrameworkFileRead read =
        read_framework_file(input_settings_file_path(), kInputSettingsComponent, doc);
    if (read != FrameworkFileRead::Parsed)
        return read;
    for_each_stored_profile(doc, "input_settings_profiles",
                            [&](SexpRef item, std::int32_t id, std::string name) {
                                InputSettingsProfile p;
                                p.id = id;
                                p.name = std::move(name);
                                // Writes the field only when the key yields a value; otherwise the
                                // default already in p stays.
                                const auto number = [item](const char* key, float& field) {
                                    if (const std::optional<float> v = sexp_float_at_key(item, key))
                                        field = *v;
                                };
                                const auto flag = [item](const char* key, bool& field) {
                                    // Any integer but 0 reads as true, though input_settings_text
                                    // writes only 0 and 1.
                                    if (const std::optional<std::int32_t> v = sexp_int_at_key(item, key))
                                        field = *v != 0;
                                };
                                number("mouse_sensitivity", p.mouse_sensitivity);
                                flag("mouse_invert_x", p.mouse_invert_x);
                                flag("mouse_invert_y", p.mouse_invert_y);
                                number("controller_sensitivity", p.controller_sensitivity);
                                number("stick_deadzone", p.stick_deadzone);
                                number("trigger_threshold", p.trigger_threshold);
                                flag("controller_invert_x", p.controller_invert_x);
                                flag("controller_invert_y", p.controller_invert_y);
                                flag("vibration_enabled", p.vibration_enabled);
                                number("vibration_strength", p.vibration_strength);
                                profiles.push_back(std::move(p));
                            });
    return read;
}

// Adds one line such as (stick_deadzone 0.25). The value goes in as given, so free text must be
// quoted by the caller.
void append_field(std::string& text, const char* key, const std::string& value)
{
    text += "    (";
    text += key;
    text += ' ';
    text += value;
    text += ")\n";
}

} // namespace

std::string input_settings_text(const std::vector<InputSettingsProfile>& profiles)
{
    std::string text = "(input_settings_profiles\n";
    const auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    for (const InputSettingsProfile& p : profiles) {
        text += "  (profile\n";
        append_field(text, "id", std::to_string(p.id));
        // The one free-text field, quoted so that spaces or parentheses in a name do not break up
        // the form.
        append_field(text, "name", sexp_quote_string(p.name));
        append_field(text, "mouse_sensitivity", float_text_g6(p.mouse_sensitivity));
        append_field(text, "mouse_invert_x", flag(p.mouse_invert_x));
        append_field(text, "mouse_invert_y", flag(p.mouse_invert_y));
        append_field(text, "controller_sensitivity", float_text_g6(p.controller_sensitivity));
        append_field(text, "stick_deadzone", float_text_g6(p.stick_deadzone));
        append_field(text, "trigger_threshold", float_text_g6(p.trigger_threshold));
        append_field(text, "controller_invert_x", flag(p.controller_invert_x));
        append_field(text, "controller_invert_y", flag(p.controller_invert_y));
        append_field(text, "vibration_enabled", flag(p.vibration_enabled));
        append_field(text, "vibration_strength", float_text_g6(p.vibration_strength));
        text += "  )\n";
    }
    text += ")\n";
    return text;
}

std::vector<InputSettingsProfile> parse_input_settings()
{
    std::vector<InputSettingsProfile> profiles;
    // The result is dropped, so callers see a missing and a damaged file alike as an empty list.
    input_settings_read_stored(profiles);
    return profiles;
}

// Replaces the stored list without reading it and takes no lock of its own; a change to one
// profile belongs in save_input_settings, which does both.
bool write_input_settings(const std::vector<InputSettingsProfile>& profiles)
{
    return write_framework_file(input_settings_file_path(), kInputSettingsComponent,
                                input_settings_text(profiles));
}

bool save_input_settings(const InputSettingsProfile& profile)
{
    if (profile.id <= 0 || profile.name.empty())
        return false;
    // Held from the read to the write, so a save of another instance is never lost.
    const bsexp::FileLock lock(input_settings_file_path());
    std::vector<InputSettingsProfile> stored;
    // A damaged file that could not be moved aside is never written over.
    if (input_settings_read_stored(stored) == FrameworkFileRead::Damaged)
        return false;
    // A name may belong to one id only. With 5 stored as "Pad", saving 7 as "Pad" fails, while
    // saving 5 as "Pad" again passes because its own entry is skipped.
    for (const InputSettingsProfile& other : stored) {
        if (other.id != profile.id && other.name == profile.name)
            return false;
    }
    const auto same =
        std::find_if(stored.begin(), stored.end(),
                     [&profile](const InputSettingsProfile& other) { return other.id == profile.id; });
    if (same != stored.end())
        *same = profile;
    else
        stored.push_back(profile);
    return write_input_settings(stored);
}

// Replaces the list in memory, with an empty one if nothing could be read, and returns true either
// way.
bool BrindleContext::load_input_settings()
{
    settings.input_settings_profiles = parse_input_settings();
    return true;
}

// The id is drawn, not reserved: it counts as taken only once a profile with it has been saved.
std::int32_t new_input_settings_profile_id()
{
    std::unordered_set<std::int32_t> taken;
    for (const InputSettingsProfile& profile : parse_input_settings())
        taken.insert(profile.id);
    return draw_profile_id(profile_id_generator<InputSettingsIdTag>(), taken);
}

InputSettingsProfile default_input_settings_profile()
{
    InputSettingsProfile profile;
    profile.id = new_input_settings_profile_id();
    profile.name = "DefaultInputSettings";
    // The id is new, so if a stored profile already has this name the save is refused and the
    // returned profile exists only in memory.
    save_input_settings(profile);
    return profile;
}

InputSettingsProfile get_input_settings_profile(std::int32_t id)
{
    for (InputSettingsProfile& profile : parse_input_settings()) {
        if (profile.id == id)
            return std::move(profile);
    }
    // Together with the struct's own defaults this makes the "not found" result. A new field whose
    // default is not 0 or false needs a line here too, or a failed lookup would return that
    // default.
    InputSettingsProfile none;
    none.mouse_sensitivity = 0.0f;
    none.controller_sensitivity = 0.0f;
    none.stick_deadzone = 0.0f;
    none.trigger_threshold = 0.0f;
    none.vibration_enabled = false;
    none.vibration_strength = 0.0f;
    return none;
}

/*
 * Turns a list of binds profiles into the nested-list text of the file and back. The writer
 * appends to one string, profile by profile, leaving out shaping values that equal their defaults.
 * The reader parses the whole text first, finds the root form, then walks its profile forms and
 * their three bind lists. Syntax errors or a missing root fail the load, while a bad profile or
 * bind is dropped and the rest goes on. Writer and reader must agree on keys and defaults, since
 * an omitted value is restored from the reader's default.
 */
#include "brindle/input/binds_profiles_text.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_quote.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

// Significant digits, not decimals: 0.1f comes out as 0.1, 1234567 as 1.23457e+06, so a value
// needing more digits comes back rounded.
constexpr int kFloatDigits = 6;

void append_int(std::string& out, std::int32_t value)
{
    out += std::to_string(value);
}

void append_shape(std::string& out, std::string_view key, float value)
{
    out += " (";
    out += key;
    out += ' ';
    out += binds_float_text(value);
    out += ')';
}

// A number is written only when it differs from its default; a NaN differs from all.
bool differs(float value, float fallback)
{
    // Exact comparison is enough, as only the default itself may be left out.
    return !(value == fallback);
}

// Lists without binds are still written, as an empty form. The name goes through the quoting
// helper because it is free text; everything else is a number or a fixed key.
void write_profile(std::string& out, const BindsProfile& profile)
{
    out += "  (profile\n";
    out += "    (id ";
    append_int(out, profile.id);
    out += ")\n";
    out += "    (name ";
    bsexp::sexp_append_quoted(out, profile.name);
    out += ")\n";

    out += "    (button_binds\n";
    for (const ButtonBind& bind : profile.button_binds()) {
        out += "      (bind (device_button ";
        append_int(out, bind.code);
        out += ") (action ";
        append_int(out, bind.action);
        out += "))\n";
    }
    out += "    )\n";

    out += "    (analog_1d_binds\n";
    for (const Axis1dBind& bind : profile.axis_1d_binds_list()) {
        out += "      (bind (device_axis ";
        append_int(out, bind.code);
        out += ") (axis_1d ";
        append_int(out, bind.axis);
        out += ')';
        // Axis 4 bound to 1 with scale 1 and dead zone 0.2 gives (bind (device_axis 4) (axis_1d 1)
        // (deadzone 0.2)).
        if (differs(bind.scale, 1.0f))
            append_shape(out, "scale", bind.scale);
        if (differs(bind.dead_zone, 0.0f))
            append_shape(out, "deadzone", bind.dead_zone);
        out += ")\n";
    }
    out += "    )\n";

    out += "    (analog_2d_binds\n";
    for (const Axis2dBind& bind : profile.axis_2d_binds_list()) {
        out += "      (bind (device_stick ";
        append_int(out, bind.code);
        out += ") (axis_2d ";
        append_int(out, bind.axis);
        out += ')';
        if (differs(bind.scale_x, 1.0f))
            append_shape(out, "scale_x", bind.scale_x);
        if (differs(bind.scale_y, 1.0f))
            append_shape(out, "scale_y", bind.scale_y);
        if (differs(bind.dead_zone, 0.0f))
            append_shape(out, "deadzone", bind.dead_zone);
        out += ")\n";
    }
    out += "    )\n";
    out += "  )\n";
}

bool is_non_finite_spelling(std::string_view text)
{
    // One sign is dropped and ASCII letters are lowered before comparing, so "-INF" becomes "inf"
    // and matches, while "infinite" does not.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

// A shaping value: the number, the default when the key is missing or holds no number,
// and nothing when it holds a non-finite one (nan, inf, or beyond the float range).
std::optional<float> read_shape(bsexp::SexpRef bind, std::string_view key, float fallback)
{
    if (const std::optional<float> value = bsexp::sexp_float_by_key(bind, key))
        return std::isfinite(*value) ? value : std::nullopt;
    // No float came back, so the rest separates two cases: a missing or non-numeric value takes
    // the fallback, a non-finite one returns nothing and costs the caller the bind.
    const bsexp::SexpRef node = bsexp::sexp_value_by_key(bind, key);
    if (bsexp::sexp_node_kind(node) != bsexp::kSexpAtom || !bsexp::sexp_node_valid(node))
        return fallback;
    if (is_non_finite_spelling(bsexp::sexp_node_text(node)))
        return std::nullopt;
    const std::optional<float> wide = bsexp::sexp_atom_float(node);
    if (wide && !std::isfinite(*wide))
        return std::nullopt;
    return fallback;
}

// The target id under key, else under the older key.
std::optional<std::int32_t> read_target(bsexp::SexpRef bind, std::string_view key, std::string_view older_key)
{
    // The current key wins when both are present; the older one is tried only when the first gives
    // no integer.
    if (const std::optional<std::int32_t> target = bsexp::sexp_int_by_key(bind, key))
        return target;
    return bsexp::sexp_int_by_key(bind, older_key);
}

bool headed_by(bsexp::SexpRef node, std::string_view head)
{
    return bsexp::sexp_is_list(node) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(node), head);
}

// Calls visit for every (bind ...) list of the profile's list under key, in order.
template <typename Visit>
void for_each_bind(bsexp::SexpRef profile, std::string_view key, Visit visit)
{
    const bsexp::SexpRef list = bsexp::sexp_find_list(profile, key);
    if (!bsexp::sexp_node_valid(list))
        return;
    bsexp::SexpIter it = bsexp::sexp_children_begin(list);
    const bsexp::SexpIter end = bsexp::sexp_iter_end(it);
    // The first step passes over the list's head symbol, so the visit sees only what follows it.
    // Children that are not bind forms are passed over silently.
    for (bsexp::sexp_iter_next(it); bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const bsexp::SexpRef bind = bsexp::sexp_iter_deref(it);
        if (headed_by(bind, "bind"))
            visit(bind);
    }
}

void note_non_finite(BindsProfilesLoad& load, std::int32_t code, std::int32_t target)
{
    // The position is a fixed 1, 1, not the bind's place in the text; source and target identify
    // it instead.
    load.notes.push_back(BindsNote{std::string(kBindsNoteNonFiniteBind) + ": source " + std::to_string(code) +
                                       " target " + std::to_string(target),
                                   1, 1});
}

// Fills what it finds and leaves a missing id or name at the BindsProfile default; the caller
// decides whether the profile is usable. Notes go straight into load, so they remain even when the
// profile is then skipped.
BindsProfile read_profile(bsexp::SexpRef node, BindsProfilesLoad& load)
{
    BindsProfile profile;
    if (const std::optional<std::int32_t> id = bsexp::sexp_int_by_key(node, "id"))
        profile.id = *id;
    if (std::optional<std::string> name = bsexp::sexp_string_by_key(node, "name"))
        profile.name = std::move(*name);

    for_each_bind(node, "button_binds", [&](bsexp::SexpRef bind) {
        const std::optional<std::int32_t> code = bsexp::sexp_int_by_key(bind, "device_button");
        const std::optional<std::int32_t> action = read_target(bind, "action", "brindle_action");
        // A bind needs both its source and its target; one lacking either is dropped without a
        // note, here and in the two lists below.
        if (code && action)
            profile.add_button_bind(ButtonBind{*code, *action});
    });
    for_each_bind(node, "analog_1d_binds", [&](bsexp::SexpRef bind) {
        const std::optional<std::int32_t> code = bsexp::sexp_int_by_key(bind, "device_axis");
        const std::optional<std::int32_t> axis = read_target(bind, "axis_1d", "brindle_analog");
        if (!code || !axis)
            return;
        // These fallbacks must equal the values at which write_profile omits the key, or a bind
        // saved with defaults would load changed.
        const std::optional<float> scale = read_shape(bind, "scale", 1.0f);
        const std::optional<float> dead_zone = read_shape(bind, "deadzone", 0.0f);
        if (!scale || !dead_zone) {
            note_non_finite(load, *code, *axis);
            return;
        }
        profile.add_axis_1d_bind(Axis1dBind{*code, *axis, *scale, *dead_zone});
    });
    for_each_bind(node, "analog_2d_binds", [&](bsexp::SexpRef bind) {
        const std::optional<std::int32_t> code = bsexp::sexp_int_by_key(bind, "device_stick");
        const std::optional<std::int32_t> axis = read_target(bind, "axis_2d", "brindle_stick");
        if (!code || !axis)
            return;
        const std::optional<float> scale_x = read_shape(bind, "scale_x", 1.0f);
        const std::optional<float> scale_y = read_shape(bind, "scale_y", 1.0f);
        const std::optional<float> dead_zone = read_shape(bind, "deadzone", 0.0f);
        // One non-finite value drops the whole bind rather than resetting that value, and gives a
        // single note however many are bad.
        if (!scale_x || !scale_y || !dead_zone) {
            note_non_finite(load, *code, *axis);
            return;
        }
        profile.add_axis_2d_bind(Axis2dBind{*code, *axis, *scale_x, *scale_y, *dead_zone});
    });
    return profile;
}

} // namespace

std::string binds_float_text(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, kFloatDigits);
    // to_chars writes no terminating zero, so the end comes from result.ptr. Six digits with sign,
    // point and exponent take far less than the buffer.
    return std::string(buffer, result.ptr);
}

bool write_binds_profile(const std::vector<BindsProfile>& profiles, std::string_view root_name,
                         std::string& text)
{
    text.clear();
    text += '(';
    // The root name goes in unquoted, so it has to be a plain symbol. With no profiles the text is
    // just the root form, which reads back as a successful empty load.
    text += root_name;
    text += '\n';
    for (const BindsProfile& profile : profiles)
        write_profile(text, profile);
    text += ")\n";
    return true;
}

BindsProfilesLoad read_binds_profile(std::string_view text, std::string_view root_name)
{
    BindsProfilesLoad load;
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    // Every parser error becomes a note with its own line and column, and nothing is taken from a
    // text that parsed only in part.
    if (!doc.ok) {
        for (const bsexp::SexpError& error : doc.errors)
            load.notes.push_back(BindsNote{error.message, error.line, error.column});
        return load;
    }
    const bsexp::SexpRef root = bsexp::sexp_find_top_form(doc, root_name);
    if (!bsexp::sexp_node_valid(root)) {
        load.notes.push_back(BindsNote{std::string(kBindsNoteMissingRoot), 1, 1});
        return load;
    }
    bsexp::SexpIter it = bsexp::sexp_children_begin(root);
    const bsexp::SexpIter end = bsexp::sexp_iter_end(it);
    // Starts past the root's own name, as for_each_bind does with its lists.
    for (bsexp::sexp_iter_next(it); bsexp::sexp_iter_not_equal(it, end); bsexp::sexp_iter_next(it)) {
        const bsexp::SexpRef node = bsexp::sexp_iter_deref(it);
        if (!headed_by(node, "profile"))
            continue;
        BindsProfile profile = read_profile(node, load);
        // Ids start at 1, so zero and negative ids are skipped like a missing name. Ids are not
        // compared between profiles: two with the same id are both kept.
        if (profile.id > 0 && !profile.name.empty())
            load.profiles.push_back(std::move(profile));
        else
            load.notes.push_back(BindsNote{std::string(kBindsNoteSkippedProfile), 1, 1});
    }
    // Set only here, so both early returns above report failure; skipped profiles and binds do not
    // clear it.
    load.ok = true;
    return load;
}

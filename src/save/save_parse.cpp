/*
 * Turns the text of a story save into a snapshot. The text is parsed into a tree, then each
 * top-level form is handed by its head word to the section reader that fills its part of the
 * snapshot. The first reader that fails ends the walk and its message becomes the caller's error.
 * A walk without failures still has to pass a tally of the forms before the snapshot counts as in
 * use.
 */
#include "save/save_parse.h"

#include <cstdio>
#include <ctime>

#include "save/save_rumble_reader.h"
#include "save/save_sections.h"
#include "save/save_snapshot.h"
#include "save/save_values.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

constexpr std::int32_t kSaveVersion = 1;
constexpr std::int32_t kCountedSections = 8;

// "%d-%d-%dT%d:%d:%d" as a UTC time; 0 when the stamp does not scan.
std::int64_t stamp_seconds(const std::string& stamp)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // All six numbers must convert; text after the seconds is not looked at.
    if (std::sscanf(stamp.c_str(), "%d-%d-%dT%d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6)
        return 0;
    std::tm broken{};
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 is stored as 124, 2 and 5.
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&broken));
}

bool read_header(std::string& error, bsexp::SexpRef form, SaveSnapshot& snapshot)
{
    std::int32_t version = 0;
    if (!read_keyed_i32(error, form, "version", version))
        return false;
    // A header without a stamp is no error: the empty text doesn't scan and the time becomes 0.
    // The stamp is stored before the version is judged, so a refused version still leaves its time
    // in the snapshot.
    const std::string stamp = bsexp::sexp_string_by_key(form, "written").value_or(std::string());
    snapshot.written = stamp_seconds(stamp);
    if (version != kSaveVersion)
        return save_fail(error, "save version " + std::to_string(version) + ", this game reads " +
                                    std::to_string(kSaveVersion));
    return true;
}

} // namespace

bool save_parse(std::string_view text, SaveSnapshot& snapshot, std::string& error)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    if (!doc.ok) {
        error = "can't parse the save";
        if (!doc.errors.empty())
            error +=
                ": " + doc.errors.front().message + " at line " + std::to_string(doc.errors.front().line);
        return false;
    }
    snapshot = SaveSnapshot();
    // Readers write their messages here, and the caller's error is set only on a failing path.
    std::string message;
    bool header = false;
    std::int32_t sections = 0;
    std::int32_t garages = 0;
    std::int32_t rumbles = 0;
    bool ok = true;
    for (std::uint32_t i = 0; ok && i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form))
            continue;
        const bsexp::SexpRef head = bsexp::sexp_first_child(form);
        const auto is = [&](std::string_view word) { return bsexp::sexp_symbol_equals(head, word); };
        bool counted = true;
        if (is("save")) {
            ok = read_header(message, form, snapshot);
            header = header || ok;
            // The header is tracked by its own flag, so it must not raise the section count as
            // well.
            counted = false;
        } else if (is("story")) {
            ok = read_story_section(message, form, snapshot.story);
        } else if (is("pools")) {
            ok = read_pools_section(message, form, snapshot.story);
        } else if (is("garages")) {
            ok = read_garages_section(message, form, snapshot.garages);
        } else if (is("pilot")) {
            ok = read_pilot_section(message, form, snapshot.profile);
        } else if (is("records")) {
            ok = read_records_section(message, form, snapshot.profile);
        } else if (is("music")) {
            ok = read_music_section(message, form, snapshot.profile.music);
        } else if (is("options")) {
            ok = read_options_section(message, form, snapshot.options, snapshot.profile);
        } else if (is("buttons")) {
            ok = read_buttons_section(message, form, snapshot.profile.buttons);
        } else {
            // These forms stay out of the count of eight. Garages and rumbles have totals of their
            // own, while pc-rules and item forms may be absent. A form with an unknown head
            // matches nothing here and is passed over with ok still true.
            counted = false;
            if (is("pc-rules")) {
                ok = read_pc_rules_section(message, form, snapshot.story.rules);
            } else if (is("garage")) {
                ok = read_garage_section(message, form, snapshot.garages);
                garages += ok ? 1 : 0;
            } else if (is("item")) {
                ok = read_item_section(message, form, snapshot.garages);
            } else if (is("rumble")) {
                // The reader raises rumbles itself, unlike the garage branch, which counts here
                // after a success.
                ok = read_rumble_section(message, form, snapshot.rumble.data(), rumbles);
            }
        }
        if (ok && counted)
            ++sections;
    }
    if (ok) {
        // A text cut off between two forms can still parse, so the totals are what catches a save
        // that ends early.
        if (header && sections == kCountedSections && garages == Garages::kBuilds &&
            rumbles == SaveSnapshot::kContexts) {
            snapshot.in_use = true;
            return true;
        }
        save_fail(message, "the save is missing forms");
    }
    error = message;
    return false;
}

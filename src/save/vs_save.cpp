/*
 * Writes one versus machine as a single vs-save form and reads such a form back into a record.
 * Reading parses the text, gathers the rows by key in one walk, then converts them one after
 * another straight into the record. Rows may therefore stand in any order, and rows with unknown
 * keys are passed over. The valid flag is cleared at the start and set at the very end, so it must
 * be checked before a record is used after a failed read.
 */
#include "save/vs_save.h"

#include <array>
#include <cstddef>

#include "save/save_writer.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

constexpr std::int64_t kVsSaveVersion = 1;
constexpr std::int64_t kVsButtonMax = 7;
constexpr int kVsButtonValuesWide = 3; // control, view change and beginner are any int32

// The parser's error text is thrown away: callers here learn just whether the read worked.
bool vs_read_number(SexpRef node, std::int64_t& out)
{
    std::string ignored;
    return bsexp::sexp_read_number(ignored, node, out);
}

// The rows of a kept machine by key, each the first of its key: found in one walk of the
// form, as the machine choice reads every kept machine whole each time it opens.
enum VsKey : std::size_t {
    kVsVersion,
    kVsWritten,
    kVsMech,
    kVsChipName,
    kVsPilot,
    kVsBody,
    kVsLeg,
    kVsChip,
    kVsColor,
    kVsSticker,
    kVsOption,
    kVsWeapons,
    kVsButtons,
    // Must stay last, as its value is the number of keys and sizes both the name table and the row
    // array.
    kVsKeys
};
// The names must stand in the order of VsKey, because the position of a match here is the index of
// the row it fills.
constexpr std::string_view kVsKeyNames[kVsKeys] = {"version", "written", "mech",   "chip-name", "pilot",
                                                   "body",    "leg",     "chip",   "color",     "sticker",
                                                   "option",  "weapons", "buttons"};
using VsRows = std::array<SexpRef, kVsKeys>;

VsRows vs_rows(SexpRef form)
{
    // A key that is never met leaves its empty reference in place, and the readers detect that
    // with sexp_node_valid.
    VsRows rows{};
    // Starts at the second child to step over the form's own head word.
    for (SexpRef child = bsexp::sexp_second_child(form); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (!bsexp::sexp_is_list(child))
            continue;
        const SexpRef head = bsexp::sexp_first_child(child);
        // A list that is empty or begins with another list has no key, and is skipped without
        // failing the read.
        if (bsexp::sexp_node_kind(head) != bsexp::kSexpAtom || !bsexp::sexp_node_valid(head))
            continue;
        const std::string_view key = bsexp::sexp_node_text(head);
        for (std::size_t k = 0; k < kVsKeys; ++k) {
            if (key == kVsKeyNames[k]) {
                // Keeps the first row of a key. A second body row is ignored, neither replacing
                // the first nor causing a failure.
                if (!bsexp::sexp_node_valid(rows[k]))
                    rows[k] = child;
                break;
            }
        }
    }
    return rows;
}

// The first value after the key as a number.
bool vs_read_keyed(SexpRef row, std::int64_t& out)
{
    return bsexp::sexp_node_valid(row) && vs_read_number(bsexp::sexp_nth_value(row, 0), out);
}

// The low 16 bits of the first value after the key.
bool vs_read_keyed16(SexpRef row, std::int16_t& out)
{
    std::int64_t value = 0;
    if (!vs_read_keyed(row, value))
        return false;
    // Larger numbers wrap instead of being refused: 65535 is stored as -1 and 70000 as 4464. Going
    // through unsigned types picks out the low bits of a negative number as well.
    out = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
    return true;
}

bool vs_read_codes(SexpRef row, std::size_t key, std::int16_t* codes, std::size_t count,
                   std::int16_t fallback, bool allow_fewer)
{
    std::string ignored;
    return bsexp::sexp_node_valid(row) &&
           bsexp::sexp_read_row_numbers(ignored, row, kVsKeyNames[key], codes, count, fallback, allow_fewer);
}

// A row and a tune from the first two elements of a list; further elements ignored.
bool vs_read_pair_of(SexpRef list, std::size_t first, VsSave::Part& part)
{
    // The argument first is the child index of the row number: 1 for body, leg and chip, whose
    // list starts with the key, and 0 for a weapon's bare pair. The row is stored before the tune
    // is read, so a bad tune leaves the new row beside the old tune. Both are cut to their field's
    // width; a tune of 300 becomes 44.
    std::int64_t row = 0;
    std::int64_t tune = 0;
    if (!vs_read_number(bsexp::sexp_nth_child(list, std::uint32_t(first)), row))
        return false;
    part.row = static_cast<std::int16_t>(row);
    if (!vs_read_number(bsexp::sexp_nth_child(list, std::uint32_t(first + 1)), tune))
        return false;
    part.tune = static_cast<std::int8_t>(tune);
    return true;
}

bool vs_read_buttons(SexpRef list, VsSave& save)
{
    // Buttons are the one optional row: without it the read goes on and the record keeps the
    // buttons it had.
    if (!bsexp::sexp_node_valid(list))
        return true;
    // The count includes the key word, so eleven values make twelve children.
    if (bsexp::sexp_child_count(list) != VsSave::kButtons + 1)
        return false;
    // The values are gathered here and copied once they have all passed, so a list refused halfway
    // leaves the record's buttons untouched.
    std::array<std::int32_t, VsSave::kButtons> values{};
    for (int i = 0; i < VsSave::kButtons; ++i) {
        std::int64_t value = 0;
        if (!vs_read_number(bsexp::sexp_nth_value(list, std::uint32_t(i)), value))
            return false;
        // Places 0 to 2 take any number, cut to 32 bits below. Places 3 to 10 are pad buttons and
        // must lie in 0..7.
        if (i >= kVsButtonValuesWide && (value < 0 || value > kVsButtonMax))
            return false;
        values[std::size_t(i)] = static_cast<std::int32_t>(value);
    }
    save.buttons = values;
    return true;
}

} // namespace

VsSave::VsSave()
{
    // These three arrays have no initialiser in the class, so without the fills their contents
    // would be indeterminate. Filling with -1 makes the names empty and gives equality defined
    // values to compare.
    mech.fill(-1);
    chip_name.fill(-1);
    pilot.fill(-1);
}

void vs_write_codes(std::string& out, std::string_view key, const std::int16_t* codes, int max_codes)
{
    out += " (";
    out += key;
    // The length test comes first, so a name with a code in each place and no -1 is not read past
    // its end.
    for (int i = 0; i < max_codes && codes[i] != -1; ++i) {
        out += ' ';
        save_append_int(out, codes[i]);
    }
    out += ')';
}

void vs_write_pair(std::string& out, std::string_view key, std::int64_t a, std::int64_t b)
{
    out += " (";
    out += key;
    out += ' ';
    save_append_int(out, a);
    out += ' ';
    save_append_int(out, b);
    out += ')';
}

std::string write_vs_save(const VsSave& save)
{
    // The version is spelled out in this literal and must agree with kVsSaveVersion, or the reader
    // refuses what is written here. The time follows as a bare number, not as the date text of the
    // story save.
    std::string out = "(vs-save (version 1) (written ";
    save_append_int(out, save.written);
    out += ")\n ";
    vs_write_codes(out, "mech", save.mech.data(), VsSave::kMechCodes);
    vs_write_codes(out, "chip-name", save.chip_name.data(), VsSave::kChipNameCodes);
    vs_write_codes(out, "pilot", save.pilot.data(), VsSave::kPilotCodes);
    out += "\n ";
    vs_write_pair(out, "body", save.body.row, save.body.tune);
    vs_write_pair(out, "leg", save.leg.row, save.leg.tune);
    vs_write_pair(out, "chip", save.chip.row, save.chip.tune);
    out += " (weapons";
    // All four pairs are written, empty ones too, because a weapon is known by its place and the
    // reader demands exactly four.
    for (const VsSave::Part& weapon : save.weapons) {
        out += " (";
        save_append_int(out, weapon.row);
        out += ' ';
        save_append_int(out, weapon.tune);
        out += ')';
    }
    out += ")\n (color ";
    save_append_int(out, save.colour);
    out += ") (sticker ";
    save_append_int(out, save.sticker);
    out += ") (option";
    for (const std::int16_t option : save.option) {
        out += ' ';
        save_append_int(out, option);
    }
    out += ")\n (buttons ";
    // A profile may hold any pad button (a story save carries them as they are); one the
    // reader refuses goes as the action's default, so the kept machine still reads back.
    const VsSave defaults;
    // The separator goes between values, as the opening text already ends in a space. A 9 in place
    // 3 is written as 5, the default there, and save_fit_value logs the change; the record itself
    // is not altered.
    for (std::size_t i = 0; i < save.buttons.size(); ++i) {
        if (i > 0)
            out += ' ';
        const std::int64_t value = save.buttons[i];
        const bool fits = i < std::size_t(kVsButtonValuesWide) || (value >= 0 && value <= kVsButtonMax);
        save_append_int(out, save_fit_value("vs-save", "buttons", value, fits ? value : defaults.buttons[i]));
    }
    out += "))\n";
    return out;
}

bool vs_read_text(std::string_view text, VsSave& save)
{
    // Cleared before anything can fail, so each early return below leaves the record marked as not
    // valid.
    save.valid = false;
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    // Exactly one top-level form is accepted: a second one after the machine refuses the whole
    // text.
    if (!doc.ok || bsexp::sexp_top_form_count(doc) != 1)
        return false;
    const SexpRef form = bsexp::sexp_top_form(doc, 0);
    if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "vs-save"))
        return false;
    const VsRows rows = vs_rows(form);
    std::int64_t version = 0;
    if (!vs_read_keyed(rows[kVsVersion], version) || version != kVsSaveVersion)
        return false;
    if (!vs_read_keyed(rows[kVsWritten], save.written))
        return false;
    // Names may hold fewer codes than there are places, since the writer stops at the first -1.
    // The -1 passed along is the fallback value.
    if (!vs_read_codes(rows[kVsMech], kVsMech, save.mech.data(), save.mech.size(), -1, true) ||
        !vs_read_codes(rows[kVsChipName], kVsChipName, save.chip_name.data(), save.chip_name.size(), -1,
                       true) ||
        !vs_read_codes(rows[kVsPilot], kVsPilot, save.pilot.data(), save.pilot.size(), -1, true))
        return false;
    if (!vs_read_pair_of(rows[kVsBody], 1, save.body) || !vs_read_pair_of(rows[kVsLeg], 1, save.leg) ||
        !vs_read_pair_of(rows[kVsChip], 1, save.chip))
        return false;
    if (!vs_read_keyed16(rows[kVsColor], save.colour) || !vs_read_keyed16(rows[kVsSticker], save.sticker))
        return false;
    // Here fewer values are not allowed, which matches the writer putting out all ten options.
    if (!vs_read_codes(rows[kVsOption], kVsOption, save.option.data(), save.option.size(), 0, false))
        return false;
    const SexpRef weapons = rows[kVsWeapons];
    if (bsexp::sexp_child_count(weapons) != VsSave::kWeapons + 1)
        return false;
    // Buttons are read before the weapon pairs, so a fault in a pair leaves the new buttons
    // already in the record.
    if (!vs_read_buttons(rows[kVsButtons], save))
        return false;
    for (int i = 0; i < VsSave::kWeapons; ++i) {
        // The value index does not count the key, so i is directly the weapon's place, starting
        // with arm A at 0.
        if (!vs_read_pair_of(bsexp::sexp_nth_value(weapons, std::uint32_t(i)), 0,
                             save.weapons[std::size_t(i)]))
            return false;
    }
    save.valid = true;
    return true;
}

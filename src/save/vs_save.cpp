#include "save/vs_save.h"

#include "save/save_writer.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

using bsexp::SexpRef;

namespace {

constexpr std::int64_t kVsSaveVersion = 1;
constexpr std::int64_t kVsButtonMax = 7;
constexpr int kVsButtonValuesWide = 3; // control, view change and beginner are any int32

bool vs_read_number(SexpRef node, std::int64_t& out)
{
    std::string ignored;
    return bsexp::sexp_read_number(ignored, node, out);
}

// The first value after the key as a number.
bool vs_read_keyed(SexpRef form, std::string_view key, std::int64_t& out)
{
    const SexpRef list = bsexp::sexp_find_list(form, key);
    return bsexp::sexp_node_valid(list) && vs_read_number(bsexp::sexp_nth_value(list, 0), out);
}

bool vs_read_codes(SexpRef form, std::string_view key, std::int16_t* codes, std::size_t count)
{
    std::string ignored;
    return bsexp::sexp_read_keyed_numbers(ignored, form, key, codes, count, -1, true);
}

// A row and a tune from the first two elements of a list; further elements ignored.
bool vs_read_pair_of(SexpRef list, std::size_t first, VsSave::Part& part)
{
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

bool vs_read_pair(SexpRef form, std::string_view key, VsSave::Part& part)
{
    return vs_read_pair_of(bsexp::sexp_find_list(form, key), 1, part);
}

bool vs_read_buttons(SexpRef form, VsSave& save)
{
    const SexpRef list = bsexp::sexp_find_list(form, "buttons");
    if (!bsexp::sexp_node_valid(list))
        return true;
    if (bsexp::sexp_child_count(list) != VsSave::kButtons + 1)
        return false;
    std::array<std::int32_t, VsSave::kButtons> values{};
    for (int i = 0; i < VsSave::kButtons; ++i) {
        std::int64_t value = 0;
        if (!vs_read_number(bsexp::sexp_nth_value(list, std::uint32_t(i)), value))
            return false;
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
    mech.fill(-1);
    chip_name.fill(-1);
    pilot.fill(-1);
}

void vs_write_codes(std::string& out, std::string_view key, const std::int16_t* codes, int max_codes)
{
    out += " (";
    out += key;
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
    save_append_int(out, save.buttons[0]);
    for (std::size_t i = 1; i < save.buttons.size(); ++i) {
        out += ' ';
        save_append_int(out, save.buttons[i]);
    }
    out += "))\n";
    return out;
}

bool vs_read_text(std::string_view text, VsSave& save)
{
    save.valid = false;
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    if (!doc.ok || bsexp::sexp_top_form_count(doc) != 1)
        return false;
    const SexpRef form = bsexp::sexp_top_form(doc, 0);
    if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "vs-save"))
        return false;
    std::int64_t version = 0;
    if (!vs_read_keyed(form, "version", version) || version != kVsSaveVersion)
        return false;
    if (!vs_read_keyed(form, "written", save.written))
        return false;
    if (!vs_read_codes(form, "mech", save.mech.data(), save.mech.size()) ||
        !vs_read_codes(form, "chip-name", save.chip_name.data(), save.chip_name.size()) ||
        !vs_read_codes(form, "pilot", save.pilot.data(), save.pilot.size()))
        return false;
    if (!vs_read_pair(form, "body", save.body) || !vs_read_pair(form, "leg", save.leg) ||
        !vs_read_pair(form, "chip", save.chip))
        return false;
    std::string ignored;
    if (!bsexp::sexp_read_keyed_number(ignored, form, "color", save.colour) ||
        !bsexp::sexp_read_keyed_number(ignored, form, "sticker", save.sticker))
        return false;
    if (!bsexp::sexp_read_keyed_numbers(ignored, form, "option", save.option.data(), save.option.size(), 0,
                                        false))
        return false;
    const SexpRef weapons = bsexp::sexp_find_list(form, "weapons");
    if (bsexp::sexp_child_count(weapons) != VsSave::kWeapons + 1)
        return false;
    if (!vs_read_buttons(form, save))
        return false;
    for (int i = 0; i < VsSave::kWeapons; ++i) {
        if (!vs_read_pair_of(bsexp::sexp_nth_value(weapons, std::uint32_t(i)), 0,
                             save.weapons[std::size_t(i)]))
            return false;
    }
    save.valid = true;
    return true;
}

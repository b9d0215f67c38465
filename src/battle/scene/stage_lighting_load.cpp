/*
 * Reads the stage lighting table from a pack entry into its eight selector rows and shared
 * defaults. Loading parses the entry into a document, then each top-level form is dispatched by
 * its head symbol, and a lighting form fills the row its selector names. Integers go through a
 * local parser that follows the C library's base-0 rules, so decimal, octal and hexadecimal text
 * all work. Lamp ranges are clamped once the lamps have been read, so code that walks them can
 * index the lamps directly.
 */
#include "battle/scene/stage_lighting_load.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/digit_value.h"
#include "packs/pack_sexp_entry.h"
#include "sexp/sexp_values.h"

namespace {

using bsexp::SexpRef;

constexpr char kTableName[] = "tables/stage_lighting.sexp";

// The magnitude and sign the C library's base-0 conversions read from text; overflow
// is reported rather than wrapped, as they do.
struct ParsedInteger {
    bool negative = false;
    bool overflow = false;
    std::uint64_t magnitude = 0;
};

ParsedInteger parse_integer(std::string_view text)
{
    ParsedInteger out;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '0') {
        base = 8;
        // The prefix counts only if a hexadecimal digit follows it. Otherwise "0x" is read as
        // octal: the 0 is taken and the x ends the number.
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            digit_value(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    for (; i < text.size(); ++i) {
        const int d = digit_value(text[i]);
        // The first character that is no digit in this base ends the number without an error:
        // "12ab" gives 12, and "089" gives 0 because 8 is not octal.
        if (d >= base)
            break;
        // Tested before multiplying, so the magnitude itself does not wrap. Once set, the overflow
        // flag stays set for the rest of the digits.
        if (out.magnitude >
            (std::numeric_limits<std::uint64_t>::max() - std::uint64_t(d)) / std::uint64_t(base))
            out.overflow = true;
        else
            out.magnitude = out.magnitude * std::uint64_t(base) + std::uint64_t(d);
    }
    return out;
}

std::uint32_t unsigned_at(SexpRef node)
{
    return lighting_unsigned_value(bsexp::sexp_node_text(node));
}

std::int32_t signed_at(SexpRef node)
{
    return lighting_signed_value(bsexp::sexp_node_text(node));
}

float float_by_key(SexpRef list, std::string_view key, float fallback)
{
    return bsexp::sexp_float_by_key(list, key).value_or(fallback);
}

std::int32_t int_by_key(SexpRef list, std::string_view key, std::int32_t fallback)
{
    return bsexp::sexp_int_by_key(list, key).value_or(fallback);
}

void read_lamps(SexpRef lamps, LightingRecord& r)
{
    r.lamp_count = int_by_key(lamps, "count", 0);
    for (LightingRecord::LampRange& range : r.lamp_ranges)
        range = {};
    int j = 0;
    const SexpRef ranges = bsexp::sexp_find_list(lamps, "ranges");
    for (auto it = bsexp::sexp_children_begin(ranges);
         bsexp::sexp_iter_not_equal(it, bsexp::sexp_iter_end(it)); bsexp::sexp_iter_next(it)) {
        const SexpRef pair = bsexp::sexp_iter_deref(it);
        // Skips the list's head symbol, and drops pairs beyond the number of zones so the fixed
        // array is not overrun.
        if (!bsexp::sexp_is_list(pair) || j >= LightingRecord::kZones)
            continue;
        // A pair has no head symbol, so its values start at child 0, unlike the named lists.
        r.lamp_ranges[j].first = signed_at(bsexp::sexp_nth_child(pair, 0));
        r.lamp_ranges[j].end = signed_at(bsexp::sexp_nth_child(pair, 1));
        ++j;
    }
    // Lamps are stored in the order they are written, and that order is what the range indexes
    // refer to.
    for (auto it = bsexp::sexp_children_begin(lamps);
         bsexp::sexp_iter_not_equal(it, bsexp::sexp_iter_end(it)); bsexp::sexp_iter_next(it)) {
        const SexpRef lamp = bsexp::sexp_iter_deref(it);
        if (!bsexp::sexp_is_list(lamp) || !bsexp::sexp_symbol_equals(bsexp::sexp_first_child(lamp), "lamp"))
            continue;
        StageLamp l;
        lighting_float3_read(bsexp::sexp_find_list(lamp, "position"), l.position);
        lighting_float3_read(bsexp::sexp_find_list(lamp, "direction"), l.direction);
        lighting_float3_read(bsexp::sexp_find_list(lamp, "colour"), l.colour);
        r.lamps.push_back(l);
    }
    // The zones' lamp walks read these ranges as indexes into the lamps: keep them
    // inside the lamps this form actually holds, whatever its count says.
    const std::int32_t held = static_cast<std::int32_t>(std::min<std::size_t>(r.lamps.size(), 0x7fffffff));
    for (LightingRecord::LampRange& range : r.lamp_ranges) {
        // First is clamped before it serves as the lower bound for end, so the bounds stay in
        // order. With 5 lamps, 3 to 9 becomes 3 to 5, and 4 to 2 becomes the empty 4 to 4.
        range.first = std::clamp(range.first, 0, held);
        range.end = std::clamp(range.end, range.first, held);
    }
}

// Keys that are absent or unreadable as numbers take the fallback given in each by-key call, so a
// short form still yields a usable row, for example with diffuse 1.0 and ambient 0.25.
void read_lighting(SexpRef form, LightingRecord& r)
{
    const SexpRef fog = bsexp::sexp_find_list(form, "fog");
    r.fog_kind = int_by_key(fog, "kind", 0);
    r.fog_colour = unsigned_at(bsexp::sexp_value_by_key(fog, "colour"));
    r.fog_density = float_by_key(fog, "density", 0.0f);
    r.fog_start = float_by_key(fog, "start", 0.0f);
    r.fog_end = float_by_key(fog, "end", 1.0f);

    const SexpRef light = bsexp::sexp_find_list(form, "light");
    lighting_float3_read(bsexp::sexp_find_list(light, "direction"), r.light_direction);
    r.light_colour = unsigned_at(bsexp::sexp_value_by_key(light, "colour"));
    r.diffuse = float_by_key(light, "diffuse", 1.0f);
    r.ambient = float_by_key(light, "ambient", 0.25f);

    const SexpRef tint = bsexp::sexp_find_list(form, "tint");
    for (std::uint32_t i = 0; i < 4; ++i)
        r.tint[i] = signed_at(bsexp::sexp_nth_value(tint, i));
    const SexpRef gamma = bsexp::sexp_find_list(form, "gamma");
    const SexpRef low = bsexp::sexp_find_list(gamma, "low");
    const SexpRef high = bsexp::sexp_find_list(gamma, "high");
    for (std::uint32_t i = 0; i < 3; ++i) {
        r.gamma_low[i] = signed_at(bsexp::sexp_nth_value(low, i));
        r.gamma_high[i] = signed_at(bsexp::sexp_nth_value(high, i));
    }
    r.shadow_colour = unsigned_at(bsexp::sexp_value_by_key(form, "shadow-colour"));
    r.dof_level = float_by_key(form, "dof-level", 80.0f);
    r.heat_wave = int_by_key(form, "heat-wave", 0) != 0;
    read_lamps(bsexp::sexp_find_list(form, "lamps"), r);
}

} // namespace

// Saturates only past 64 bits; below that the low 32 bits are kept. So "0x100000001" gives 1, and
// "-1" wraps to 0xFFFFFFFF.
std::uint32_t lighting_unsigned_value(std::string_view text)
{
    const ParsedInteger p = parse_integer(text);
    if (p.overflow)
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(p.negative ? 0 - p.magnitude : p.magnitude);
}

// Clamps to the signed 64-bit range first and then keeps the low 32 bits, so the result is not
// clamped to 32 bits. "0xFFFFFFFF" gives -1, a positive overflow also gives -1, and a negative
// overflow gives 0.
std::int32_t lighting_signed_value(std::string_view text)
{
    const ParsedInteger p = parse_integer(text);
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    std::uint64_t bits = 0;
    if (p.negative)
        bits = p.overflow || p.magnitude >= kLimit ? kLimit : 0 - p.magnitude;
    else
        bits = p.overflow || p.magnitude >= kLimit ? kLimit - 1 : p.magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

void lighting_float3_read(SexpRef list, float out[3])
{
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Child 0 is the list's head symbol, so the three numbers are children 1 to 3.
        std::string_view text = bsexp::sexp_node_text(bsexp::sexp_nth_child(list, i + 1));
        // std::from_chars does not accept a leading plus sign, so it is removed here.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        static_cast<void>(end);
        // Text that holds no number, or one out of range, becomes 0. Characters after a valid
        // number are ignored, so "1.5x" reads as 1.5.
        out[i] = ec == std::errc{} ? value : 0.0f;
    }
}

void stage_lighting_read(const bsexp::SexpDocument& doc, StageLighting& lighting)
{
    // Forms with an unknown head are passed over. If a shared default appears twice, the later
    // form wins.
    for (std::uint32_t f = 0; f < bsexp::sexp_top_form_count(doc); ++f) {
        const SexpRef form = bsexp::sexp_top_form(doc, f);
        const SexpRef head = bsexp::sexp_first_child(form);
        if (bsexp::sexp_symbol_equals(head, "point-light-default")) {
            lighting_float3_read(bsexp::sexp_find_list(form, "position"), lighting.point_light_position);
            lighting.point_light_colour = unsigned_at(bsexp::sexp_value_by_key(form, "colour"));
            lighting.point_light_range = float_by_key(form, "range", 0.01f);
        } else if (bsexp::sexp_symbol_equals(head, "point-height-scale")) {
            // A form without a readable number sets 0, whereas leaving the form out keeps the
            // value the table already has.
            lighting.point_height_scale =
                bsexp::sexp_atom_float(bsexp::sexp_nth_value(form, 0)).value_or(0.0f);
        } else if (bsexp::sexp_symbol_equals(head, "lamp-default")) {
            lighting_float3_read(bsexp::sexp_find_list(form, "position"), lighting.lamp_default_position);
        } else if (bsexp::sexp_symbol_equals(head, "lighting")) {
            const std::optional<std::int32_t> selector = bsexp::sexp_int_by_key(form, "selector");
            // The cast turns a negative selector into a huge number, so one comparison rejects
            // both ends of the range. Such a form is skipped and the rest are still read.
            if (!selector || static_cast<std::uint32_t>(*selector) >= StageLighting::kSelectors)
                continue;
            read_lighting(form, lighting.lighting[static_cast<std::size_t>(*selector)]);
        }
    }
}

bool stage_lighting_load(const PackFile& core, StageLighting& lighting, std::string& error)
{
    bsexp::SexpDocument doc;
    // The table is touched only after the entry has loaded, so on failure the caller's values stay
    // as they were.
    if (!pack_load_sexp_entry(core, kTableName, doc, error))
        return false;
    stage_lighting_read(doc, lighting);
    return true;
}

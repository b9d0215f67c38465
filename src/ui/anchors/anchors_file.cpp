#include "ui/anchors/anchors_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <SDL3/SDL_log.h>

#include "sexp/sexp_document.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_number_text.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_uint_value.h"

namespace {

using bsexp::SexpRef;

constexpr std::int64_t kAnchorIdRangeMax = 4096;

struct AnchorKindWord {
    std::string_view word;
    std::uint8_t kind;
};
constexpr AnchorKindWord kAnchorKindWords[] = {
    {"centre", kAnchorCentre}, {"left", kAnchorLeft},     {"right", kAnchorRight},
    {"free", kAnchorFree},     {"extend", kAnchorExtend}, {"blur", kAnchorBlur},
};

bool anchor_kind_of(std::string_view word, std::uint8_t& kind)
{
    for (const AnchorKindWord& k : kAnchorKindWords) {
        if (k.word == word) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

bool anchor_fill_mode_of(std::string_view word, std::uint8_t& mode)
{
    if (word == "mirror")
        mode = kFillMirror;
    else if (word == "tile")
        mode = kFillTile;
    else if (word == "clamp")
        mode = kFillClamp;
    else
        return false;
    return true;
}

// An integer from the start of text as strtol reads it in base 0 (sign, "0x" hexadecimal,
// a leading 0 octal, else decimal; saturating); the bytes used, 0 when no digit was read.
std::size_t anchor_leading_int(std::string_view text, std::int64_t& out)
{
    std::size_t used = 0;
    out = leading_int_auto_base(text, used);
    return used;
}

std::int32_t anchor_int32(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

std::int32_t anchor_int_of(SexpRef node)
{
    std::int64_t v = 0;
    anchor_leading_int(bsexp::sexp_node_text(node), v);
    return anchor_int32(v);
}

float anchor_float_of(SexpRef node)
{
    return leading_float(bsexp::sexp_node_text(node));
}

bool anchor_is_clause(SexpRef node, std::string_view head)
{
    return bsexp::sexp_is_list(node) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(node), head);
}

void anchor_no_read(const AnchorScreen& screen)
{
    SDL_Log("anchors: a rule in %s doesn't read", screen.name.c_str());
}

// The fill clauses rules and rows share; false for any other clause.
struct AnchorFillFields {
    float& split;
    float& soft;
    float& dim;
    float& feather;
    std::array<float, 4>& pattern;
    std::array<float, 2>& lines;
};

bool anchor_read_fill_clause(SexpRef clause, const AnchorFillFields& f)
{
    if (anchor_is_clause(clause, "split")) {
        f.split = anchor_float_of(bsexp::sexp_nth_child(clause, 1));
    } else if (anchor_is_clause(clause, "soft")) {
        f.soft = anchor_float_of(bsexp::sexp_nth_child(clause, 1));
        const SexpRef dim = bsexp::sexp_nth_child(clause, 2);
        f.dim = bsexp::sexp_node_valid(dim) ? anchor_float_of(dim) : 1.0f;
    } else if (anchor_is_clause(clause, "feather")) {
        f.feather = anchor_float_of(bsexp::sexp_nth_child(clause, 1));
    } else if (anchor_is_clause(clause, "fill")) {
        for (std::uint32_t i = 0; i < 4; ++i)
            f.pattern[i] = anchor_float_of(bsexp::sexp_nth_child(clause, i + 1));
    } else if (anchor_is_clause(clause, "lines")) {
        for (std::uint32_t i = 0; i < 2; ++i)
            f.lines[i] = anchor_float_of(bsexp::sexp_nth_child(clause, i + 1));
    } else {
        return false;
    }
    return true;
}

FillRow anchor_read_row(SexpRef clause, const AnchorRule& rule)
{
    FillRow row;
    row.v_from = anchor_float_of(bsexp::sexp_nth_child(clause, 1));
    row.v_to = anchor_float_of(bsexp::sexp_nth_child(clause, 2));
    // What the rule has read so far; later rule clauses do not reach the row.
    row.fill_mode = rule.fill_mode;
    row.fill_value = rule.fill_value;
    row.feather = rule.feather;
    row.pattern = rule.pattern;
    row.lines = rule.lines;
    std::uint32_t position = 3;
    anchor_read_fill_mode(clause, position, row.fill_mode, row.fill_value);
    const AnchorFillFields fields{row.split, row.soft, row.dim, row.feather, row.pattern, row.lines};
    for (SexpRef c = bsexp::sexp_nth_child(clause, position); bsexp::sexp_node_valid(c);
         c = bsexp::sexp_next_sibling(c)) {
        if (anchor_read_fill_clause(c, fields))
            continue;
        if (anchor_is_clause(c, "side")) {
            const SexpRef word = bsexp::sexp_nth_child(c, 1);
            row.side = bsexp::sexp_symbol_equals(word, "right") ? 1 : 0;
        }
    }
    return row;
}

// The matching part of a rule clause up to its kind word; false when the kind doesn't read.
bool anchor_read_rule(SexpRef clause, AnchorRule& rule)
{
    const std::uint32_t count = bsexp::sexp_child_count(clause);
    if (anchor_is_clause(clause, "sprite")) {
        std::uint32_t i = 1;
        for (; i < count; ++i) {
            const SexpRef e = bsexp::sexp_nth_child(clause, i);
            if (anchor_is_clause(e, "in")) {
                anchor_read_area(e, rule);
                continue;
            }
            std::uint8_t kind = 0;
            if (anchor_kind_of(bsexp::sexp_node_text(e), kind))
                break;
            anchor_read_id_range(bsexp::sexp_node_text(e), rule.ids);
        }
        if (i >= count)
            return false;
        return anchor_read_kind(clause, i, rule);
    }
    const bool sized = anchor_is_clause(clause, "size");
    if (sized || anchor_is_clause(clause, "slots")) {
        if (sized) {
            rule.size_w = anchor_float_of(bsexp::sexp_nth_child(clause, 1));
            rule.size_h = anchor_float_of(bsexp::sexp_nth_child(clause, 2));
        } else {
            rule.slot_lo = anchor_int_of(bsexp::sexp_nth_child(clause, 1));
            rule.slot_hi = anchor_int_of(bsexp::sexp_nth_child(clause, 2));
        }
        const SexpRef area = bsexp::sexp_nth_child(clause, 3);
        if (anchor_is_clause(area, "in")) {
            anchor_read_area(area, rule);
            return anchor_read_kind(clause, 4, rule);
        }
        return anchor_read_kind(clause, 3, rule);
    }
    // region and ticker-end
    rule.has_area = true;
    rule.area_x0 = anchor_float_of(bsexp::sexp_nth_child(clause, 1));
    rule.area_y0 = anchor_float_of(bsexp::sexp_nth_child(clause, 2));
    rule.area_x1 = anchor_float_of(bsexp::sexp_nth_child(clause, 3));
    rule.area_y1 = anchor_float_of(bsexp::sexp_nth_child(clause, 4));
    rule.ticker_end = anchor_is_clause(clause, "ticker-end");
    return anchor_read_kind(clause, 5, rule);
}

} // namespace

bool anchors_read_file(std::vector<AnchorScreen>& anchors, const std::string& path, std::string& message)
{
    bsexp::SexpDocument doc;
    if (!bsexp::read_sexp_file(path, doc, message))
        return false;
    if (!doc.ok) {
        message = "can't parse " + path;
        return false;
    }
    AnchorGroups groups;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form))
            continue;
        AnchorScreen screen;
        screen.name = std::string(bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 1)));
        ui_read_anchor_rules(form, groups, screen);
        const SexpRef head = bsexp::sexp_first_child(form);
        if (bsexp::sexp_symbol_equals(head, "group"))
            groups[screen.name] = screen.rules;
        else if (bsexp::sexp_symbol_equals(head, "screen"))
            anchors.push_back(std::move(screen));
    }
    return true;
}

void ui_read_anchor_rules(SexpRef form, AnchorGroups& groups, AnchorScreen& screen)
{
    for (SexpRef item = bsexp::sexp_nth_child(form, 2); bsexp::sexp_node_valid(item);
         item = bsexp::sexp_next_sibling(item)) {
        if (!bsexp::sexp_is_list(item))
            continue;
        if (anchor_is_clause(item, "states")) {
            for (SexpRef n = bsexp::sexp_nth_child(item, 1); bsexp::sexp_node_valid(n);
                 n = bsexp::sexp_next_sibling(n))
                screen.states.push_back(anchor_int_of(n));
        } else if (anchor_is_clause(item, "shows")) {
            for (SexpRef n = bsexp::sexp_nth_child(item, 1); bsexp::sexp_node_valid(n);
                 n = bsexp::sexp_next_sibling(n))
                anchor_read_id_range(bsexp::sexp_node_text(n), screen.shows);
        } else if (anchor_is_clause(item, "backdrop")) {
            screen.backdrop = bsexp::sexp_uint_value(bsexp::sexp_nth_child(item, 1));
        } else if (anchor_is_clause(item, "use")) {
            const std::string_view name = bsexp::sexp_node_text(bsexp::sexp_nth_child(item, 1));
            const auto found = groups.find(name);
            if (found == groups.end()) {
                SDL_Log("anchors: no group %.*s", int(name.size()), name.data());
                continue;
            }
            screen.rules.insert(screen.rules.end(), found->second.begin(), found->second.end());
            if (name == "hud")
                screen.uses_hud = true;
        } else if (anchor_is_clause(item, "sprite") || anchor_is_clause(item, "size") ||
                   anchor_is_clause(item, "slots") || anchor_is_clause(item, "region") ||
                   anchor_is_clause(item, "ticker-end")) {
            AnchorRule rule;
            if (anchor_read_rule(item, rule)) {
                // Matching looks ids up by binary search.
                std::sort(rule.ids.begin(), rule.ids.end());
                screen.rules.push_back(std::move(rule));
            } else
                anchor_no_read(screen);
        } else {
            anchor_no_read(screen);
        }
    }
    std::sort(screen.shows.begin(), screen.shows.end());
}

bool anchor_read_kind(SexpRef form, std::uint32_t index, AnchorRule& rule)
{
    const SexpRef word = bsexp::sexp_nth_child(form, index);
    if (!bsexp::sexp_node_valid(word) || !anchor_kind_of(bsexp::sexp_node_text(word), rule.kind))
        return false;
    return ui_read_fills(form, index, rule);
}

bool ui_read_fills(SexpRef form, std::uint32_t index, AnchorRule& rule)
{
    if (rule.kind == kAnchorBlur) {
        const SexpRef radius = bsexp::sexp_nth_child(form, index + 1);
        if (bsexp::sexp_node_valid(radius))
            rule.blur_radius = anchor_float_of(radius);
        const SexpRef dim = bsexp::sexp_nth_child(form, index + 2);
        if (bsexp::sexp_node_valid(dim))
            rule.blur_dim = anchor_float_of(dim);
        return true;
    }
    if (rule.kind != kAnchorExtend)
        return true;
    std::uint32_t position = index + 1;
    anchor_read_fill_mode(form, position, rule.fill_mode, rule.fill_value);
    const AnchorFillFields fields{rule.split, rule.soft, rule.dim, rule.feather, rule.pattern, rule.lines};
    for (SexpRef c = bsexp::sexp_nth_child(form, position); bsexp::sexp_node_valid(c);
         c = bsexp::sexp_next_sibling(c)) {
        if (anchor_read_fill_clause(c, fields))
            continue;
        if (anchor_is_clause(c, "inset"))
            rule.inset = anchor_float_of(bsexp::sexp_nth_child(c, 1));
        else if (anchor_is_clause(c, "rows"))
            rule.rows.push_back(anchor_read_row(c, rule));
    }
    return true;
}

void anchor_read_fill_mode(SexpRef form, std::uint32_t& position, std::uint8_t& mode, float& value)
{
    const SexpRef word = bsexp::sexp_nth_child(form, position);
    if (!bsexp::sexp_node_valid(word))
        return;
    if (!bsexp::sexp_is_list(word) && anchor_fill_mode_of(bsexp::sexp_node_text(word), mode))
        ++position;
    const SexpRef number = bsexp::sexp_nth_child(form, position);
    if (bsexp::sexp_node_valid(number) && !bsexp::sexp_is_list(number)) {
        value = anchor_float_of(number);
        ++position;
    }
}

void anchor_read_area(SexpRef area, AnchorRule& rule)
{
    rule.has_area = true;
    rule.area_x0 = anchor_float_of(bsexp::sexp_nth_child(area, 1));
    rule.area_y0 = anchor_float_of(bsexp::sexp_nth_child(area, 2));
    rule.area_x1 = anchor_float_of(bsexp::sexp_nth_child(area, 3));
    rule.area_y1 = anchor_float_of(bsexp::sexp_nth_child(area, 4));
}

void anchor_read_id_range(std::string_view text, std::vector<std::int32_t>& ids)
{
    std::int64_t a = 0;
    const std::size_t used = anchor_leading_int(text, a);
    std::int64_t b = a;
    if (used < text.size() && text[used] == '-')
        anchor_leading_int(text.substr(used + 1), b);
    // Clamped first so A + 4095 can't pass the int32 range.
    a = anchor_int32(a);
    b = anchor_int32(b);
    if (b < a)
        return;
    const std::int64_t last = std::min(b, a + kAnchorIdRangeMax - 1);
    for (std::int64_t v = a; v <= last && v <= std::numeric_limits<std::int32_t>::max(); ++v)
        ids.push_back(std::int32_t(v));
}

/*
 * Fills a BarkTable from the core pack's tables/barks.sexp. barks_table_load picks the array by a
 * top-level form's head symbol and passes both to bark_fill with a reader for the number type;
 * bark_fill then walks the form's children in order. Unreadable numbers and absent children become
 * 0 rather than errors, so loading fails just when the pack entry itself can't be loaded.
 */
#include "battle/hud/barks_table_load.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "battle/hud/bark_table.h"
#include "packs/pack_sexp_entry.h"
#include "sexp/sexp.h"

namespace hud {

namespace {

using bsexp::SexpRef;

// strtol/strtoul in base 0 (0x hexadecimal, a leading 0 octal, else decimal); text that
// is no number gives 0.
std::int32_t bark_signed_value(SexpRef node)
{
    const std::string text(bsexp::sexp_node_text(node));
    return std::int32_t(std::strtol(text.c_str(), nullptr, 0));
}

std::int32_t bark_unsigned_value(SexpRef node)
{
    // Reading as unsigned keeps values with the top bit set: 0x80000001 ends as -2147483647, where
    // strtol with a 32-bit long would stop at 0x7FFFFFFF.
    const std::string text(bsexp::sexp_node_text(node));
    return std::int32_t(std::uint32_t(std::strtoul(text.c_str(), nullptr, 0)));
}

// A decimal number, read the same in every locale.
float bark_float_value(SexpRef node)
{
    std::string_view text = bsexp::sexp_node_text(node);
    // std::from_chars accepts a minus sign but no plus, so without this "+0.5" would read as 0.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    return read.ec == std::errc{} ? value : 0.0f;
}

// Children 1 to N of the form fill every entry; a child that is absent gives 0.
template <typename T, std::size_t N, typename Read>
void bark_fill(std::array<T, N>& out, SexpRef form, Read read)
{
    SexpRef child = bsexp::sexp_nth_value(form, 0);
    for (std::size_t k = 0; k < N; ++k) {
        // A nested list keeps its place in the count and gives 0; children past N are ignored.
        if (bsexp::sexp_node_valid(child) && !bsexp::sexp_is_list(child)) {
            out[k] = read(child);
        } else {
            out[k] = T{};
        }
        if (bsexp::sexp_node_valid(child))
            child = bsexp::sexp_next_sibling(child);
    }
}

} // namespace

bool barks_table_load(BarkTable& table, const PackFile& core, std::string& error)
{
    table = BarkTable{};
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(core, "tables/barks.sexp", doc, error)) {
        error += " (run gs_extract --only scenes)";
        return false;
    }
    // A missing form leaves its array at the zeros of the reset above, an unknown head is skipped,
    // and a repeated head refills the whole array, so the last one wins.
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const SexpRef form = bsexp::sexp_top_form(doc, i);
        if (!bsexp::sexp_is_list(form))
            continue;
        const SexpRef head = bsexp::sexp_first_child(form);
        if (bsexp::sexp_symbol_equals(head, "speaker-rule"))
            bark_fill(table.speaker_rules, form, bark_signed_value);
        else if (bsexp::sexp_symbol_equals(head, "chance-human"))
            bark_fill(table.chance_human, form, bark_float_value);
        else if (bsexp::sexp_symbol_equals(head, "chance-fixed-opponent"))
            bark_fill(table.chance_fixed_opponent, form, bark_float_value);
        else if (bsexp::sexp_symbol_equals(head, "chance-ai"))
            bark_fill(table.chance_ai, form, bark_float_value);
        else if (bsexp::sexp_symbol_equals(head, "ranker-defeat-scripts"))
            bark_fill(table.ranker_defeat_scripts, form, bark_unsigned_value);
    }
    table.loaded = true;
    return true;
}

} // namespace hud

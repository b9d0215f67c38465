/*
 * Finds rows in a parsed sound table and reads single values from them. A missing or malformed
 * value gives the caller's fallback or an empty string, never an error, so a bad key doesn't stop
 * a table from loading.
 */
#include "audio/audio_file_values.h"

#include <cstdlib>

#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"

namespace {

// Recurses through lists and ends at anything else. A matching list goes to row and isn't entered,
// so a row nested in another of the same head isn't reported.
void walk(bsexp::SexpRef node, std::string_view head, const std::function<void(bsexp::SexpRef)>& row)
{
    if (!bsexp::sexp_is_list(node))
        return;
    if (bsexp::sexp_symbol_equals(bsexp::sexp_first_child(node), head)) {
        row(node);
        return;
    }
    for (bsexp::SexpRef c = bsexp::sexp_first_child(node); bsexp::sexp_node_valid(c);
         c = bsexp::sexp_next_sibling(c))
        walk(c, head, row);
}

} // namespace

bsexp::TextFileRead audio_read_file(const std::string& path, std::string& text, std::string& error)
{
    return bsexp::read_text_file(path, kAudioTableBytesMax, text, error);
}

void audio_walk_rows(const bsexp::SexpDocument& doc, std::string_view head,
                     const std::function<void(bsexp::SexpRef)>& row)
{
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i)
        walk(bsexp::sexp_top_form(doc, i), head, row);
}

std::int32_t audio_row_int(bsexp::SexpRef row, std::string_view key, std::int32_t fallback)
{
    const bsexp::SexpRef value = bsexp::sexp_value_by_key(row, key, 0);
    if (!bsexp::sexp_node_valid(value) || bsexp::sexp_is_list(value))
        return fallback;
    const std::string text(bsexp::sexp_node_text(value));
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 0);
    // The number must use up the whole text: "12x" gives the fallback, while "0x10" gives 16 and
    // "010" is octal 8.
    if (end != text.c_str() + text.size())
        return fallback;
    // Keeps the low 32 bits, so 4294967295 becomes -1.
    return std::int32_t(std::uint32_t(static_cast<unsigned long long>(n)));
}

std::string audio_row_string(bsexp::SexpRef row, std::string_view key)
{
    const bsexp::SexpRef value = bsexp::sexp_value_by_key(row, key, 0);
    if (!bsexp::sexp_node_valid(value) || bsexp::sexp_is_list(value))
        return {};
    return std::string(bsexp::sexp_node_text(value));
}

float audio_row_float(bsexp::SexpRef row, std::string_view key, float fallback)
{
    const bsexp::SexpRef value = bsexp::sexp_value_by_key(row, key, 0);
    // A quoted number isn't an atom and gives the fallback, unlike in audio_row_int.
    if (!bsexp::sexp_node_valid(value) || bsexp::sexp_node_kind(value) != bsexp::kSexpAtom)
        return fallback;
    return bsexp::sexp_atom_float(value).value_or(fallback);
}

#include "tables/table_row_reader.h"

#include <algorithm>

#include "packs/pack_sexp_entry.h"
#include "sexp/sexp_number_text.h"

bool for_each_table_row(const PackFile& pack, std::string_view file, std::string_view word,
                        std::string& error, const std::function<void(bsexp::SexpRef)>& visit)
{
    bsexp::SexpDocument doc;
    if (!pack_load_sexp_entry(pack, "tables/" + std::string(file), doc, error)) {
        return false;
    }
    for_each_table_row(doc, word, visit);
    return true;
}

int64_t table_text_int(std::string_view text)
{
    // The C library's white space, skipped inline: numbers seldom start with any.
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r'))) {
        ++start;
    }
    if (start == text.size()) {
        return 0;
    }
    return leading_int_auto_base(text.substr(start));
}

int64_t table_node_int(bsexp::SexpRef node)
{
    return table_text_int(bsexp::sexp_node_text(node));
}

int64_t table_int(bsexp::SexpRef row, std::string_view key, uint32_t k)
{
    return table_node_int(bsexp::sexp_value_by_key(row, key, k));
}

namespace {

float node_float(bsexp::SexpRef value)
{
    return leading_float(bsexp::sexp_node_text(value));
}

std::string node_string(bsexp::SexpRef value)
{
    if (bsexp::sexp_symbol_equals(value, "nil")) {
        return {};
    }
    return std::string(bsexp::sexp_node_text(value));
}

} // namespace

float table_float(bsexp::SexpRef row, std::string_view key, uint32_t k)
{
    return node_float(bsexp::sexp_value_by_key(row, key, k));
}

std::string table_string(bsexp::SexpRef row, std::string_view key)
{
    return node_string(bsexp::sexp_value_by_key(row, key, 0));
}

namespace {

// The key's bytes against a bare head atom's text (empty for any other head), the length
// and first byte tested first.
inline bool key_matches(std::string_view key, std::string_view name)
{
    if (key.size() != name.size() || key.empty() || key[0] != name[0])
        return false;
    // Keys are a few bytes: a loop here costs less than the library call.
    for (size_t i = 1; i < key.size(); ++i) {
        if (key[i] != name[i])
            return false;
    }
    return true;
}

// The text of a key list's head when it is a bare atom; empty otherwise.
inline std::string_view head_atom_text(bsexp::SexpRef head)
{
    return bsexp::sexp_node_kind(head) == bsexp::kSexpAtom ? bsexp::sexp_node_text(head) : std::string_view{};
}

} // namespace

void table_row_lists(bsexp::SexpRef row, std::span<const std::string_view> keys,
                     std::span<bsexp::SexpRef> lists)
{
    std::fill(lists.begin(), lists.end(), bsexp::SexpRef{});
    const size_t count = keys.size();
    size_t missing = count;
    // Files keep a reader's keys in its order, so the key after the last one found is
    // tried first.
    size_t next = 0;
    for (bsexp::SexpRef child = bsexp::sexp_second_child(row); missing > 0 && bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (!bsexp::sexp_is_list(child)) {
            continue;
        }
        const std::string_view name = head_atom_text(bsexp::sexp_first_child(child));
        if (name.empty()) {
            continue;
        }
        for (size_t tried = 0, i = next; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1) {
            if (!bsexp::sexp_node_valid(lists[i]) && key_matches(keys[i], name)) {
                lists[i] = child;
                --missing;
                next = i + 1 == count ? 0 : i + 1;
                break;
            }
        }
    }
}

bsexp::SexpRef table_row_list(bsexp::SexpRef row, std::string_view key)
{
    for (bsexp::SexpRef child = bsexp::sexp_second_child(row); bsexp::sexp_node_valid(child);
         child = bsexp::sexp_next_sibling(child)) {
        if (bsexp::sexp_is_list(child) && key_matches(key, head_atom_text(bsexp::sexp_first_child(child)))) {
            return child;
        }
    }
    return {};
}

float table_list_float(bsexp::SexpRef list, uint32_t k)
{
    return node_float(bsexp::sexp_nth_value(list, k));
}

std::string table_list_string(bsexp::SexpRef list)
{
    return node_string(bsexp::sexp_nth_value(list, 0));
}

/*
 * Looks texts up by key in a map that is filled from the strings file on first use. An empty map
 * is the only sign that it needs filling, so a failed read is repeated at the next lookup and a
 * reset only has to clear it.
 */
#include "frontend/text_strings.h"

#include <cstdint>
#include <map>

#include "frontend/message_texts.h"
#include "sexp/sexp.h"
#include "ui/layouts/ui_files.h"

namespace {

// Lives for the run; only the front end's thread reads it.
std::map<std::string, std::string, std::less<>>& text_strings()
{
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

void fill_text_strings(Ui& ui, std::map<std::string, std::string, std::less<>>& table)
{
    bsexp::SexpDocument doc;
    std::string error;
    // The reader prints its own failure.
    if (!ui_read_file(ui, kTextStringsFile, doc, error))
        return;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(doc); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(doc, i);
        // The key is child 1 and the text child 2, so a form needs at least three children;
        // shorter ones are passed over.
        if (!bsexp::sexp_is_list(form) || bsexp::sexp_child_count(form) <= 2)
            continue;
        table[std::string(bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 1)))] =
            std::string(bsexp::sexp_node_text(bsexp::sexp_nth_child(form, 2)));
    }
}

} // namespace

std::string text_string_by_key(Ui& ui, std::string_view key)
{
    auto& table = text_strings();
    if (table.empty())
        fill_text_strings(ui, table);
    // The map's std::less<> lets find compare the string_view directly, without building a
    // std::string.
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

void text_strings_reset()
{
    text_strings().clear();
}

/*
 * Writes a settings store as lines of the form (key "name" value) and reads such lines back,
 * leaving the value itself to the two value converters.
 */
#include "brindle/settings/settings_entries_sexp.h"

#include <optional>

#include "brindle/settings/setting_value_sexp.h"
#include "brindle/settings/setting_value_text.h"
#include "sexp/sexp_quote.h"
#include "sexp/sexp_tree.h"

using namespace bsexp;

void append_settings_entry_lines(std::string& out, const SettingsStore& store, std::string_view indent)
{
    for (const std::string& key : store.sorted_keys()) {
        out += indent;
        out += "(key ";
        sexp_append_quoted(out, key);
        out += ' ';
        // The key comes from this same store, so find has a value to give.
        append_setting_value_text(out, *store.find(key));
        out += ")\n";
    }
}

// Adds to what the store already holds, without clearing it. Anything but a list changes nothing,
// and one malformed entry does not stop the rest.
void read_settings_entries(SexpRef values, SettingsStore& store)
{
    if (!sexp_is_list(values))
        return;
    for (SexpRef item = sexp_second_child(values); sexp_node_valid(item); item = sexp_next_sibling(item)) {
        // Three children are the word key, the name and the value; further ones are ignored.
        if (!sexp_is_list(item) || sexp_child_count(item) < 3 ||
            !sexp_symbol_equals(sexp_first_child(item), "key"))
            continue;
        const SexpRef key = sexp_nth_child(item, 1);
        if (!sexp_is_string(key))
            continue;
        if (std::optional<SettingValue> value = sexp_setting_value(sexp_nth_child(item, 2)))
            store.set(sexp_node_text(key), std::move(*value));
    }
}

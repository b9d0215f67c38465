/*
 * Finds a text entry by name in an open pack and parses it straight from the mapped bytes.
 */
#include "packs/pack_sexp_entry.h"

#include <new>
#include <utility>

#include "packs/pack_file.h"

bool pack_load_sexp_entry(const PackFile& pack, std::string_view name, bsexp::SexpDocument& out,
                          std::string& error)
{
    const PackEntryRecord* entry = pack_file_find_by_name(pack, pack_kind_sexp, name);
    if (entry == nullptr) {
        error = "pack " + pack.name + " has no " + std::string(name);
        return false;
    }
    const auto* data = reinterpret_cast<const char*>(pack_file_entry_data(pack, *entry));
    try {
        // The entry's size bounds the text, as its data needn't end in a NUL.
        out = bsexp::sexp_parse_text(std::string_view(data, entry->data_size));
    } catch (const std::bad_alloc&) {
        // A text entry too large for the memory at hand fails like a broken one.
        out = bsexp::SexpDocument{};
        error = "pack " + pack.name + ": no memory for " + std::string(name);
        return false;
    }
    // A failed parse still leaves its document in out, with ok false; a missing entry leaves out
    // untouched.
    if (out.ok) {
        return true;
    }
    error = "can't parse " + std::string(name);
    return false;
}

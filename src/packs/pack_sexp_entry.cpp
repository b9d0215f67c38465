#include "packs/pack_sexp_entry.h"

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
    out = bsexp::sexp_parse_text(std::string_view(data, entry->data_size));
    if (out.ok) {
        return true;
    }
    error = "can't parse " + std::string(name);
    return false;
}

#include "packs/entry_loader.h"

std::string pack_entry_missing_error(const PackFile& pack, std::string_view word, std::int32_t id)
{
    std::string error = "pack " + pack.name + " has no " + std::string(word);
    if (id >= 0) {
        error += ' ';
        error += std::to_string(id);
    }
    return error;
}

std::string pack_entry_short_error(const PackFile& pack, std::string_view word)
{
    return "pack " + pack.name + ": short " + std::string(word);
}

std::string pack_entry_no_memory_error(const PackFile& pack, std::string_view word)
{
    return "pack " + pack.name + ": no memory for " + std::string(word);
}

std::string pack_entry_broken_error(const PackFile& pack, std::string_view word, std::int32_t id,
                                    std::string_view what)
{
    std::string error = "pack " + pack.name + ": broken " + std::string(word);
    if (id >= 0) {
        error += ' ';
        error += std::to_string(id);
    }
    return error + ": " + std::string(what);
}

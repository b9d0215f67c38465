/*
 * Builds the messages that decode_pack_entry reports when a load fails; they begin with the pack's
 * name, and those that take an id leave it out when it is negative.
 */
#include "packs/entry_loader.h"

std::string pack_entry_missing_error(const PackFile& pack, std::string_view word, std::int32_t id)
{
    // The word is made a std::string first because + does not join a string and a string_view.
    std::string error = "pack " + pack.name + " has no " + std::string(word);
    // For pack stage1, word model set and id 12 the text ends in model set 12. Id 0 is printed, -1
    // is not.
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

std::string pack_entry_broken_error(const PackFile& pack, const PackEntryRecord& entry, std::string_view word,
                                    std::int32_t id, std::string_view what)
{
    // Cooked records carry their source's name (the file a user can extract again).
    const std::string_view source = pack_file_name_at(pack, entry.name_offset);
    // An entry without a source name gets the shorter message, so no empty source is shown.
    if (source.empty()) {
        return pack_entry_broken_error(pack, word, id, what);
    }
    std::string error = "pack " + pack.name + ": broken " + std::string(word);
    if (id >= 0) {
        error += ' ';
        error += std::to_string(id);
    }
    return error + " from " + std::string(source) + ": " + std::string(what);
}

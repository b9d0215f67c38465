#pragma once

// Shared steps of the binary entry loaders: find, reset, decode, check, report.

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "packs/pack_file.h"

// "pack <name> has no <word>[ <id>]"
std::string pack_entry_missing_error(const PackFile& pack, std::string_view word, std::int32_t id);
// "pack <name>: short <word>"
std::string pack_entry_short_error(const PackFile& pack, std::string_view word);
// "pack <name>: no memory for <word>"
std::string pack_entry_no_memory_error(const PackFile& pack, std::string_view word);
// "pack <name>: broken <word>[ <id>]: <what>"
std::string pack_entry_broken_error(const PackFile& pack, std::string_view word, std::int32_t id,
                                    std::string_view what);
// The same error with the entry's source file, when the entry is named after one:
// "pack <name>: broken <word>[ <id>] from <source>: <what>"
std::string pack_entry_broken_error(const PackFile& pack, const PackEntryRecord& entry, std::string_view word,
                                    std::int32_t id, std::string_view what);

// Record types provide: reset(out); decode(reader, out); validate(out, what) -> bool.
// Counts are bounded by the payload, but a large entry can still outgrow the memory at hand:
// that is a failed load like any other, never an exception through the caller.
template <typename Record, typename Codec>
bool decode_pack_entry(const PackFile& pack, const PackEntryRecord* entry, std::string_view word,
                       std::int32_t id, Record& out, std::string& error)
{
    if (entry == nullptr) {
        error = pack_entry_missing_error(pack, word, id);
        return false;
    }
    try {
        Codec::reset(out);
        PackEntryReader reader = pack_entry_reader(pack, *entry);
        Codec::decode(reader, out);
        if (!reader.ok) {
            error = pack_entry_short_error(pack, word);
            return false;
        }
        std::string what;
        if (!Codec::validate(out, what)) {
            error = pack_entry_broken_error(pack, *entry, word, id, what);
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        Codec::reset(out);
        error = pack_entry_no_memory_error(pack, word);
        return false;
    }
}

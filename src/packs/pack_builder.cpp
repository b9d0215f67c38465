/*
 * Appends an entry to the pack in memory and fills it in; the returned reference lasts only until
 * the next append, which may move the entries.
 */
#include "packs/pack_builder.h"

#include <utility>

PackBuilderEntry& PackBuilder::add_entry(std::uint32_t kind, std::int32_t id, std::string_view name,
                                         std::vector<std::uint8_t>&& data)
{
    PackBuilderEntry& entry = entries.emplace_back();
    entry.record.kind = kind;
    entry.record.id = id;
    entry.record.kind_words[0] = 1;
    entry.name = std::string(name);
    entry.data = std::move(data);
    // Makes sure the caller's vector ends up empty, which a move assignment alone need not
    // promise.
    data.clear();
    return entry;
}

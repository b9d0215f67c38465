#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack_format.h"

// One entry waiting to be written. Name offset, data offset and size are set by the writer;
// the cook may overwrite the kind words of an entry it has just added.
struct PackBuilderEntry {
    PackEntryRecord record{};
    std::string name;
    std::vector<std::uint8_t> data;
};

// One pack assembled in memory before write_pack_file.
struct PackBuilder {
    std::vector<PackBuilderEntry> entries;
    std::vector<std::string> sources; // relative to the data folder; any order, duplicates allowed

    // Appends an entry with kind words 1, 0, 0, 0, 0; data is moved in and left empty.
    PackBuilderEntry& add_entry(std::uint32_t kind, std::int32_t id, std::string_view name,
                                std::vector<std::uint8_t>&& data);
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "packs/mapped_file.h"
#include "packs/pack_entry_reader.h"
#include "packs/pack_format.h"

// One cooked pack, mapped read-only. Either empty (header null) or open (every check of
// pack_file_open passed). Pointers from lookups live until the pack is unmapped.
struct PackFile {
    std::string name; // file name less its extension: "core" for core.pack
    std::string path; // the path it was opened from
    MappedFile mapping;
    const PackHeader* header = nullptr;
    const PackEntryRecord* entries = nullptr;
    const PackSourceRecord* sources = nullptr;
    const char* name_blob = nullptr;

    PackFile() = default;
    PackFile(PackFile&&) noexcept;
    PackFile& operator=(PackFile&&) noexcept;
    PackFile(const PackFile&) = delete;
    PackFile& operator=(const PackFile&) = delete;

    bool is_open() const { return header != nullptr; }
    std::uint32_t entry_count() const { return header ? header->entry_count : 0; }
    std::uint32_t source_count() const { return header ? header->source_count : 0; }
};

// Unmaps, then maps and checks the file. Errors: "no pack ", "can't map ",
// "stale or broken pack ", "broken entry in " followed by the path.
bool pack_file_open(const std::string& path, PackFile& pack, std::string& error);
void pack_file_unmap(PackFile& pack);
void pack_file_destroy(PackFile& pack);

// The NUL-terminated name at offset in the name blob; "" for an offset outside it.
const char* pack_file_name_at(const PackFile& pack, std::uint32_t offset);
const PackEntryRecord* pack_file_find_by_id(const PackFile& pack, std::uint32_t kind, std::int32_t id);
const PackEntryRecord* pack_file_find_by_name(const PackFile& pack, std::uint32_t kind,
                                              std::string_view name);
const std::uint8_t* pack_file_entry_data(const PackFile& pack, const PackEntryRecord& entry);
PackEntryReader pack_entry_reader(const PackFile& pack, const PackEntryRecord& entry);

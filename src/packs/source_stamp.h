#pragma once

#include <cstdint>
#include <string>

struct PackFile;

// Size, last-write time (filesystem clock ticks, nanoseconds) and content hash of one file.
struct SourceStamp {
    std::uint64_t size = 0;
    std::int64_t modification_time = 0;
    std::uint64_t content_hash = 0; // 0 when stamped without hashing
};

// true when the file could be measured (and with with_hash, read whole).
bool source_file_stamp(const std::string& path, SourceStamp& stamp, bool with_hash);

// true when every source recorded in the pack still matches its file in the data folder.
// Touched but unchanged files get their new time written back into the pack file.
bool pack_file_check_sources(const PackFile& pack, const std::string& data_folder);

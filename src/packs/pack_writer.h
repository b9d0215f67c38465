#pragma once

#include <cstdint>
#include <string>

#include "packs/pack_builder.h"

// Lays the pack out, stamps its sources and writes it to path + ".tmp", renamed into place
// when complete. On failure a file already at path is left untouched. Errors:
// "can't read " + source path, "can't write " + temporary path, "can't write " + path.
bool write_pack_file(const PackBuilder& builder, const std::string& path, const std::string& data_folder,
                     std::uint64_t plan_hash, std::uint64_t& file_size, std::string& error);

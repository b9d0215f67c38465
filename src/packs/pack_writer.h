#pragma once

#include <cstdint>
#include <string>

#include "packs/pack_builder.h"

// Lays the pack out, stamps its sources and writes it whole through write_file_whole_unsynced
// (a temporary of its own renamed into place), so two writers of one path each leave one whole
// pack; the writer syncs the folder (sync_file_system) once after its last pack. On failure a
// file already at path is left untouched. Errors:
// "can't read " + source path, "can't write " + path + ": " + reason.
// After the pack, its check is written beside it (pack_check.h).
bool write_pack_file(const PackBuilder& builder, const std::string& path, const std::string& data_folder,
                     std::uint64_t plan_hash, std::uint64_t& file_size, std::string& error);

#pragma once

#include <cstdint>
#include <string>

class PackLibrary;
struct PackFile;

// Totals of one data-hash run.
struct DataHashStats {
    std::uint64_t hash = 0;
    std::int32_t packs = 0;
    std::int32_t entries = 0;
    std::uint64_t bytes = 0;
};

// Hashes the core pack and the stage and machine-part packs and prints
// "data hash: ..." on standard output, or "data hash: <error>" on standard error.
void print_data_hash(PackLibrary& library);
bool hash_game_packs(PackLibrary& library, DataHashStats& stats, std::string& error);
void hash_pack(std::uint64_t& h, const PackFile& pack, DataHashStats& stats);

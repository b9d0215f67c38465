#pragma once

#include <array>
#include <cstdint>
#include <string>

struct PackFile;

// Number of values in the battle's random table: 0x7FF, not 0x800.
constexpr int kRandTableSize = 2047;

// The fixed table every random number of a fight is drawn from, so that a fight is
// reproducible from its inputs and a starting position.
struct RandTable {
    std::array<int32_t, kRandTableSize> values{};
};

// The one process-wide table: zero until the first successful load, kept between
// loads and unchanged by a failed one.
const RandTable& rand_table();

// Fills the process-wide table from the core pack's "tables/rand_table.sexp". False
// with the reason in error; the table is then unchanged.
bool load_rand_table(const PackFile& core, std::string& error);

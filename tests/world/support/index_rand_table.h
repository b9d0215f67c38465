#pragma once

#include <cstdint>

#include "tables/rand_table.h"
#include "world/fixed/rand_draws.h"

// A random table whose value at index i is i, installed for the life of the object:
// a draw returns the index it landed on, so a test reads back how many draws ran and
// in what order. Single entries may be overwritten to steer a draw.
struct IndexRandTable {
    RandTable table;

    IndexRandTable()
    {
        for (std::int32_t i = 0; i < kRandTableSize; ++i) {
            table.values[static_cast<std::size_t>(i)] = i;
        }
        rand_draws_use_table(&table);
    }
    ~IndexRandTable() { rand_draws_use_table(nullptr); }
    IndexRandTable(const IndexRandTable&) = delete;
    IndexRandTable& operator=(const IndexRandTable&) = delete;

    // The value the draw from `index` will give.
    void set_after(std::int32_t index, std::int32_t value)
    {
        table.values[static_cast<std::size_t>((index + 1) % kRandTableSize)] = value;
    }
};

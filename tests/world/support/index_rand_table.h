#pragma once

#include <cstddef>
#include <cstdint>

#include "world/fixed/rand_table.h"

// A random table whose value at index i is i: a draw returns the index it landed on,
// so a test reads back how many draws ran and in what order.
inline void fill_index_rand_table(RandTable& table)
{
    for (std::int32_t i = 0; i < kRandTableSize; ++i) {
        table.values[static_cast<std::size_t>(i)] = i;
    }
}

// Steers one draw: the draw from `index` gives `value`.
inline void rand_table_set_after(RandTable& table, std::int32_t index, std::int32_t value)
{
    table.values[static_cast<std::size_t>((index + 1) % kRandTableSize)] = value;
}

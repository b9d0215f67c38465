/*
 * Draws from the table by stepping the caller's index first, in 64 bits so that neither step nor
 * product overflows.
 */
#include "world/fixed/rand_draws.h"

#include <cstddef>

std::int32_t rand_table_next(const RandTable& table, std::int32_t& index)
{
    std::int64_t next = (static_cast<std::int64_t>(index) + 1) % kRandTableSize;
    if (next < 0) {
        next += kRandTableSize;
    }
    index = static_cast<std::int32_t>(next);
    return table.values[static_cast<std::size_t>(next)];
}

std::int32_t rand_table_scaled(const RandTable& table, std::int32_t& index, std::int32_t bound)
{
    const std::int64_t p = static_cast<std::int64_t>(bound) * rand_table_next(table, index);
    return static_cast<std::int32_t>(p >> 15);
}

std::int32_t rand_table_scaled_rounded(const RandTable& table, std::int32_t& index, std::int32_t factor)
{
    const std::int64_t p = static_cast<std::int64_t>(factor) * rand_table_next(table, index);
    if (p >= 0) {
        // The first product whose rounded quotient is 2^31, one past INT32_MAX.
        if (p >= 0x3FFFFFFFC000) {
            return INT32_MAX;
        }
        return static_cast<std::int32_t>((p + 0x4000) >> 15);
    }
    // Rounding the magnitude sends halves away from zero: p = -0x4000 gives m = 1 and the result
    // -1.
    const std::int64_t m = (0x4000 - p) >> 15;
    if (m > (std::int64_t{1} << 31)) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(-m);
}

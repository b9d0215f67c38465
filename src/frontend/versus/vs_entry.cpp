/*
 * Counts joined seats; a non-zero flag in joined marks a seat taken.
 */
#include "frontend/versus/vs_entry.h"

#include <algorithm>

std::int32_t vs_joined_count(const VsEntry& vs)
{
    return std::int32_t(
        std::count_if(vs.joined.begin(), vs.joined.end(), [](std::uint8_t j) { return j != 0; }));
}

/*
 * Measures the room a table has from a virtual address to the end of its section, and checks
 * counted records against it.
 */
#include "extract/xbe_table_room.h"

#include <algorithm>

namespace extract {

std::uint64_t xbe_table_room(const XbeImage& xbe, std::uint32_t address)
{
    for (const XbeSection& section : xbe.sections) {
        const std::uint64_t start = section.virtual_address;
        // In 64 bits, so a section that ends past 4 GiB doesn't wrap to a small end.
        const std::uint64_t end = start + section.virtual_size;
        if (address < start || address >= end)
            continue;
        return std::min<std::uint64_t>(end - address, xbe.bytes.size());
    }
    return 0;
}

bool xbe_table_fits(const XbeImage& xbe, std::uint32_t address, std::int64_t count, std::uint32_t record_size)
{
    if (count <= 0)
        return true;
    return static_cast<std::uint64_t>(count) * record_size <= xbe_table_room(xbe, address);
}

} // namespace extract

#pragma once

#include <cstdint>

#include "setup/xbe_image.h"

namespace extract {

// The bytes a table at the address can span: up to the end of the section that holds it, and
// never more than the whole file (no table of the copy is larger than the file it comes from).
// 0 when no section holds the address.
std::uint64_t xbe_table_room(const XbeImage& xbe, std::uint32_t address);

// Whether count records of record_size bytes each fit in the room from the address: a count
// read from the copy is checked so before it drives a loop. A count of 0 or less (no
// records) always fits.
bool xbe_table_fits(const XbeImage& xbe, std::uint32_t address, std::int64_t count,
                    std::uint32_t record_size);

} // namespace extract

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make_test_disc/test_disc.h"

inline constexpr std::uint32_t kXdvdfsSectorSize = 2048;
inline constexpr std::uint32_t kXdvdfsDescriptorSector = 32;
// Where a full disc image may hold its game partition, the first one by default.
inline constexpr std::uint64_t kXdvdfsFullOffsets[] = {0x18300000, 0xFD90000, 0x2080000};

// The game partition of an image holding the files, from the partition's first byte: 32 empty
// sectors, the volume descriptor (both magics, time 0), then each directory's table (a
// balanced tree over the upper-cased names, entries 4-byte aligned and never across a
// sector, 0xFF after the last) followed by what it holds, every file on a sector start.
bool build_xdvdfs_partition(const std::vector<TestDiscFile>& files, std::vector<std::uint8_t>& partition,
                            std::string& error);

#pragma once

#include <cstdint>
#include <span>

struct XbeImage;
struct XbeSection;

namespace extract {

// One section's bytes in the file, read in place. Bytes past the raw size, and past the
// file's end where a damaged table claims more, read as 0.
struct SectionView {
    std::uint32_t virtual_address = 0;
    std::uint32_t virtual_size = 0;
    std::uint32_t raw_size = 0;
    std::span<const std::uint8_t> bytes; // from the raw offset, at most raw_size, inside the file

    std::uint64_t end() const { return std::uint64_t{virtual_address} + virtual_size; }
    // 0 unless the field lies wholly within the raw size.
    std::uint32_t read_u32(std::uint64_t offset) const;
    std::uint16_t read_u16(std::uint64_t offset) const;
};

SectionView section_view(const XbeImage& xbe, const XbeSection& section);

} // namespace extract

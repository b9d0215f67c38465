/*
 * Gives a section's file bytes as a span into the image and reads little-endian fields from it, at
 * offsets counted from the section's raw start. section_view clips the span to the file; the
 * readers test raw_size first and the span second, so a field cut by the file's end still yields
 * the bytes that exist. Nothing is copied, so the image's bytes must outlive the view.
 */
#include "extract/text/section_view.h"

#include <algorithm>

#include "setup/xbe_image.h"

namespace extract {

std::uint32_t SectionView::read_u32(std::uint64_t offset) const
{
    if (offset + 4 > raw_size)
        return 0;
    if (offset + 4 <= bytes.size())
        return static_cast<std::uint32_t>(bytes[offset]) |
               static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
               static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    std::uint32_t value = 0;
    // With raw_size 8 but 6 bytes present, a read at 4 gives bytes 4 and 5 in the low half.
    for (std::uint64_t i = 0; i < 4; ++i)
        if (offset + i < bytes.size())
            value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

std::uint16_t SectionView::read_u16(std::uint64_t offset) const
{
    if (offset + 2 > raw_size)
        return 0;
    const std::uint16_t lo = offset < bytes.size() ? bytes[offset] : 0;
    const std::uint16_t hi = offset + 1 < bytes.size() ? bytes[offset + 1] : 0;
    return static_cast<std::uint16_t>(lo | hi << 8);
}

SectionView section_view(const XbeImage& xbe, const XbeSection& section)
{
    SectionView view;
    view.virtual_address = section.virtual_address;
    view.virtual_size = section.virtual_size;
    view.raw_size = section.raw_size;
    const std::uint64_t file = xbe.bytes.size();
    // This test also keeps the subtraction below from wrapping.
    if (section.raw_offset < file) {
        const std::uint64_t length = std::min<std::uint64_t>(section.raw_size, file - section.raw_offset);
        view.bytes = std::span<const std::uint8_t>(xbe.bytes.data() + section.raw_offset, length);
    }
    return view;
}

} // namespace extract

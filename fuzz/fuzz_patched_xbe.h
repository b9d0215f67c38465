#pragma once

// A made-up default.xbe for the extraction's fuzz programs: the .data and .rdata spans the
// families read their tables from, zero-filled once per process, which each input patches
// at addresses of its choosing and which is mended after the run.
//
// Patches: a 4-byte address offset (taken modulo the spans), a 2-byte length and that many
// bytes, again and again until the input ends.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "setup/xbe_image.h"

namespace qt_fuzz {

inline constexpr std::uint32_t kPatchedXbeStart = 0x17C000;
inline constexpr std::uint32_t kPatchedXbeDataEnd = 0x410000;
inline constexpr std::uint32_t kPatchedXbeEnd = 0x4D0000;
// A patch is the size of a table or two, not a whole section.
inline constexpr std::size_t kPatchedXbeLimit = 0x4000;

// The image with .data from kPatchedXbeStart to data_end and .rdata from kPatchedXbeDataEnd
// to rdata_end; a reader that walks every byte fuzzes faster over shorter spans.
inline XbeImage patched_xbe_base(std::uint32_t data_end = kPatchedXbeDataEnd,
                                 std::uint32_t rdata_end = kPatchedXbeEnd)
{
    XbeImage xbe;
    XbeSection data;
    data.name = ".data";
    data.virtual_address = kPatchedXbeStart;
    data.virtual_size = data.raw_size = data_end - kPatchedXbeStart;
    xbe.sections.push_back(data);
    XbeSection rdata;
    rdata.name = ".rdata";
    rdata.virtual_address = kPatchedXbeDataEnd;
    rdata.raw_offset = data.raw_size;
    rdata.virtual_size = rdata.raw_size = rdata_end - kPatchedXbeDataEnd;
    xbe.sections.push_back(rdata);
    xbe.bytes.assign(std::size_t(data.raw_size) + rdata.raw_size, 0);
    return xbe;
}

// Applies the patches to the image and mends them when it goes.
class XbePatches {
public:
    XbePatches(XbeImage& xbe, const std::uint8_t* data, std::size_t size) : xbe_(xbe)
    {
        const std::size_t span = xbe.bytes.size();
        for (std::size_t at = 0; at + 6 <= size;) {
            const std::size_t offset = (std::size_t(data[at]) | std::size_t(data[at + 1]) << 8 |
                                        std::size_t(data[at + 2]) << 16 | std::size_t(data[at + 3]) << 24) %
                                       span;
            std::size_t length = std::size_t(data[at + 4]) | std::size_t(data[at + 5]) << 8;
            at += 6;
            length = std::min({length, size - at, span - offset, kPatchedXbeLimit});
            saved_.push_back(
                {offset, std::vector<std::uint8_t>(xbe.bytes.begin() + std::ptrdiff_t(offset),
                                                   xbe.bytes.begin() + std::ptrdiff_t(offset + length))});
            std::copy(data + at, data + at + length, xbe.bytes.begin() + std::ptrdiff_t(offset));
            at += length;
        }
    }
    ~XbePatches()
    {
        // Latest first, so overlapping patches leave the bytes as they were.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            std::copy(it->second.begin(), it->second.end(), xbe_.bytes.begin() + std::ptrdiff_t(it->first));
    }
    XbePatches(const XbePatches&) = delete;
    XbePatches& operator=(const XbePatches&) = delete;

private:
    XbeImage& xbe_;
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> saved_;
};

} // namespace qt_fuzz

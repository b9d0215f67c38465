#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// One node of a code tree: an inner node's children sit at index (bit 0) and index + 1
// (bit 1); a node whose index is not positive is a leaf holding its value.
struct MpegVlc {
    std::int16_t index = 0;
    std::int16_t value = 0;
};

// One code of a table: its bits as '0' and '1' characters, and its value.
struct MpegVlcCode {
    std::string_view bits;
    std::int16_t value = 0;
};

// The tree of a prefix-free code table, root at entry 0. A bit string that is no code
// ends at a leaf of value 0.
std::vector<MpegVlc> mpeg_vlc_build(const MpegVlcCode* codes, std::size_t count);

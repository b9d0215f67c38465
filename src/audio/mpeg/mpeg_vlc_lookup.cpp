/*
 * Walks the tree from its root for each byte value, high bit first, recording where the walk
 * stops.
 */
#include "audio/mpeg/mpeg_vlc_lookup.h"

MpegVlcLookup mpeg_vlc_lookup_build(std::span<const MpegVlc> tree)
{
    MpegVlcLookup lookup;
    // Only a view is kept, so the tree's storage must outlive the lookup.
    lookup.tree = tree;
    if (tree.empty()) {
        return lookup;
    }
    for (int byte = 0; byte < 256; ++byte) {
        MpegVlcLookup::Step& step = lookup.first[static_cast<std::size_t>(byte)];
        std::size_t state = 0;
        int bits = 0;
        bool leaf = false;
        while (bits < 8 && !leaf) {
            const int bit = (byte >> (7 - bits)) & 1;
            state = static_cast<std::size_t>(tree[state].index) + static_cast<std::size_t>(bit);
            ++bits;
            leaf = tree[state].index <= 0;
        }
        // A three-bit code fills the 32 entries sharing its prefix, each with bits 3; a longer
        // code leaves its node after eight.
        step.state_or_value = leaf ? tree[state].value : static_cast<std::int16_t>(state);
        step.bits = static_cast<std::uint8_t>(bits);
        step.leaf = leaf ? 1 : 0;
    }
    return lookup;
}

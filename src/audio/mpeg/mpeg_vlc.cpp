#include "audio/mpeg/mpeg_vlc.h"

std::vector<MpegVlc> mpeg_vlc_build(const MpegVlcCode* codes, std::size_t count)
{
    // Entry 0 is the root; each inner node gets a fresh pair of entries for its children.
    std::vector<MpegVlc> tree(3);
    tree[0].index = 1;
    for (std::size_t c = 0; c < count; ++c) {
        std::size_t node = 0;
        for (char bit : codes[c].bits) {
            if (tree[node].index <= 0) {
                tree[node].index = static_cast<std::int16_t>(tree.size());
                tree.resize(tree.size() + 2);
            }
            node = static_cast<std::size_t>(tree[node].index) + (bit == '1' ? 1 : 0);
        }
        tree[node].value = codes[c].value;
    }
    return tree;
}

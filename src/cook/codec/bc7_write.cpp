/*
 * Packs a chosen set of BC7 fields into a 16-byte block. bc7_write_block first adjusts a copy of
 * the fields so that the index of each anchor pixel has a zero top bit, then streams them in the
 * format's order with the widths kBc7Modes gives. The adjustment must come first, because the
 * anchor's top bit is not stored and a decoder takes it as 0.
 */
#include "cook/codec/bc7_block.h"
#include "cook/codec/bc7_mode_info.h"
#include "cook/codec/bc7_standard_tables.h"

#include <algorithm>

namespace {

class BitWriter {
public:
    // put only sets bits, so the 16 bytes must start out as zero.
    explicit BitWriter(std::uint8_t* dst) : dst_(dst) { std::fill(dst, dst + 16, 0); }

    // Writes the low bits of value, least significant first. A width of 0 writes nothing, so
    // fields that the mode lacks need no test at the call.
    void put(unsigned value, int bits)
    {
        for (int i = 0; i < bits; ++i, ++pos_) {
            if ((value >> i) & 1) {
                dst_[pos_ >> 3] = static_cast<std::uint8_t>(dst_[pos_ >> 3] | (1 << (pos_ & 7)));
            }
        }
    }

private:
    std::uint8_t* dst_;
    int pos_ = 0;
};

int anchor_of(const Bc7ModeInfo& m, int partition, int subset)
{
    if (subset == 0) {
        return 0;
    }
    if (m.subsets == 2) {
        return kBc7Anchor2[partition];
    }
    return subset == 1 ? kBc7Anchor3Second[partition] : kBc7Anchor3Third[partition];
}

} // namespace

int bc7_subset_of(int mode, int partition, int pixel)
{
    const int subsets = kBc7Modes[mode].subsets;
    if (subsets == 2) {
        return kBc7Partitions2[partition][pixel];
    }
    if (subsets == 3) {
        return kBc7Partitions3[partition][pixel];
    }
    return 0;
}

void bc7_write_block(const Bc7BlockFields& in, std::uint8_t* dst)
{
    Bc7BlockFields f = in;
    const Bc7ModeInfo& m = kBc7Modes[f.mode];
    if (m.index_bits2 > 0) {
        // Modes 4 and 5: colour and alpha indices each have their own anchor, pixel 0.
        const bool swapped = f.index_selection != 0;
        // The index selection decides which array holds the colour indices; each width stays with
        // its array.
        std::uint8_t* colour = swapped ? f.indices2 : f.indices;
        std::uint8_t* alpha = swapped ? f.indices : f.indices2;
        const int colour_n = 1 << (swapped ? m.index_bits2 : m.index_bits);
        const int alpha_n = 1 << (swapped ? m.index_bits : m.index_bits2);
        if (colour[0] >= colour_n / 2) {
            for (int ch = 0; ch < 3; ++ch) {
                std::swap(f.endpoints[0][0][ch], f.endpoints[0][1][ch]);
            }
            for (int i = 0; i < 16; ++i) {
                colour[i] = static_cast<std::uint8_t>(colour_n - 1 - colour[i]);
            }
        }
        if (alpha[0] >= alpha_n / 2) {
            std::swap(f.endpoints[0][0][3], f.endpoints[0][1][3]);
            for (int i = 0; i < 16; ++i) {
                alpha[i] = static_cast<std::uint8_t>(alpha_n - 1 - alpha[i]);
            }
        }
    } else {
        const int n = 1 << m.index_bits;
        for (int s = 0; s < m.subsets; ++s) {
            const int anchor = anchor_of(m, f.partition, s);
            if (f.indices[anchor] < n / 2) {
                continue;
            }
            // Swapping the endpoints and mirroring the subset's indices decodes to the same
            // colours, because the weights are symmetric: 3-bit index 5 (weight 46) becomes 7 - 5
            // = 2 (weight 18), whose top bit is 0.
            for (int ch = 0; ch < 4; ++ch) {
                std::swap(f.endpoints[s][0][ch], f.endpoints[s][1][ch]);
            }
            // A p-bit of its own moves with its endpoint; a shared one serves both endpoints and
            // stays put.
            if (m.endpoint_pbits) {
                std::swap(f.pbits[s][0], f.pbits[s][1]);
            }
            for (int i = 0; i < 16; ++i) {
                if (bc7_subset_of(f.mode, f.partition, i) == s) {
                    f.indices[i] = static_cast<std::uint8_t>(n - 1 - f.indices[i]);
                }
            }
        }
    }

    BitWriter w(dst);
    // The mode is a run of zeros ended by a one: mode 6 writes 64 in 7 bits.
    w.put(1u << f.mode, f.mode + 1);
    w.put(static_cast<unsigned>(f.partition), m.partition_bits);
    w.put(static_cast<unsigned>(f.rotation), m.rotation_bits);
    w.put(static_cast<unsigned>(f.index_selection), m.index_selection_bits);
    // Endpoints are grouped by channel: the red values of all subsets come before the first green
    // one.
    for (int ch = 0; ch < 3; ++ch) {
        for (int s = 0; s < m.subsets; ++s) {
            w.put(f.endpoints[s][0][ch], m.colour_bits);
            w.put(f.endpoints[s][1][ch], m.colour_bits);
        }
    }
    for (int s = 0; s < m.subsets && m.alpha_bits > 0; ++s) {
        w.put(f.endpoints[s][0][3], m.alpha_bits);
        w.put(f.endpoints[s][1][3], m.alpha_bits);
    }
    for (int s = 0; s < m.subsets; ++s) {
        if (m.endpoint_pbits) {
            w.put(f.pbits[s][0], 1);
            w.put(f.pbits[s][1], 1);
        } else if (m.shared_pbits) {
            w.put(f.pbits[s][0], 1);
        }
    }
    for (int i = 0; i < 16; ++i) {
        bool anchor = false;
        for (int s = 0; s < m.subsets; ++s) {
            anchor = anchor || anchor_of(m, f.partition, s) == i;
        }
        // Dropping the anchor's top bit loses nothing, since the flips above made it 0.
        w.put(f.indices[i], anchor ? m.index_bits - 1 : m.index_bits);
    }
    for (int i = 0; i < 16 && m.index_bits2 > 0; ++i) {
        w.put(f.indices2[i], i == 0 ? m.index_bits2 - 1 : m.index_bits2);
    }
}

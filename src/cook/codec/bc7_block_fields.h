#pragma once

#include <cstdint>

// The fields of one BC7 block in any of the eight modes, as bc7_write_block lays them
// out. Endpoints are stored values at the mode's widths, without their p-bits.
struct Bc7BlockFields {
    int mode = 6;
    int partition = 0;
    int rotation = 0;
    int index_selection = 0;
    std::uint8_t endpoints[3][2][4] = {}; // subset, endpoint, R G B A
    std::uint8_t pbits[3][2] = {};        // per endpoint; a shared p-bit is in both
    std::uint8_t indices[16] = {};        // primary indices
    std::uint8_t indices2[16] = {};       // secondary indices (modes 4 and 5)
};

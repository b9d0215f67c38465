#pragma once

#include <string>

// A texture one pack needs cooked.
struct PackTexture {
    std::string name;       // relative to the data folder; also its entry's and source's name
    bool make_mips = false; // the whole mip chain, or level 0 only
    bool optional = false;  // a failure skips the texture instead of failing the pack
};

#pragma once

#include <cstdint>
#include <string>

// One section header of an Xbox executable: where its bytes sit in memory and in the file.
struct XbeSection {
    std::string name; // raw bytes up to the NUL, unconverted
    std::uint32_t virtual_address = 0;
    std::uint32_t virtual_size = 0;
    std::uint32_t raw_offset = 0;
    std::uint32_t raw_size = 0;
};

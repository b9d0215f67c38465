#pragma once

#include <cstdint>

// One entry of a disc image's file table.
struct SourceFile {
    std::uint64_t offset = 0; // absolute, in the image file
    std::uint32_t size = 0;   // for a directory: its table's size
    bool is_dir = false;
};

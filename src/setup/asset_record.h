#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the game's asset catalogue.
struct AssetRecord {
    std::string path; // Xbox style, as stored: drive prefix and '\' kept
    std::uint32_t size = 0;
    std::uint32_t kind = 0;
    std::vector<std::int32_t> values; // two for kind 3, three otherwise; none without an address
    std::int32_t binlink = -1;        // container number; negative for a file of its own
    std::uint32_t offset = 0;         // inside the container
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One route-graph line of the extraction manifest.
struct NavGraphEntry {
    std::string file;
    std::vector<std::int32_t> selectors; // the stage selectors that use the graph
};

#pragma once

#include <cstdint>
#include <vector>

// One entry of the scenery's shadow node table: which pose matrix a fighter's shadow matrix
// copies, and the nodes below it.
struct ShadowNode {
    std::int32_t pose_matrix = -1;   // 0..31 in the leg tree's set; else none
    std::int32_t shadow_matrix = -1; // 0..31; else none
    std::vector<std::int32_t> children;
};

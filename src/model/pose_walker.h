#pragma once

#include <cstdint>

#include "model/matrix_stack.h"

struct PoseBuffer;
struct PoseRequest;

// The state of one pose computation: the stack of the graph walk, the tree being written
// (0 legs, 1 arm A, 2 arm B) and the root motion taken out of the walk (x and z).
struct PoseWalker {
    const PoseRequest* request = nullptr;
    PoseBuffer* out = nullptr;
    MatrixStack stack;
    std::int32_t group = 0;
    float root_offset[2] = {};
    // Node visits left: a graph with a cycle ends here instead of recursing without end.
    std::int64_t visits_left = 0;
};

#pragma once

#include <cstdint>
#include <vector>

#include "world/stage/prop_placement.h"
#include "world/stage/prop_shape.h"

// The props of one stage selector.
struct SelectorProps {
    std::vector<PropPlacement> placements;
    std::vector<std::int32_t> types; // behaviour type by shape number
    std::vector<PropShape> shapes;
};

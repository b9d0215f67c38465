#pragma once

#include <cstdint>
#include <vector>

// One keyed curve of a scene's root route, values in 16.16.
struct SceneCameraCurve {
    std::uint32_t kind = 0;
    std::vector<std::int16_t> times;
    std::vector<std::int32_t> values;
    std::uint8_t present = 0;
};

#pragma once

#include <array>
#include <vector>

// The stage props as the scene draws them: one column-major transform per prop.
struct StageObjects {
    using Matrix = std::array<float, 16>;
    std::vector<Matrix> transforms;
};

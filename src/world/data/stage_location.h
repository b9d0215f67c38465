#pragma once

#include <cstdint>

// A marked place on the stage; computer pilots dropped in outside the story's
// fights land on one whose kind is not 0, 1, 6 or 7.
struct StageLocation {
    std::int32_t id = 0;
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

#pragma once

#include <cstdint>

// Where a global object number of the stage's extra model sets lives.
struct ObjectRef {
    std::int32_t set = 0;    // index into the loaded model sets
    std::int32_t object = 0; // index of the object inside that set
};

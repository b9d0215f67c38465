#pragma once

#include <cstdint>

// A view transform: a 3 x 3 rotation stored column by column, then a translation, 16.16.
struct ViewRecord {
    std::int32_t m[9];
    std::int32_t t[3];
};

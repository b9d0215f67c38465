#pragma once

#include <cstdint>

// The kind of screen a layout variant is made for.
enum class UiFormFactor : std::int32_t {
    Desktop = 0,
    Tablet = 1,
    Phone = 2,
};

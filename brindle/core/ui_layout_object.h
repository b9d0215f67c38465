#pragma once

#include <cstdint>
#include <string>

// One labelled rectangle of a layout, in fractions of the layout's frame. Ids may
// repeat: the reader does not compare them.
struct UiLayoutObject {
    std::int32_t id = 0;
    std::string label;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

#pragma once

#include <cstdint>

// An input code (InputCode, stored signed) that triggers a button action.
struct ButtonBind {
    std::int32_t code = 0;
    std::int32_t action = 0;
};

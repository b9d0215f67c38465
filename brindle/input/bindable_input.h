#pragma once

#include <cstdint>
#include <string>

// One input a user can pick when binding: a legacy input number and its name.
struct BindableInput {
    std::int32_t code = 0;
    std::string name;
};

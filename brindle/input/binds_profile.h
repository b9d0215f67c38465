#pragma once

#include <cstdint>
#include <string>

// The part of a binds profile that the framework core reads: its id and name. The
// binds themselves belong to the input code.
struct BindsProfile {
    std::int32_t id = -1;
    std::string name;
};

#pragma once

#include <cstdint>
#include <string>

// One bind that validation removed. The kinds and their texts are in binds_validation.h;
// the message is the kind's text, then ": source " code " target " target.
struct BindsIssue {
    std::int32_t kind = 0;
    std::int32_t profile_id = 0;
    std::int32_t source = 0;
    std::int32_t target = 0;
    std::string message;
};

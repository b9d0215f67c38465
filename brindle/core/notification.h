#pragma once

#include <cstdint>
#include <string>

// A short message shown for a moment. Kinds: 0 information, 1 success, 2 warning,
// 3 failure, 4 from the flat interface. A negative lifetime never expires.
struct Notification {
    std::string text;
    float age = 0.0f;
    float lifetime = 0.0f;
    std::int32_t kind = 0;
    bool dismissed = false;
};

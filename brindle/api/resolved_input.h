#pragma once

#include <cstdint>

// What an input code names once resolved: device kind, device (kAnyInputDevice for any)
// and the code proper (for a stick, x index in bits 0-7 and y index in bits 8-15).
struct ResolvedInput {
    std::int32_t kind = 0;
    std::int32_t device = -1;
    std::int32_t code = 0;

    friend bool operator==(const ResolvedInput&, const ResolvedInput&) = default;
};

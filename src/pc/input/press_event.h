#pragma once

#include <cstdint>

// A scripted pad press of the command line, applied at one front-end update.
struct PressEvent {
    std::int32_t update = 0;
    std::uint32_t buttons = 0;
    friend bool operator==(const PressEvent&, const PressEvent&) = default;
};

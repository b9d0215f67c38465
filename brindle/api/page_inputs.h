#pragma once

#include <cstdint>

// The eight page inputs a host stores once a frame, before the page update: non-zero
// while held. The update acts on their rising edges.
struct PageInputs {
    std::uint8_t up = 0;
    std::uint8_t down = 0;
    std::uint8_t left = 0;
    std::uint8_t right = 0;
    std::uint8_t confirm = 0;
    std::uint8_t back = 0;
    std::uint8_t previous_tab = 0;
    std::uint8_t next_tab = 0;
};
static_assert(sizeof(PageInputs) == 8);

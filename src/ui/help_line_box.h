#pragma once

#include <cstdint>
#include <vector>

// A one-line text box whose text scrolls in from the right, one pixel per drawn frame.
struct HelpLineBox {
    std::vector<std::uint16_t> codes;
    std::int32_t scroll = 0; // pixels scrolled since the text was set up
    std::int32_t setups = 0; // how often a text was set up, for the layout's cost
};

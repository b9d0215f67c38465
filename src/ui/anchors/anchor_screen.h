#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/anchors/anchor_rule.h"

// The anchor rules of the front-end states a screen form names.
struct AnchorScreen {
    std::string name;
    std::vector<std::int32_t> states;
    // Image ids, ascending; when any, the screen wins only in frames that draw one of them.
    std::vector<std::int32_t> shows;
    std::vector<AnchorRule> rules; // the first matching rule wins
    std::uint32_t backdrop = 0;    // ARGB; 0: none
    bool uses_hud = false;         // uses the existing group "hud"
};

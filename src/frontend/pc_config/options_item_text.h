#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The text of one PC CONFIG row, rebuilt whenever the row is drawn or changed.
struct OptionsItemText {
    std::string name;
    std::string value;
    std::string second;      // the bindings page's second text
    std::int32_t icon = -1;  // texture drawn before the name; -1 none
    std::int32_t level = -1; // 0..100 for a row with a gauge; -1 none
    bool arrows = true;      // left and right change the value
    bool dimmed = false;
    std::string help;
    bool wide_value = false;
    std::string font_value;               // a value in the game's own font, when not empty
    std::vector<std::int16_t> font_codes; // the same as the font's glyph codes
};

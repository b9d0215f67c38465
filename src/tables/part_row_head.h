#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The style a chip or option row has when its table says nothing.
constexpr int32_t kDefaultPartStyle = 7;

// The name every catalogue row begins with, so screens can show a row of any kind.
struct PartRowHead {
    // Font glyph codes, ending in -1.
    std::vector<int16_t> name_glyphs;
    // The same name as Shift-JIS bytes.
    std::string name_sjis;
};

#pragma once

#include <string>
#include <string_view>

// The text with every control byte (below 0x20, and 0x7f) shown as "?": the "[mods] "
// lines name ids and paths from downloaded files, which must not drive a terminal.
std::string printable_text(std::string_view text);

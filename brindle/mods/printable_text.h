#pragma once

#include <string>
#include <string_view>

// The text with every control character shown as "?" (without_peer_controls): the
// "[mods] " lines name ids and paths from downloaded files, which must not drive a terminal.
std::string printable_text(std::string_view text);

#pragma once

#include <string_view>

// Names read from packs, data files and the user's copy become paths under our folders: only
// plain relative names pass (not empty, no leading '/', no '..' or empty component, and no byte
// that is_unplain_name_byte refuses).
bool is_plain_relative_name(std::string_view name);

// A byte no name may carry into a file name: a control byte (below 0x20, NUL included, or 0x7F)
// or '\', which another system would take for a separator.
bool is_unplain_name_byte(char c);

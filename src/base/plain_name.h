#pragma once

#include <string_view>

// Names read from packs and data files become paths under our folders: only plain relative names pass
// (not empty, no leading '/', no '..' or empty component, no NUL).
bool is_plain_relative_name(std::string_view name);

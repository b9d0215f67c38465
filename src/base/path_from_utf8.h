#pragma once

#include <filesystem>
#include <string_view>

// A path holding the text's bytes unchanged: no conversion of the UTF-8, no normalisation.
std::filesystem::path path_from_utf8(std::string_view text);

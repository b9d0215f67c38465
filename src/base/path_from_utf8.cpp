#include "base/path_from_utf8.h"

#include <string>

std::filesystem::path path_from_utf8(std::string_view text)
{
    // On this system a path's native form is bytes, so the string constructor keeps them.
    return std::filesystem::path(std::string(text));
}

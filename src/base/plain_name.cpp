#include "base/plain_name.h"

bool is_plain_relative_name(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::size_t stop = slash == std::string_view::npos ? name.size() : slash;
        std::string_view part = name.substr(start, stop - start);
        if (part.empty() || part == "..") {
            return false;
        }
        start = stop + 1;
    }
    return true;
}

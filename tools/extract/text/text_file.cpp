#include "extract/text/text_file.h"

#include <cstdio>

namespace extract {

bool write_text_file(const std::string& path, std::string_view text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool good = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
    good = std::fflush(file) == 0 && good;
    good = std::fclose(file) == 0 && good;
    return good;
}

} // namespace extract

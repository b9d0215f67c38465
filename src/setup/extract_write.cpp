#include "setup/extract_write.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/path_from_utf8.h"
#include "base/plain_name.h"

ExtractWrite write_extract_file(const std::string& out_dir, std::string_view relative, std::string_view bytes,
                                std::string& error)
{
    if (!is_plain_relative_name(relative)) {
        error = "\"" + std::string(relative) + "\" isn't a plain name";
        return ExtractWrite::refused;
    }
    const std::string path = out_dir + "/" + std::string(relative);
    const std::filesystem::path file = path_from_utf8(path);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        error = "can't write " + path;
        return ExtractWrite::failed;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        error = "can't write " + path;
        return ExtractWrite::failed;
    }
    return ExtractWrite::written;
}

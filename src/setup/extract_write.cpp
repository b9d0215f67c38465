#include "setup/extract_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/path_from_utf8.h"
#include "base/plain_name.h"

bool extract_path_is_plain(std::string_view path)
{
    // '\' is left to the name checks: the writers also take names of the program's own.
    for (const char c : path)
        if (c != '\\' && is_unplain_name_byte(c))
            return false;
    return true;
}

bool write_file_in_place(const std::string& path, std::string_view bytes)
{
    if (!extract_path_is_plain(path))
        return false;
    // Opened without blocking: a FIFO left at the path that nobody reads would hold the writer
    // for ever; so its open fails instead. The writes themselves block as ever.
    const int fd = ::open(path_from_utf8(path).c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0)
        return false;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    std::FILE* out = ::fdopen(fd, "wb");
    if (out == nullptr) {
        ::close(fd);
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    return ok;
}

ExtractWrite write_extract_file(const std::string& out_dir, std::string_view relative, std::string_view bytes,
                                std::string& error)
{
    if (!is_plain_relative_name(relative)) {
        error = "\"" + std::string(relative) + "\" isn't a plain name";
        return ExtractWrite::refused;
    }
    const std::string path = out_dir + "/" + std::string(relative);
    std::error_code ignored;
    std::filesystem::create_directories(path_from_utf8(path).parent_path(), ignored);
    if (!write_file_in_place(path, bytes)) {
        error = "can't write " + path;
        return ExtractWrite::failed;
    }
    return ExtractWrite::written;
}

#pragma once

// Shared pieces of the fuzz programs that feed files to readers: one scratch folder per
// process (in memory where the system has one, so flushed writes cost nothing) and the
// split of one input into several files.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qt_fuzz {

// The process's scratch folder, made on first use, removed with everything in it when the
// process ends normally; it has no separator at its end.
inline const std::string& scratch_folder()
{
    struct Scratch {
        std::string path;
        Scratch()
        {
            const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
            path = std::string(base) + "/quarrytide-fuzz-XXXXXX";
            if (::mkdtemp(path.data()) == nullptr) {
                std::abort();
            }
        }
        ~Scratch()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

// Writes bytes plainly (no temporary, no flush), making the parent folders.
inline void write_plain(const std::string& path, std::string_view bytes)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::abort();
    }
    std::fclose(file);
}

// The input cut at each NUL byte into at most max_parts pieces; the last piece keeps the rest.
inline std::vector<std::string_view> split_at_nul(const std::uint8_t* data, std::size_t size,
                                                  std::size_t max_parts)
{
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (parts.size() + 1 < max_parts) {
        const std::size_t nul = rest.find('\0');
        if (nul == std::string_view::npos) {
            break;
        }
        parts.push_back(rest.substr(0, nul));
        rest.remove_prefix(nul + 1);
    }
    parts.push_back(rest);
    return parts;
}

} // namespace qt_fuzz

/*
 * Replaces files by writing a temporary beside the target and renaming it over the path, so a
 * reader finds either the old file or the new one. The synced and unsynced writers share one
 * routine and differ in a single flush. The temporary's name carries the process id and a
 * process-wide counter, and is_temporary_for recognises that same form, so the two must change
 * together.
 */
#include "base/whole_file_write.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// Atomic so that threads writing at once draw different numbers; relaxed order is enough, as
// nothing else hangs on it.
std::atomic<unsigned> g_temporary_counter{0};
constexpr int kTemporaryNameTries = 64;

std::string temporary_name(const std::string& path)
{
    return path + "." + std::to_string(::getpid()) + "-" +
           std::to_string(g_temporary_counter.fetch_add(1, std::memory_order_relaxed)) +
           std::string(kTemporarySuffix);
}

bool all_digits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // A write may take just part of the bytes, so the loop goes on with what is left.
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Both writers: the temporary flushed to disk before its rename when sync is set.
bool write_whole(const std::string& path, std::string_view bytes, bool sync, std::string& error)
{
    const auto fail = [&](const std::string& reason) {
        error = "can't write " + path + ": " + reason;
        return false;
    };
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::error_code made;
        std::filesystem::create_directories(target.parent_path(), made);
        if (made)
            return fail(made.message());
    }
    // A name taken is a temporary that an earlier run with our process id left: the next
    // number is free of it.
    std::string temporary;
    int fd = -1;
    for (int tries = 0; tries < kTemporaryNameTries && fd < 0; ++tries) {
        temporary = temporary_name(path);
        // O_EXCL makes open fail on an existing name instead of reusing that file; only that
        // failure is worth another number.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(std::strerror(errno));
    bool ok = write_all(fd, bytes);
    // Kept at once, because the close and unlink below can overwrite errno before the message is
    // built.
    int saved = errno;
    // The flush must come before the rename, or a crash could leave the new name on data that
    // never reached the disk.
    if (ok && sync && ::fsync(fd) != 0) {
        ok = false;
        saved = errno;
    }
    // Close can report a late write error; an earlier failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(std::strerror(saved));
    }
    return true;
}

} // namespace

bool write_file_whole(const std::string& path, std::string_view bytes, std::string& error)
{
    return write_whole(path, bytes, true, error);
}

bool is_temporary_for(std::string_view name, std::string_view target)
{
    if (name.size() <= target.size() + 1 + kTemporarySuffix.size())
        return false;
    if (name.substr(0, target.size()) != target || name[target.size()] != '.')
        return false;
    if (name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    const std::string_view middle =
        name.substr(target.size() + 1, name.size() - target.size() - 1 - kTemporarySuffix.size());
    // Splits at the first dash, so "12-3-4" fails on its second part, and "-4" on its empty first
    // one.
    const std::size_t dash = middle.find('-');
    return dash != std::string_view::npos && all_digits(middle.substr(0, dash)) &&
           all_digits(middle.substr(dash + 1));
}

bool write_file_whole_unsynced(const std::string& path, std::string_view bytes, std::string& error)
{
    return write_whole(path, bytes, false, error);
}

bool sync_file_system(const std::string& folder, std::string& error)
{
    // syncfs takes any descriptor on the file system, so the folder itself serves.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "can't sync " + folder + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = ::syncfs(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok)
        error = "can't sync " + folder + ": " + std::strerror(saved);
    return ok;
}

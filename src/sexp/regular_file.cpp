/*
 * Opens a path, proves through the descriptor that it is a regular file, and reads it whole within
 * a bound. The reader takes its descriptor from open_regular_file and closes it on each way out;
 * the result code it returns can then be turned into text by regular_file_error.
 */
#include "sexp/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

int open_regular_file(const std::string& path, RegularFileResult& why)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer; the flag is dropped again once
    // the file is known to be regular, where it changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = RegularFileResult::cannot_open;
        return -1;
    }
    // The type is asked of the open descriptor, not of the path, so a file swapped in after the
    // open can't pass for the one checked.
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        why = RegularFileResult::cannot_open;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        why = RegularFileResult::not_regular;
        return -1;
    }
    why = RegularFileResult::ok;
    return fd;
}

RegularFileResult read_regular_file(const std::string& path, std::uint64_t max_bytes, std::string& bytes)
{
    RegularFileResult why = RegularFileResult::ok;
    const int fd = open_regular_file(path, why);
    if (fd < 0) {
        return why;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return RegularFileResult::cannot_read;
    }
    // Tested before the reserve, so a huge reported size is refused without asking for that much
    // memory.
    if (static_cast<std::uint64_t>(status.st_size) > max_bytes) {
        ::close(fd);
        return RegularFileResult::too_large;
    }
    // From here on a failure leaves the caller's bytes emptied or partly filled; the earlier
    // refusals leave them untouched.
    bytes.clear();
    try {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
        // Read up to one byte past the bound: a file that grows after the stat is still refused.
        char buffer[65536];
        while (true) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                ::close(fd);
                return RegularFileResult::cannot_read;
            }
            if (got == 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
            // Tested after the append, so bytes can pass the bound by at most one buffer before
            // the refusal.
            if (bytes.size() > max_bytes) {
                ::close(fd);
                return RegularFileResult::too_large;
            }
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        // A file within the bound that memory can't hold gets the same answer as one past it.
        return RegularFileResult::too_large;
    }
    ::close(fd);
    return RegularFileResult::ok;
}

std::string regular_file_error(const std::string& path, RegularFileResult why, std::uint64_t max_bytes)
{
    // cannot_open and cannot_read add no reason, so both give this bare text.
    std::string error = "can't read " + path;
    if (why == RegularFileResult::not_regular) {
        error += ": not a regular file";
    } else if (why == RegularFileResult::too_large) {
        error += ": larger than " + std::to_string(max_bytes) + " bytes";
    }
    return error;
}

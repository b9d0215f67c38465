/*
 * Opens one file for reading, takes its type and size from the open descriptor, and reads it by
 * position. The constructor hands the descriptor to fd_ only once the type is accepted, so each
 * early return leaves fd_ at -1 and source_fd_read answers false. Reads go through pread, which
 * neither uses nor moves the file position.
 */
#include "setup/source_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

SourceFd::SourceFd(const std::string& path, bool block_device_too)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer. It changes nothing for the reads of
    // a regular file or a disc.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return;
    }
    if (S_ISREG(status.st_mode)) {
        size_ = static_cast<std::uint64_t>(status.st_size);
    } else if (block_device_too && S_ISBLK(status.st_mode)) {
        const off_t end = ::lseek(fd, 0, SEEK_END);
        size_ = end < 0 ? 0 : static_cast<std::uint64_t>(end);
    } else {
        ::close(fd);
        why_ = S_ISDIR(status.st_mode) ? SourceOpen::folder : SourceOpen::not_regular;
        return;
    }
    fd_ = fd;
    why_ = SourceOpen::ok;
}

SourceFd::~SourceFd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool source_fd_read(const SourceFd& fd, std::uint64_t offset, std::uint8_t* out, std::uint64_t length)
{
    if (fd.get() < 0)
        return false;
    std::uint64_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd.get(), out + done, static_cast<std::size_t>(length - done),
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // A 0 means the file ended before length bytes came; without this return the loop would
        // never finish.
        if (got <= 0)
            return false;
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

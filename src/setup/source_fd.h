#pragma once

#include <cstdint>
#include <string>

// What opening one file of the copy found.
enum class SourceOpen {
    ok,
    cannot_open, // missing, or the system refused it
    not_regular, // a FIFO, a device, a socket
    folder,
};

// An open file of the copy for positioned reads, closed with the last holder. Only regular
// files open (and block devices when the caller takes a whole disc), without blocking: a FIFO
// or a terminal can't hold the setup in open(2). Negative holds none.
class SourceFd {
public:
    explicit SourceFd(const std::string& path, bool block_device_too = false);
    SourceFd(const SourceFd&) = delete;
    SourceFd& operator=(const SourceFd&) = delete;
    ~SourceFd();
    int get() const { return fd_; }
    // The file's size when it was opened (a block device's by seeking to its end).
    std::uint64_t size() const { return size_; }
    SourceOpen why() const { return why_; }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    SourceOpen why_ = SourceOpen::cannot_open;
};

// Reads length bytes at offset, repeating short reads; false at an error or the file's end.
bool source_fd_read(const SourceFd& fd, std::uint64_t offset, std::uint8_t* out, std::uint64_t length);

#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

// An open file for positioned reads, closed with the last holder. Negative holds none.
class SourceFd {
public:
    explicit SourceFd(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    SourceFd(const SourceFd&) = delete;
    SourceFd& operator=(const SourceFd&) = delete;
    ~SourceFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

#pragma once

// An advisory lock around a read-modify-write of one file, so that two instances
// saving at once never lose each other's change.

#include <string>

namespace bsexp {

// The suffix of the lock file kept beside each locked file.
inline constexpr const char* kLockSuffix = ".lock";

class FileLock {
public:
    // Waits for the exclusive lock on "<path>.lock", creating it and its folder when
    // missing. A lock that can't be taken leaves held() false: the caller goes on
    // unlocked, as on a file system without locks.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace bsexp

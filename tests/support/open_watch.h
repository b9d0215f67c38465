#pragma once

#include <filesystem>

namespace qt_test {

// Counts the opens of one file by any process, from its making on (inotify).
class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& file);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Opens seen since the last call.
    int take();

private:
    int fd_ = -1;
};

} // namespace qt_test

#pragma once

#include <filesystem>
#include <string>

namespace qt_test {

// Counts the files renamed onto, or written and closed under, one name in a folder:
// every whole-file write of that name is exactly one.
class FileWriteCounter {
public:
    FileWriteCounter(const std::filesystem::path& folder, std::string name);
    ~FileWriteCounter();
    FileWriteCounter(const FileWriteCounter&) = delete;
    FileWriteCounter& operator=(const FileWriteCounter&) = delete;

    bool ok() const { return fd_ >= 0; }

    // Writes seen since the last call.
    int take();

private:
    std::string name_;
    int fd_ = -1;
};

} // namespace qt_test

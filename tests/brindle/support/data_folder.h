#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace brindle_test {

// A fresh framework data folder for each test: the process-wide folders point into a
// temporary folder while the test runs and back to their defaults afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path data() const { return dir_ / "data"; }
    std::filesystem::path file(const std::string& rel) const { return data() / rel; }
    // The names in a folder, sorted.
    std::vector<std::string> names_in(const std::filesystem::path& folder) const;

private:
    qt_test::TempDir dir_;
};

// Sets the file-size limit for this process while it lives, so that writes past it
// fail (with the signal that would end the process ignored); even root cannot write
// past it, which makes a failing write testable anywhere.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long old_soft_ = 0;
    void (*old_handler_)(int) = nullptr;
};

} // namespace brindle_test

#pragma once

#include <string>
#include <string_view>

#include "support/test_support.h"

namespace story_test {

// The hand-written data folder under tests/fixtures/story_data.
std::string story_data_dir();

// A copy of that data folder in a temporary folder, for tests that change a file.
class StoryDataCopy {
public:
    StoryDataCopy();
    std::string path() const { return dir_.path().string(); }
    // Replaces (or adds) tables/<name> with text.
    void write_table(std::string_view name, std::string_view text) const;
    void remove_table(std::string_view name) const;

private:
    qt_test::TempDir dir_;
};

} // namespace story_test

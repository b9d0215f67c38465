/*
 * Finds the fixture data folder and gives a test its own recursive copy in a temporary directory,
 * so writing or removing a table there leaves the shared fixtures unchanged.
 */
#include "story_data.h"

#include <filesystem>

namespace story_test {

std::string story_data_dir()
{
    return (qt_test::fixtures_dir() / "story_data").string();
}

StoryDataCopy::StoryDataCopy()
{
    std::filesystem::copy(story_data_dir(), dir_.path(), std::filesystem::copy_options::recursive);
}

void StoryDataCopy::write_table(std::string_view name, std::string_view text) const
{
    qt_test::write_file(dir_.path() / "tables" / name, text);
}

void StoryDataCopy::remove_table(std::string_view name) const
{
    std::filesystem::remove(dir_.path() / "tables" / name);
}

} // namespace story_test

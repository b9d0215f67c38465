/*
 * Points the framework's project paths at a temporary folder around each test, and lowers the
 * process's file-size limit for as long as a FileSizeLimit lives.
 */
#include "brindle/support/data_folder.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

#include "brindle/api/brindle_start_config.h"
#include "brindle/core/project_paths.h"

namespace brindle_test {

void DataFolderTest::SetUp()
{
    BrindleStartConfig config;
    config.data_dir = data().string();
    configure_project_paths(config);
}

void DataFolderTest::TearDown()
{
    configure_project_paths(BrindleStartConfig{});
}

std::vector<std::string> DataFolderTest::names_in(const std::filesystem::path& folder) const
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    // Ignored before the limit drops, so that a write past it returns an error instead of raising
    // a signal that ends the process.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    old_soft_ = limit.rlim_cur;
    // Only the soft limit changes; the hard one stays, which lets the destructor raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = old_soft_;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The handler returns only once the old limit is back.
    std::signal(SIGXFSZ, old_handler_);
}

} // namespace brindle_test

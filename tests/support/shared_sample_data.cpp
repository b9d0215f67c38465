/*
 * One static object makes the sample folder at the first request and keeps the outcome, good or
 * bad, for every later one.
 */
#include "support/shared_sample_data.h"

#include "make_sample_data/sample_data.h"
#include "support/test_support.h"

namespace qt_test {

namespace {

// dir is declared before folder, which is built from it.
struct SharedSampleData {
    TempDir dir;
    std::filesystem::path folder = dir / "data";
    bool made = false;
    std::string error;

    SharedSampleData()
    {
        SampleDataOptions options;
        options.folder = folder.string();
        std::string summary;
        made = make_sample_data(options, summary, error);
    }
};

} // namespace

bool shared_sample_data(std::filesystem::path& folder, std::string& error)
{
    // Initialisation of a local static runs once, even when threads make the first call together.
    static const SharedSampleData sample;
    folder = sample.folder;
    error = sample.error;
    return sample.made;
}

bool copy_shared_sample_data(const std::filesystem::path& to, std::string& error)
{
    std::filesystem::path folder;
    return shared_sample_data(folder, error) && copy_folder(folder, to, error);
}

} // namespace qt_test

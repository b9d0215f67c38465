/*
 * Helpers for tests that work with files: temporary folders and file names that clean up after
 * themselves, whole-file reads and writes, and a folder copy that keeps file times. Clean-up runs
 * in destructors and ignores errors, so it can't throw there.
 */
#include "support/test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace qt_test {

TempDir::TempDir()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("quarrytide-test-" + std::to_string(random()));
        std::error_code error;
        // create_directory is false for a folder that already exists, so one in use is not taken
        // over and another number is drawn.
        if (std::filesystem::create_directory(path_, error))
            return;
    }
}

TempDir::~TempDir()
{
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void write_file(const std::filesystem::path& path, std::string_view bytes)
{
    // A bare file name has an empty parent path, which create_directories would reject.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool copy_folder(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    fs::copy(from, to, fs::copy_options::recursive, code);
    // A copy is written now: each file takes its original's time back.
    fs::recursive_directory_iterator it, end;
    // After a failed copy, it stays equal to end, so the loop is skipped and the error is reported
    // below.
    if (!code)
        it = fs::recursive_directory_iterator(from, code);
    for (; !code && it != end; it.increment(code)) {
        if (it->is_regular_file(code)) {
            const fs::file_time_type time = it->last_write_time(code);
            // The path below from is put under to: from/a/b.txt sets the time of to/a/b.txt.
            if (!code)
                fs::last_write_time(to / it->path().lexically_relative(from), time, code);
        }
        // Leaving here keeps the error: a successful increment would clear code.
        if (code)
            break;
    }
    if (code) {
        error = "copy of " + from.string() + " to " + to.string() + ": " + code.message();
        return false;
    }
    return true;
}

namespace {

// The files process_temp_file named, removed when the test program ends so that runs leave
// nothing in the shared temporary folder.
class HandedOutFiles {
public:
    HandedOutFiles() = default;
    HandedOutFiles(const HandedOutFiles&) = delete;
    HandedOutFiles& operator=(const HandedOutFiles&) = delete;
    ~HandedOutFiles()
    {
        for (const std::string& path : paths_) {
            // A named file that was never created is no error for remove.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }

    void add(const std::string& path)
    {
        // Tests may ask for one name many times or from several threads; the path is held once.
        const std::lock_guard<std::mutex> lock(mutex_);
        if (std::find(paths_.begin(), paths_.end(), path) == paths_.end())
            paths_.push_back(path);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

HandedOutFiles& handed_out_files()
{
    // Built on first use, so a static initialiser elsewhere can already ask for a file name.
    static HandedOutFiles files;
    return files;
}

} // namespace

std::string process_temp_file(std::string_view name)
{
    // For process 1234, "a.bin" becomes "1234-a.bin". The same name gives the same path again
    // within the process.
    std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + std::string(name)))
            .string();
    handed_out_files().add(path);
    return path;
}

std::filesystem::path fixtures_dir()
{
    if (const char* dir = std::getenv("QT_TEST_FIXTURES"))
        return dir;
    // __FILE__ lies in tests/support, so two parents up is tests. The environment variable takes
    // precedence.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
}

} // namespace qt_test

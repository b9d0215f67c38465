#include "support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include <unistd.h>

namespace qt_test {

TempDir::TempDir()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("quarrytide-test-" + std::to_string(random()));
        std::error_code error;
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

std::string process_temp_file(std::string_view name)
{
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + std::string(name)))
        .string();
}

std::filesystem::path fixtures_dir()
{
    if (const char* dir = std::getenv("QT_TEST_FIXTURES"))
        return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";
}

} // namespace qt_test

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qt_test {

// A fresh folder under the system temp folder, removed with everything in it when
// the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes bytes to a file, creating its parent folders.
void write_file(const std::filesystem::path& path, std::string_view bytes);
std::string read_file(const std::filesystem::path& path);

// Copies the folder from and everything in it to to, each file keeping its last-write time:
// packs cooked from from find to's files unchanged (their check compares size and time).
// False with the reason.
bool copy_folder(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

// A file name under the system temp folder that only this process uses: test programs
// running side by side never share one. The file is removed when the program ends.
std::string process_temp_file(std::string_view name);

// tests/fixtures in the source tree.
std::filesystem::path fixtures_dir();

} // namespace qt_test

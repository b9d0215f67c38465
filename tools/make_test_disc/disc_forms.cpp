/*
 * Puts a list of disc files on the host's file system, as a folder tree or as one image. Both
 * routes end in a helper that writes a .part file beside the target and then renames it, so a
 * failed write leaves nothing half done under the final name. The folder is written file by file,
 * and a failure there keeps the files already renamed.
 */
#include "make_test_disc/disc_forms.h"

#include <filesystem>
#include <fstream>

#include "make_test_disc/xdvdfs_image.h"

namespace {

// Writes the bytes at offset into a new file at path (holes before them), through a
// temporary name.
bool forms_write_whole(const std::filesystem::path& path, const std::uint8_t* bytes, std::size_t length,
                       std::uint64_t offset, std::string& error)
{
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Seeking past the end of the new file is what makes the hole; the first byte then lands
        // exactly at offset.
        if (out && offset != 0)
            out.seekp(static_cast<std::streamoff>(offset));
        if (out && length != 0)
            out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
        // Closing flushes the buffer, so the test below also catches an error that shows up only
        // then.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            error = "test disc: can't write " + path.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "test disc: can't write " + path.string();
        return false;
    }
    return true;
}

} // namespace

bool write_game_folder(const std::string& folder, const std::vector<TestDiscFile>& files, std::string& error)
{
    const std::filesystem::path root = folder;
    std::error_code ec;
    // A missing folder passes, since create_directories makes it in the loop.
    if (std::filesystem::exists(root, ec) && !std::filesystem::is_empty(root, ec)) {
        error = "test disc: " + folder + " isn't empty; give a new folder";
        return false;
    }
    for (const TestDiscFile& file : files) {
        const std::filesystem::path path = root / file.path;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "test disc: can't make " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
        if (!forms_write_whole(path, file.bytes.data(), file.bytes.size(), 0, error))
            return false;
    }
    return true;
}

bool write_disc_image(const std::string& path, const std::vector<TestDiscFile>& files,
                      std::uint64_t partition_offset, std::string& error)
{
    std::vector<std::uint8_t> partition;
    // The whole partition is built in memory first, so a failed build touches no file.
    if (!build_xdvdfs_partition(files, partition, error))
        return false;
    return forms_write_whole(path, partition.data(), partition.size(), partition_offset, error);
}

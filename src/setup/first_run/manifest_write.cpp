#include "setup/first_run/manifest_write.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/path_from_utf8.h"
#include "base/stale_temporaries.h"
#include "base/whole_file_write.h"
#include "setup/extract_write.h"
#include "setup/source_fd.h"

namespace {

constexpr std::string_view kManifestJoinedHeader =
    ";; every family's manifest/<family>.sexp joined (gs_extract, docs/assets.md)\n";

// Only an exact ".sexp" after the name's last '.'.
bool manifest_is_family_file(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".sexp") == 0;
}

// The most one family's manifest file may hold: far more than any family writes, so a file
// grown by something else can't take the memory.
constexpr std::uint64_t kManifestFamilyBytesMax = 64ull << 20;
// And the joined manifest: seventeen families' files with plenty of room.
constexpr std::uint64_t kManifestJoinedBytesMax = 256ull << 20;

// A family file's bytes; false for anything but a readable regular file of at most the bound
// (opened without blocking: a FIFO or a device would never end).
bool manifest_read_family_file(const std::filesystem::path& path, std::string& bytes)
{
    const SourceFd file(path.string());
    if (file.get() < 0 || file.size() > kManifestFamilyBytesMax) {
        return false;
    }
    bytes.assign(static_cast<std::size_t>(file.size()), '\0');
    return source_fd_read(file, 0, reinterpret_cast<std::uint8_t*>(bytes.data()), file.size());
}

} // namespace

bool write_family_manifest(const ExtractContext& context, const FamilyManifest& manifest)
{
    std::string text =
        ";; " + manifest.family + ": written by gs_extract (tools/extract), see docs/assets.md\n";
    for (const std::string& entry : manifest.entries) {
        text += entry;
        text += '\n';
    }
    std::string error;
    return write_extract_file(context.out_dir, "manifest/" + manifest.family + ".sexp", text, error) ==
           ExtractWrite::written;
}

bool write_joined_manifest(const ExtractContext& context)
{
    const std::filesystem::path folder = path_from_utf8(context.out_dir + "/manifest");
    std::vector<std::string> names;
    std::error_code error;
    // A missing or unreadable folder is no error: nothing to join.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (manifest_is_family_file(name)) {
            names.push_back(std::move(name));
        }
    }
    // Byte order of the names: the path order within one folder.
    std::sort(names.begin(), names.end());

    std::string joined(kManifestJoinedHeader);
    for (const std::string& name : names) {
        std::string bytes;
        if (!manifest_read_family_file(folder / name, bytes) ||
            joined.size() + bytes.size() > kManifestJoinedBytesMax) {
            return false;
        }
        joined += bytes;
    }
    const std::string path = context.out_dir + "/manifest.sexp";
    remove_stale_temporaries(context.out_dir, "manifest.sexp");
    // The manifest vouches for every file before it: they reach the disk first, together,
    // then the manifest on its own.
    std::string write_error;
    return sync_file_system(context.out_dir, write_error) && write_file_whole(path, joined, write_error);
}

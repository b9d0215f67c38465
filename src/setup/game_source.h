#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "setup/source_failure.h"
#include "setup/source_fd.h"
#include "setup/source_file.h"

// The user's copy: a game folder or an XISO / full disc image. Disc paths match in any
// ASCII letter case, with '/' or '\' between names.
struct GameSource {
    std::string root;
    bool is_image = false;
    std::uint64_t partition_offset = 0;
    std::uint64_t image_size = 0;
    std::map<std::string, SourceFile> files;  // image only, by key
    std::map<std::string, std::string> names; // the same keys to the stored paths
    // The user's cancel, kept through an open: raised, the reads and the table walk stop.
    const std::atomic<bool>* cancel = nullptr;
};

// The most one read of the copy takes (a whole file or a range): more than any file the
// families use (the movies are the largest), so a damaged size can't take the memory.
inline constexpr std::uint64_t kSourceReadBytesMax = 512ull << 20;
// The most the path bytes an image's file table may hold in all.
inline constexpr std::uint64_t kSourcePathBytesMax = 32ull << 20;

// Resets the source and opens P as a folder or an image (whose file table is read whole).
// On success the error text is left as it was.
bool open_game_source(GameSource& source, const std::string& path, SourceFailure& failure,
                      std::string& error);

// Tracks how much directory table one open has read and how many path bytes it keeps, so a
// crafted image can't make it re-read huge tables without end or keep long nested paths.
struct XdvdfsWalkBudget {
    std::uint64_t table_bytes = 0;
    std::uint64_t path_bytes = 0;
};

// Adds one directory table's entries (and those of its subdirectories) to the maps.
bool xdvdfs_walk(GameSource& source, const SourceFd& image, std::uint32_t sector, std::uint32_t size,
                 const std::string& parent, int depth, XdvdfsWalkBudget& budget);

std::string describe_game_source(const GameSource& source);
bool source_has(const GameSource& source, const std::string& disc_path);
// The whole file; empty when it is missing, isn't a regular file, holds more than max_bytes
// or can't be read.
std::vector<std::uint8_t> read_source_file(const GameSource& source, const std::string& disc_path,
                                           std::uint64_t max_bytes = kSourceReadBytesMax);
// Checks the range against the file's size (and kSourceReadBytesMax) before it sizes out.
bool source_read_range(const GameSource& source, const std::string& disc_path, std::uint64_t offset,
                       std::uint64_t length, std::vector<std::uint8_t>& out);
// Whether the path names a file the reads would open: a regular file of the folder, a file
// entry of the image.
bool source_is_file(const GameSource& source, const std::string& disc_path);
// The files directly in a directory, by source_name_less; a name that couldn't be a plain file
// name (a control byte, '\') is left out.
std::vector<std::string> list_source_dir(const GameSource& source, const std::string& disc_path);
std::string source_path_key(const std::string& path);
// The folder entry a disc path names, inside the folder only: a path with a "." or ".." part
// gives an empty path.
std::filesystem::path resolve_folder_path(const GameSource& source, const std::string& disc_path);
// The text with a to z upper-cased and every other byte kept, whatever the process locale.
char ascii_upper(char c);
std::string ascii_upper(const std::string& text);
// ASCII case-insensitive byte order; a prefix comes first.
bool source_name_less(const std::string& a, const std::string& b);

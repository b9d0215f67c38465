/*
 * Gives the rest of setup one way to read a game copy, whether it is an extracted folder or a disc
 * image. open_game_source picks the kind: a folder is looked up on the file system at each
 * request, while an image has its directory tables walked once into maps keyed by upper-case path.
 * Later look-ups, reads and listings branch on is_image, and file data is reached through
 * open_source_data, which yields an open file with the start and size of the data in it. Paths
 * match without regard to ASCII case, and a cancel flag, when set, ends walks and reads early.
 */
#include "setup/game_source.h"

#include <SDL3/SDL_log.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <system_error>

#include "base/plain_name.h"

namespace {

constexpr std::uint64_t sector_size = 2048;
constexpr std::uint64_t volume_offset = 0x10000;
// One sector past volume_offset: an image must reach this far beyond a partition's start to hold
// the descriptor.
constexpr std::uint64_t volume_end = 0x10800;
constexpr std::uint32_t max_table_size = 0x4000000;
constexpr std::uint64_t max_table_bytes_per_open = 0x4000000;
constexpr int max_depth = 32;
constexpr std::size_t max_entries = 200000;
constexpr std::uint64_t cut_short_above = 0x10000000;
// Tried in this order; the second entry also serves as the size below which a large image may be
// reported as cut short.
constexpr std::uint64_t partition_offsets[] = {0, 0x18300000, 0xFD90000, 0x2080000};
constexpr char volume_magic[] = "MICROSOFT*XBOX*MEDIA";
// Leaves out the literal's closing zero byte, which the comparisons must not include.
constexpr std::size_t volume_magic_size = 20;

// A read is split so that a cancel is seen between its parts.
constexpr std::uint64_t read_chunk = 4u << 20;

// A source without a flag can't be cancelled.
bool cancelled(const GameSource& source)
{
    return source.cancel != nullptr && source.cancel->load();
}

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened to unsigned before its shift; a top byte of 0x80 or more shifted as a plain
// int would reach the sign bit.
std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Accepts the folder that holds Media, or the Media folder itself, in which case root moves up one
// level so that disc paths beginning with "Media/" still resolve.
bool open_folder(GameSource& source, const std::string& path, SourceFailure& failure, std::string& error)
{
    if (!resolve_folder_path(source, "Media").empty())
        return true;
    std::filesystem::path folder(path);
    // A path with a trailing slash has an empty last name; the parent path only drops the slash,
    // so "x/Media/" is treated as "x/Media".
    if (!folder.has_filename())
        folder = folder.parent_path();
    if (ascii_upper(folder.filename().string()) == "MEDIA") {
        GameSource parent;
        parent.root = folder.parent_path().string();
        // A folder that merely happens to be called Media isn't enough: it must hold binlink as
        // well.
        if (!resolve_folder_path(parent, "Media/binlink").empty()) {
            source.root = parent.root;
            return true;
        }
    }
    failure = SourceFailure::not_a_game_copy;
    error = path + " has no Media folder: it isn't an extracted Xbox disc";
    return false;
}

bool open_image(GameSource& source, const std::string& path, SourceFailure& failure, std::string& error)
{
    // A whole disc may be a block device; a FIFO, a socket or a terminal is refused unopened.
    const auto image = std::make_shared<const SourceFd>(path, true);
    if (image->get() < 0) {
        failure = SourceFailure::cannot_open;
        error =
            "can't open " + path + ": " +
            (image->why() == SourceOpen::not_regular ? "it isn't a file or a disc" : std::strerror(errno));
        return false;
    }
    source.image_size = image->size();

    // Zero filled, so a file shorter than a signature, or one that fails to read, matches none of
    // them.
    std::uint8_t head[8] = {};
    if (::pread(image->get(), head, sizeof head, 0) < 0)
        std::memset(head, 0, sizeof head);
    static constexpr std::uint8_t zip[] = {0x50, 0x4B, 0x03, 0x04};
    static constexpr std::uint8_t seven_zip[] = {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C};
    static constexpr std::uint8_t rar[] = {0x52, 0x61, 0x72, 0x21};
    if (std::memcmp(head, zip, sizeof zip) == 0 || std::memcmp(head, seven_zip, sizeof seven_zip) == 0 ||
        std::memcmp(head, rar, sizeof rar) == 0) {
        failure = SourceFailure::packed_archive;
        error = path + " is a compressed archive; unpack it first";
        return false;
    }

    // The first offset whose descriptor carries the magic decides the outcome: if its file table
    // is broken the image is refused, and the later offsets aren't tried.
    for (const std::uint64_t p : partition_offsets) {
        if (source.image_size < p + volume_end)
            continue;
        std::uint8_t descriptor[sector_size] = {};
        if (!source_fd_read(*image, p + volume_offset, descriptor, sizeof descriptor))
            continue;
        if (std::memcmp(descriptor, volume_magic, volume_magic_size) != 0)
            continue;
        source.partition_offset = p;
        // One budget for the whole tree, passed by reference through the recursion, so its limits
        // cover the sum of all directories.
        XdvdfsWalkBudget budget;
        const bool walked =
            xdvdfs_walk(source, *image, le32(descriptor + 0x14), le32(descriptor + 0x18), "", 0, budget);
        // The descriptor carries the magic at both ends: 0x7EC + 20 = 0x800, the last byte of the
        // 2048-byte sector. A volume that lists nothing is refused as well.
        if (walked && std::memcmp(descriptor + 0x7EC, volume_magic, volume_magic_size) == 0 &&
            !source.files.empty()) {
            // Closed again: every read opens the image anew.
            source.is_image = true;
            return true;
        }
        failure = SourceFailure::damaged;
        error = path + ": the disc image's file table is broken or the image is cut short";
        return false;
    }
    failure = SourceFailure::not_a_game_copy;
    error = path + " is not an Xbox disc image (no XDVDFS volume)";
    // Only a hint for the user: the file is large, yet ends before the second partition offset, so
    // a volume there could not be seen.
    if (source.image_size > cut_short_above && source.image_size < partition_offsets[1])
        error += ", or it is cut short";
    return false;
}

// A disc path's names below the folder, split at '/' or '\', empty names dropped; false for a
// "." or ".." name, which could leave the folder.
bool folder_parts(const std::string& disc_path, std::vector<std::string>& parts)
{
    parts.clear();
    std::string name;
    // Runs one step past the end, so the last name is finished the same way as one followed by a
    // separator. "d:\a\\b" gives "d:", "a" and "b".
    for (std::size_t i = 0; i <= disc_path.size(); ++i) {
        if (i < disc_path.size() && disc_path[i] != '/' && disc_path[i] != '\\') {
            name.push_back(disc_path[i]);
            continue;
        }
        if (name == "." || name == "..")
            return false;
        if (!name.empty())
            parts.push_back(std::move(name));
        // Needed even after the move above, which leaves the string valid but with unspecified
        // content.
        name.clear();
    }
    return true;
}

// A name for the log with its control bytes written as \xNN, so none reaches a terminal.
std::string printable_name(const std::string& name)
{
    std::string text;
    for (const char c : name) {
        // Taken as unsigned, or on platforms with a signed char the bytes from 0x80 up would count
        // as negative and be escaped as control bytes, spoiling UTF-8 names.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            text += escape;
        } else {
            text.push_back(c);
        }
    }
    return text;
}

// Keeps a listed name only when it could be a plain file name of the data.
void list_plain_name(std::vector<std::string>& names, std::string name, const std::string& disc_path)
{
    if (is_plain_relative_name(name)) {
        names.push_back(std::move(name));
        return;
    }
    SDL_Log("setup: %s/%s: not a plain file name; left out", disc_path.c_str(), printable_name(name).c_str());
}

// Where a file's bytes are: the open file (the image, or the folder's own file) and the start
// and size of its data in it. Null when the path names no file the reads may open.
std::shared_ptr<const SourceFd> open_source_data(const GameSource& source, const std::string& disc_path,
                                                 std::uint64_t& start, std::uint64_t& size)
{
    // An image needs no path checks on the file system: the key either is in the walked table or
    // isn't, and directories are refused.
    if (source.is_image) {
        const auto found = source.files.find(source_path_key(disc_path));
        if (found == source.files.end() || found->second.is_dir)
            return nullptr;
        start = found->second.offset;
        size = found->second.size;
        // Opened anew for every read, as a folder's files are.
        std::shared_ptr<const SourceFd> image = std::make_shared<const SourceFd>(source.root, true);
        return image->get() < 0 ? nullptr : image;
    }
    const std::filesystem::path resolved = resolve_folder_path(source, disc_path);
    if (resolved.empty())
        return nullptr;
    // A link may lead out of the copy (to a device, to the user's other files): only what lies
    // inside the folder is opened.
    std::error_code real_error;
    // Two separate codes, because a successful second call would clear the error left by the
    // first.
    std::error_code top_error;
    const std::filesystem::path real = std::filesystem::canonical(resolved, real_error);
    const std::filesystem::path top = std::filesystem::canonical(source.root, top_error);
    if (real_error || top_error)
        return nullptr;
    const std::string& real_text = real.native();
    const std::string& top_text = top.native();
    // A prefix match alone isn't enough: with the root "/a/copy", the path "/a/copy2/x" also
    // starts with it, so the next character must be a slash. The root "/" already ends in one and
    // is exempt.
    if (real_text.compare(0, top_text.size(), top_text) != 0 ||
        (real_text.size() > top_text.size() && real_text[top_text.size()] != '/' && top_text != "/")) {
        SDL_Log("setup: %s leads out of the copy; it is not read", resolved.string().c_str());
        return nullptr;
    }
    // Opens the canonical path, the one just compared with the root, rather than the path as it
    // was asked for.
    auto file = std::make_shared<const SourceFd>(real.string());
    if (file->get() < 0) {
        if (file->why() == SourceOpen::not_regular)
            SDL_Log("setup: %s isn't a regular file; it is not read", resolved.string().c_str());
        return nullptr;
    }
    start = 0;
    size = file->size();
    return file;
}

} // namespace

// Changes only a to z and ignores the locale, so the bytes of a UTF-8 name pass through unchanged.
char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ascii_upper(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = ascii_upper(c);
    return out;
}

bool open_game_source(GameSource& source, const std::string& path, SourceFailure& failure, std::string& error)
{
    // The caller's cancel flag has to survive the reset, which drops everything else a former open
    // left in the source.
    const std::atomic<bool>* cancel = source.cancel;
    source = GameSource{};
    source.cancel = cancel;
    source.root = path;
    failure = SourceFailure::none;
    if (path.empty()) {
        failure = SourceFailure::cannot_open;
        error = "nothing at (no path)";
        return false;
    }
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (code || !std::filesystem::exists(status)) {
        failure = SourceFailure::cannot_open;
        error = "nothing at " + path;
        return false;
    }
    if (std::filesystem::is_directory(status))
        return open_folder(source, path, failure, error);
    return open_image(source, path, failure, error);
}

// Reads one directory table and adds its entries to the maps, then recurses into subdirectories.
// The table is a binary tree whose links are offsets in 4-byte units. False means the whole walk
// failed or was cancelled; entries added before that stay in the maps, so the caller must not use
// them.
bool xdvdfs_walk(GameSource& source, const SourceFd& image, std::uint32_t sector, std::uint32_t size,
                 const std::string& parent, int depth, XdvdfsWalkBudget& budget)
{
    // An empty directory has no table, so its sector is never looked at.
    if (size == 0)
        return true;
    if (cancelled(source))
        return false;
    if (depth > max_depth || size > max_table_size)
        return false;
    // sector_size is 64 bits wide, so the product can't wrap: the largest 32-bit sector number
    // gives less than 2^43.
    const std::uint64_t start = source.partition_offset + sector * sector_size;
    if (start + size > source.image_size)
        return false;
    // Directories may share one table; bound the reading over the whole open.
    budget.table_bytes += size;
    if (budget.table_bytes > max_table_bytes_per_open)
        return false;
    std::vector<std::uint8_t> table(size);
    if (!source_fd_read(image, start, table.data(), table.size()))
        return false;

    // The entries still to visit, kept on an explicit stack: a table degenerated into one long
    // chain then costs no call depth, which only nested directories use.
    std::vector<std::uint32_t> stack = {0};
    // Offsets already handled. Links that loop back or meet at one entry are followed once, which
    // guarantees that the loop ends.
    std::set<std::uint32_t> visited;
    while (!stack.empty()) {
        // A link of 5 points at byte 20 of the table.
        const std::uint32_t b = 4 * stack.back();
        stack.pop_back();
        if (!visited.insert(b).second)
            continue;
        // An entry has 14 fixed bytes before its name; they must lie inside the table before any
        // of them is read.
        if (std::uint64_t{b} + 14 > size)
            return false;
        const std::uint8_t* entry = table.data() + b;
        const std::uint16_t left = le16(entry);
        const std::uint16_t right = le16(entry + 2);
        // Both links all ones mark a slot without an entry; it is skipped, not treated as damage.
        if (left == 0xFFFF && right == 0xFFFF)
            continue;
        const std::uint32_t data_sector = le32(entry + 4);
        const std::uint32_t data_size = le32(entry + 8);
        const bool is_dir = (entry[12] & 0x10) != 0;
        const std::uint8_t name_length = entry[13];
        if (name_length == 0 || std::uint64_t{b} + 14 + name_length > size)
            return false;
        // 0 would lead back to the root entry and 0xFFFF is the filler value, so both mean that
        // there is no child on this side.
        if (left >= 1 && left <= 0xFFFE)
            stack.push_back(left);
        if (right >= 1 && right <= 0xFFFE)
            stack.push_back(right);
        const std::string name(reinterpret_cast<const char*>(entry + 14), name_length);
        // Either separator would split the name where every look-up splits a path.
        if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
            return false;
        const std::string path = parent.empty() ? name : parent + "/" + name;
        const std::uint64_t data_offset = source.partition_offset + data_sector * sector_size;
        // Only files are checked here; a directory's extent is checked when the walk enters it,
        // where an empty one may carry any sector.
        if (!is_dir && data_offset + data_size > source.image_size)
            return false;
        // Each entry keeps its whole path twice (key and name): nested long names sharing
        // tables would otherwise grow the maps far past the tables' bytes.
        budget.path_bytes += 2 * path.size();
        if (budget.path_bytes > kSourcePathBytesMax)
            return false;
        const std::string key = ascii_upper(path);
        // Names that differ only in ASCII case share a key, and the one visited later replaces the
        // earlier in both maps. The two maps must be filled together, as the listing looks up the
        // stored spelling by the key found in files.
        source.files[key] = SourceFile{data_offset, data_size, is_dir};
        source.names[key] = path;
        if (source.files.size() > max_entries)
            return false;
        // A directory that contains itself can't recurse forever: the depth limit and the budget
        // both stop it.
        if (is_dir && !xdvdfs_walk(source, image, data_sector, data_size, path, depth + 1, budget))
            return false;
    }
    return true;
}

std::string describe_game_source(const GameSource& source)
{
    if (!source.is_image)
        return "folder " + source.root;
    char offset[32];
    std::snprintf(offset, sizeof offset, "0x%llx", static_cast<unsigned long long>(source.partition_offset));
    // The entry count includes directories, which the walk stores alongside the files.
    return std::string(source.partition_offset == 0 ? "XISO image " : "full disc image ") + source.root +
           " (game partition at " + offset + ", " + std::to_string(source.files.size()) + " entries)";
}

// The look-up form of a path: upper case, single '/' between names, none at either end.
// "\media//a.bin" and "Media/A.BIN" both give "MEDIA/A.BIN". A ".." is kept as a plain name and
// finds nothing, because the walk admits no such entry.
std::string source_path_key(const std::string& path)
{
    std::string key;
    std::string name;
    auto flush = [&] {
        if (name.empty())
            return;
        if (!key.empty())
            key.push_back('/');
        key += name;
        name.clear();
    };
    for (const char c : path) {
        if (c == '/' || c == '\\')
            flush();
        else
            name.push_back(ascii_upper(c));
    }
    // The last name has no separator after it to trigger this.
    flush();
    return key;
}

// Finds a disc path on the file system, with an empty result when it doesn't exist, holds a "." or
// ".." name, or a cancel came. A path without any names resolves to the root itself. Links are not
// examined here; open_source_data does that before it opens a file.
std::filesystem::path resolve_folder_path(const GameSource& source, const std::string& disc_path)
{
    // Names from the executable: d:\..\x or a leading separator must not leave the folder.
    std::vector<std::string> parts;
    if (!folder_parts(disc_path, parts))
        return {};
    // The path as spelled comes first: when it exists, one status call saves listing every folder
    // on the way.
    std::filesystem::path direct(source.root);
    for (const std::string& part : parts)
        direct /= part;
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(direct, code);
    if (!code && std::filesystem::exists(status))
        return direct;

    // Otherwise each level is listed and matched without regard to case. Where two names differ
    // only in case, the first one listed wins, whatever order the file system uses.
    std::filesystem::path current(source.root);
    for (const std::string& part : parts) {
        if (cancelled(source))
            return {};
        const std::string name = ascii_upper(part);
        bool found = false;
        std::error_code list_code;
        // The error code forms are used so that an unreadable folder ends the loop as "not found"
        // instead of throwing.
        for (std::filesystem::directory_iterator it(current, list_code), end; !list_code && it != end;
             it.increment(list_code)) {
            if (ascii_upper(it->path().filename().string()) == name) {
                current = it->path();
                found = true;
                break;
            }
        }
        if (!found)
            return {};
    }
    return current;
}

// True for directories as well as files; source_is_file is the stricter question.
bool source_has(const GameSource& source, const std::string& disc_path)
{
    if (source.is_image)
        return source.files.count(source_path_key(disc_path)) != 0;
    return !resolve_folder_path(source, disc_path).empty();
}

// Answers by really opening the file and closing it again, so a file without read permission
// counts as no file.
bool source_is_file(const GameSource& source, const std::string& disc_path)
{
    std::uint64_t start = 0;
    std::uint64_t size = 0;
    return open_source_data(source, disc_path, start, size) != nullptr;
}

// Reads exactly length bytes or fails; there is no short success. A failure empties out, except
// when the file can't be opened or an image refuses the range, where out keeps its former content.
bool source_read_range(const GameSource& source, const std::string& disc_path, std::uint64_t offset,
                       std::uint64_t length, std::vector<std::uint8_t>& out)
{
    std::uint64_t start = 0;
    std::uint64_t size = 0;
    const std::shared_ptr<const SourceFd> file = open_source_data(source, disc_path, start, size);
    // The sizes come from the executable: checked against the file before out is sized.
    if (!file)
        return false;
    // The order of the tests matters: once offset <= size is known, size - offset can't wrap,
    // whereas offset + length could. With size 10 and offset 8, a length of 3 is refused because
    // only 2 bytes remain.
    if (offset > size || length > size - offset || length > kSourceReadBytesMax) {
        // An image refuses from its file table; a folder file's read runs short, which empties out.
        if (!source.is_image)
            out.clear();
        return false;
    }
    out.assign(length, 0);
    for (std::uint64_t done = 0; done < length; done += read_chunk) {
        // The last part takes what is left: 10 MiB is read as 4, 4 and 2.
        const std::uint64_t part = std::min(read_chunk, length - done);
        if (cancelled(source) || !source_fd_read(*file, start + offset + done, out.data() + done, part)) {
            out.clear();
            return false;
        }
    }
    return true;
}

// An empty result stands for an empty file and for every failure alike, so a caller that must tell
// them apart has to ask separately.
std::vector<std::uint8_t> read_source_file(const GameSource& source, const std::string& disc_path,
                                           std::uint64_t max_bytes)
{
    std::vector<std::uint8_t> out;
    std::uint64_t start = 0;
    std::uint64_t size = 0;
    // Opened here only to learn the size; source_read_range opens the file again and checks the
    // range against the size it finds then.
    if (!open_source_data(source, disc_path, start, size))
        return out;
    if (size > max_bytes) {
        SDL_Log("setup: %s holds %llu bytes, more than the %llu it may; it is not read", disc_path.c_str(),
                static_cast<unsigned long long>(size), static_cast<unsigned long long>(max_bytes));
        return out;
    }
    if (!source_read_range(source, disc_path, 0, size, out))
        out.clear();
    return out;
}

// Lists the files directly inside a folder, without its subfolders, spelled as the copy has them.
// An unknown folder gives an empty list.
std::vector<std::string> list_source_dir(const GameSource& source, const std::string& disc_path)
{
    std::vector<std::string> names;
    if (source.is_image) {
        const std::string key = source_path_key(disc_path);
        if (key.empty())
            return names;
        // The closing slash keeps neighbours out: "MEDIA/A/" doesn't match "MEDIA/AB/X".
        const std::string prefix = key + "/";
        // The keys are ordered, so those sharing the prefix stand together and the first one
        // without it ends the search.
        for (auto it = source.files.lower_bound(prefix); it != source.files.end(); ++it) {
            if (it->first.compare(0, prefix.size(), prefix) != 0)
                break;
            // Another slash after the prefix means that the entry lies in a deeper folder.
            if (it->second.is_dir || it->first.find('/', prefix.size()) != std::string::npos)
                continue;
            const std::string& stored = source.names.at(it->first);
            list_plain_name(names, stored.substr(stored.rfind('/') + 1), disc_path);
        }
        return names;
    }
    const std::filesystem::path folder = resolve_folder_path(source, disc_path);
    if (folder.empty())
        return names;
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code type_code;
        bool regular = false;
        // Looks at the entry itself without following a link. A plain file is listed straight
        // away; a link, or an entry of unclear type, must also pass source_is_file, which refuses
        // targets outside the copy.
        const std::filesystem::file_type type = it->symlink_status(type_code).type();
        if (!type_code && type != std::filesystem::file_type::symlink &&
            type != std::filesystem::file_type::none && type != std::filesystem::file_type::unknown)
            regular = type == std::filesystem::file_type::regular;
        else
            regular = it->is_regular_file(type_code) && !type_code &&
                      source_is_file(source, disc_path + "/" + it->path().filename().string());
        if (regular)
            list_plain_name(names, it->path().filename().string(), disc_path);
    }
    // A directory iterator promises no order, so sorting keeps the result from depending on the
    // file system.
    std::sort(names.begin(), names.end(), source_name_less);
    return names;
}

// Orders names by their upper-case bytes, with a shorter name before a longer one that begins with
// it. Names equal but for case count as equivalent, and "a_" comes after "AB" because '_' lies
// above 'Z'.
bool source_name_less(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so that bytes above 0x7F sort after ASCII whether or not char is
        // signed.
        const auto x = static_cast<unsigned char>(ascii_upper(a[i]));
        const auto y = static_cast<unsigned char>(ascii_upper(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

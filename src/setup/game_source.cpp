#include "setup/game_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <system_error>

namespace {

constexpr std::uint64_t sector_size = 2048;
constexpr std::uint64_t volume_offset = 0x10000;
constexpr std::uint64_t volume_end = 0x10800;
constexpr std::uint32_t max_table_size = 0x4000000;
constexpr std::uint64_t max_table_bytes_per_open = 0x4000000;
constexpr int max_depth = 32;
constexpr std::size_t max_entries = 200000;
constexpr std::uint64_t cut_short_above = 0x10000000;
constexpr std::uint64_t partition_offsets[] = {0, 0x18300000, 0xFD90000, 0x2080000};
constexpr char volume_magic[] = "MICROSOFT*XBOX*MEDIA";
constexpr std::size_t volume_magic_size = 20;

struct IoCloser {
    void operator()(SDL_IOStream* stream) const { SDL_CloseIO(stream); }
};
using IoStream = std::unique_ptr<SDL_IOStream, IoCloser>;

// Reads until length bytes are in; false on a read that returns nothing.
bool read_fully(SDL_IOStream* stream, std::uint8_t* out, std::size_t length)
{
    std::size_t done = 0;
    while (done < length) {
        const std::size_t got = SDL_ReadIO(stream, out + done, length - done);
        if (got == 0)
            return false;
        done += got;
    }
    return true;
}

bool seek_to(SDL_IOStream* stream, std::uint64_t offset)
{
    return SDL_SeekIO(stream, static_cast<Sint64>(offset), SDL_IO_SEEK_SET) >= 0;
}

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool open_folder(GameSource& source, const std::string& path, SourceFailure& failure, std::string& error)
{
    if (!resolve_folder_path(source, "Media").empty())
        return true;
    std::filesystem::path folder(path);
    if (!folder.has_filename())
        folder = folder.parent_path();
    if (ascii_upper(folder.filename().string()) == "MEDIA") {
        GameSource parent;
        parent.root = folder.parent_path().string();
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
    IoStream stream(SDL_IOFromFile(path.c_str(), "rb"));
    if (!stream) {
        failure = SourceFailure::cannot_open;
        error = "can't open " + path + ": " + SDL_GetError();
        return false;
    }
    const Sint64 size = SDL_GetIOSize(stream.get());
    source.image_size = size < 0 ? 0 : static_cast<std::uint64_t>(size);

    std::uint8_t head[8] = {};
    if (seek_to(stream.get(), 0)) {
        std::size_t done = 0;
        while (done < sizeof head) {
            const std::size_t got = SDL_ReadIO(stream.get(), head + done, sizeof head - done);
            if (got == 0)
                break;
            done += got;
        }
    }
    static constexpr std::uint8_t zip[] = {0x50, 0x4B, 0x03, 0x04};
    static constexpr std::uint8_t seven_zip[] = {0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C};
    static constexpr std::uint8_t rar[] = {0x52, 0x61, 0x72, 0x21};
    if (std::memcmp(head, zip, sizeof zip) == 0 || std::memcmp(head, seven_zip, sizeof seven_zip) == 0 ||
        std::memcmp(head, rar, sizeof rar) == 0) {
        failure = SourceFailure::packed_archive;
        error = path + " is a compressed archive; unpack it first";
        return false;
    }

    for (const std::uint64_t p : partition_offsets) {
        if (source.image_size < p + volume_end)
            continue;
        if (!seek_to(stream.get(), p + volume_offset))
            continue;
        std::uint8_t descriptor[sector_size] = {};
        if (!read_fully(stream.get(), descriptor, sizeof descriptor))
            continue;
        if (std::memcmp(descriptor, volume_magic, volume_magic_size) != 0)
            continue;
        source.partition_offset = p;
        XdvdfsWalkBudget budget;
        const bool walked = xdvdfs_walk(source, stream.get(), le32(descriptor + 0x14),
                                        le32(descriptor + 0x18), "", 0, budget);
        if (walked && std::memcmp(descriptor + 0x7EC, volume_magic, volume_magic_size) == 0 &&
            !source.files.empty()) {
            source.is_image = true;
            // Kept open: the extraction reads thousands of small files from it.
            source.image_fd = std::make_shared<const SourceFd>(path);
            return true;
        }
        failure = SourceFailure::damaged;
        error = path + ": the disc image's file table is broken or the image is cut short";
        return false;
    }
    failure = SourceFailure::not_a_game_copy;
    error = path + " is not an Xbox disc image (no XDVDFS volume)";
    if (source.image_size > cut_short_above && source.image_size < partition_offsets[1])
        error += ", or it is cut short";
    return false;
}

// A disc path as a path below the folder: '\\' read as '/'.
std::string folder_relative(const std::string& disc_path)
{
    std::string relative = disc_path;
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return relative;
}

bool is_folder_path(const std::filesystem::path& path)
{
    std::error_code code;
    return std::filesystem::is_directory(path, code);
}

} // namespace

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
    source = GameSource{};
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

bool xdvdfs_walk(GameSource& source, SDL_IOStream* stream, std::uint32_t sector, std::uint32_t size,
                 const std::string& parent, int depth, XdvdfsWalkBudget& budget)
{
    if (size == 0)
        return true;
    if (depth > max_depth || size > max_table_size)
        return false;
    const std::uint64_t start = source.partition_offset + sector * sector_size;
    if (start + size > source.image_size)
        return false;
    // Directories may share one table; bound the reading over the whole open.
    budget.table_bytes += size;
    if (budget.table_bytes > max_table_bytes_per_open)
        return false;
    std::vector<std::uint8_t> table(size);
    if (!seek_to(stream, start) || !read_fully(stream, table.data(), table.size()))
        return false;

    std::vector<std::uint32_t> stack = {0};
    std::set<std::uint32_t> visited;
    while (!stack.empty()) {
        const std::uint32_t b = 4 * stack.back();
        stack.pop_back();
        if (!visited.insert(b).second)
            continue;
        if (std::uint64_t{b} + 14 > size)
            return false;
        const std::uint8_t* entry = table.data() + b;
        const std::uint16_t left = le16(entry);
        const std::uint16_t right = le16(entry + 2);
        if (left == 0xFFFF && right == 0xFFFF)
            continue;
        const std::uint32_t data_sector = le32(entry + 4);
        const std::uint32_t data_size = le32(entry + 8);
        const bool is_dir = (entry[12] & 0x10) != 0;
        const std::uint8_t name_length = entry[13];
        if (name_length == 0 || std::uint64_t{b} + 14 + name_length > size)
            return false;
        if (left >= 1 && left <= 0xFFFE)
            stack.push_back(left);
        if (right >= 1 && right <= 0xFFFE)
            stack.push_back(right);
        const std::string name(reinterpret_cast<const char*>(entry + 14), name_length);
        if (name == "." || name == ".." || name.find('/') != std::string::npos)
            return false;
        const std::string path = parent.empty() ? name : parent + "/" + name;
        const std::uint64_t data_offset = source.partition_offset + data_sector * sector_size;
        if (!is_dir && data_offset + data_size > source.image_size)
            return false;
        const std::string key = ascii_upper(path);
        source.files[key] = SourceFile{data_offset, data_size, is_dir};
        source.names[key] = path;
        if (source.files.size() > max_entries)
            return false;
        if (is_dir && !xdvdfs_walk(source, stream, data_sector, data_size, path, depth + 1, budget))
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
    return std::string(source.partition_offset == 0 ? "XISO image " : "full disc image ") + source.root +
           " (game partition at " + offset + ", " + std::to_string(source.files.size()) + " entries)";
}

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
    flush();
    return key;
}

std::filesystem::path resolve_folder_path(const GameSource& source, const std::string& disc_path)
{
    const std::string relative = folder_relative(disc_path);
    const std::filesystem::path direct = std::filesystem::path(source.root) / relative;
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(direct, code);
    if (!code && std::filesystem::exists(status))
        return direct;

    std::filesystem::path current(source.root);
    std::size_t at = 0;
    while (at <= relative.size()) {
        std::size_t slash = relative.find('/', at);
        if (slash == std::string::npos)
            slash = relative.size();
        const std::string name = ascii_upper(relative.substr(at, slash - at));
        at = slash + 1;
        if (name.empty())
            continue;
        bool found = false;
        std::error_code list_code;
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

bool source_has(const GameSource& source, const std::string& disc_path)
{
    if (source.is_image)
        return source.files.count(source_path_key(disc_path)) != 0;
    return !resolve_folder_path(source, disc_path).empty();
}

bool source_read_range(const GameSource& source, const std::string& disc_path, std::uint64_t offset,
                       std::uint64_t length, std::vector<std::uint8_t>& out)
{
    std::uint64_t start = 0;
    std::shared_ptr<const SourceFd> fd;
    if (source.is_image) {
        const auto found = source.files.find(source_path_key(disc_path));
        if (found == source.files.end() || found->second.is_dir || offset > found->second.size ||
            length > found->second.size - offset)
            return false;
        start = found->second.offset;
        fd = source.image_fd ? source.image_fd : std::make_shared<const SourceFd>(source.root);
    } else {
        // The stored spelling first; only a miss walks the folders for another letter case.
        fd = std::make_shared<const SourceFd>(
            (std::filesystem::path(source.root) / folder_relative(disc_path)).string());
        if (fd->get() < 0) {
            const std::filesystem::path resolved = resolve_folder_path(source, disc_path);
            if (resolved.empty())
                return false;
            fd = std::make_shared<const SourceFd>(resolved.string());
        }
    }
    if (fd->get() < 0)
        return false;
    out.assign(length, 0);
    std::uint64_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd->get(), out.data() + done, static_cast<std::size_t>(length - done),
                                    static_cast<off_t>(start + offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            out.clear();
            return false;
        }
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

std::vector<std::uint8_t> read_source_file(const GameSource& source, const std::string& disc_path)
{
    std::vector<std::uint8_t> out;
    if (source.is_image) {
        const auto found = source.files.find(source_path_key(disc_path));
        if (found != source.files.end() && !found->second.is_dir &&
            !source_read_range(source, disc_path, 0, found->second.size, out))
            out.clear();
        return out;
    }
    const std::filesystem::path resolved = resolve_folder_path(source, disc_path);
    if (resolved.empty() || is_folder_path(resolved))
        return out;
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(resolved, code);
    if (code || !source_read_range(source, disc_path, 0, size, out))
        out.clear();
    return out;
}

std::vector<std::string> list_source_dir(const GameSource& source, const std::string& disc_path)
{
    std::vector<std::string> names;
    if (source.is_image) {
        const std::string key = source_path_key(disc_path);
        if (key.empty())
            return names;
        const std::string prefix = key + "/";
        for (auto it = source.files.lower_bound(prefix); it != source.files.end(); ++it) {
            if (it->first.compare(0, prefix.size(), prefix) != 0)
                break;
            if (it->second.is_dir || it->first.find('/', prefix.size()) != std::string::npos)
                continue;
            const std::string& stored = source.names.at(it->first);
            names.push_back(stored.substr(stored.rfind('/') + 1));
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
        const std::filesystem::file_type type = it->symlink_status(type_code).type();
        if (!type_code && type != std::filesystem::file_type::symlink &&
            type != std::filesystem::file_type::none && type != std::filesystem::file_type::unknown)
            regular = type == std::filesystem::file_type::regular;
        else
            regular = it->is_regular_file(type_code) && !type_code;
        if (regular)
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(), source_name_less);
    return names;
}

bool source_name_less(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(ascii_upper(a[i]));
        const auto y = static_cast<unsigned char>(ascii_upper(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

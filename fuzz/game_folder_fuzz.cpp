// libFuzzer target for the game-folder form of the disc source and the asset reads: the input
// lays out a small game folder (files, a FIFO, a folder where a file is asked for) and a
// catalogue whose paths, sizes, containers and offsets come from the executable's side
// (escaping paths, control bytes, sizes past the file). Every read stays inside the folder,
// holds at most what was asked and what the file has, and every name a family would write
// under is a plain one.

#include <SDL3/SDL_log.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/plain_name.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "fuzz_support.h"
#include "setup/asset_file_name.h"
#include "setup/asset_source.h"
#include "setup/game_disc.h"

namespace {

// Beside the folder: no read may ever give these bytes.
constexpr std::string_view kOutside = "outside the copy";

// A name made plain for the folder's own files (the reader's paths stay as fuzzed).
std::string stored_name(std::string_view text, std::size_t k)
{
    std::string name;
    for (const char c : text.substr(0, 24))
        name.push_back(c == '/' || is_unplain_name_byte(c) || c == '.' ? '_' : c);
    return name.empty() ? "f" + std::to_string(k) : name;
}

bool inside(const std::filesystem::path& path, const std::string& root)
{
    if (path.empty())
        return true;
    const std::string text = path.string();
    if (text.compare(0, root.size(), root) != 0)
        return false;
    for (const std::filesystem::path& part : path.lexically_relative(root))
        if (part == "..")
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string base = qt_fuzz::scratch_folder();
    static const std::string root = base + "/game";
    static const bool outside_written = [] {
        qt_fuzz::write_plain(base + "/outside.bin", kOutside);
        qt_fuzz::write_plain(base + "/x/a.enp", kOutside);
        return true;
    }();
    CHECK(outside_written);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root + "/Media/BinLink", ignored);

    // Parts: the file kinds and sizes, then names and bytes by turns, the rest the queries.
    const std::vector<std::string_view> parts = qt_fuzz::split_at_nul(data, size, 24);
    qt_fuzz::FuzzBytes shape{reinterpret_cast<const std::uint8_t*>(parts[0].data()), parts[0].size()};
    std::vector<std::string> names;
    std::size_t at = 1;
    for (std::size_t k = 0; k < 4 && at + 1 < parts.size(); ++k, at += 2) {
        const std::string name = stored_name(parts[at], k);
        names.push_back(name);
        const std::string folder = (shape.next() & 1) != 0 ? "/Media/BinLink/" : "/Media/";
        const std::string path = root + folder + name;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
            continue;
        switch (shape.next() % 4) {
        case 0:
            ::mkfifo(path.c_str(), 0600);
            break;
        case 1:
            std::filesystem::create_directories(path, ignored);
            break;
        default:
            qt_fuzz::write_plain(path, parts[at + 1]);
            break;
        }
    }

    GameDisc disc;
    SourceFailure failure = SourceFailure::none;
    std::string error;
    // The source's log lines (a file it refused) stay off the fuzz log.
    static const bool quiet = [] {
        SDL_SetLogOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
        return true;
    }();
    CHECK(quiet);
    {
        if (!open_game_source(disc.source, root, failure, error)) {
            CHECK(failure != SourceFailure::none && !error.empty());
            return 0;
        }
        CHECK(!disc.source.is_image);
        for (std::size_t k = 0; k < disc.binlinks.size(); ++k)
            disc.binlinks[k] = k < names.size() ? names[k] : std::string(k < parts.size() ? parts[k] : "");
        for (std::size_t q = at; q < parts.size(); ++q) {
            AssetRecord record;
            record.path = std::string(parts[q]);
            const std::uint32_t kind = std::uint32_t(shape.word());
            record.size = (kind & 3) == 0 ? 0xFFFFFFFFu : std::uint32_t(shape.word()) % 4096;
            record.binlink = (kind & 4) != 0 ? std::int32_t(shape.next() % 20) : -1;
            record.offset = (kind & 8) != 0 ? 0xFFFFFFF0u : std::uint32_t(shape.next());
            disc.assets.push_back(std::move(record));
        }

        for (std::size_t i = 0; i < disc.assets.size(); ++i) {
            const AssetRecord& record = disc.assets[i];
            const std::vector<std::uint8_t> bytes = read_asset_source(disc, int(i));
            CHECK(bytes.empty() || bytes.size() == record.size);
            CHECK(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != kOutside);
            std::string name;
            std::string refusal;
            if (asset_file_name(disc, std::int32_t(i), name, refusal))
                CHECK(is_plain_relative_name(name));
            else
                CHECK(!refusal.empty());
            const std::string path = asset_disc_path(record);
            CHECK(inside(resolve_folder_path(disc.source, path), root));
            CHECK(inside(resolve_folder_path(disc.source, record.path), root));
            const std::vector<std::uint8_t> whole = read_source_file(disc.source, path, 4096);
            CHECK(whole.size() <= 4096);
            CHECK(std::string_view(reinterpret_cast<const char*>(whole.data()), whole.size()) != kOutside);
            std::vector<std::uint8_t> range = {7};
            const std::uint64_t offset = shape.next();
            const std::uint64_t length = (shape.next() & 1) != 0 ? record.size : shape.next();
            if (source_read_range(disc.source, path, offset, length, range))
                CHECK(range.size() == length);
            else
                CHECK(range.empty() || range == std::vector<std::uint8_t>{7});
        }
        // In the stored letter case a listed name is a file the reads open (another case may
        // first meet a namesake that isn't).
        for (const char* folder : {"Media", "Media/BinLink", "media/binlink"})
            for (const std::string& listed : list_source_dir(disc.source, folder)) {
                CHECK(is_plain_relative_name(listed));
                if (folder[0] == 'M')
                    CHECK(source_is_file(disc.source, std::string(folder) + "/" + listed));
            }
    }
    std::string none;
    CHECK(!asset_file_name(disc, -1, none, error));
    CHECK(read_asset_source(disc, int(disc.assets.size())).empty());
    return 0;
}

// libFuzzer target for the family manifests and their join: the input names a family and its
// entries and lays out what an earlier run (or something else) left in the data folder's
// manifest folder: family files, other names, a FIFO, a folder. A family file is written
// below the folder only under a plain name; the joined manifest is the header and every
// family file byte for byte in name order, or the join fails (a FIFO or a folder among them)
// and leaves no manifest.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/plain_name.h"
#include "fuzz_check.h"
#include "fuzz_support.h"
#include "setup/first_run/manifest_write.h"

namespace {

std::string stored_name(std::string_view text)
{
    std::string name;
    for (const char c : text.substr(0, 16))
        name.push_back(c == '/' || is_unplain_name_byte(c) ? '_' : c);
    if (name.empty() || name == "." || name == "..")
        name = "x";
    return name;
}

std::string read_all(const std::string& path)
{
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string base = qt_fuzz::scratch_folder();
    const std::string out = base + "/data";
    std::error_code ignored;
    std::filesystem::remove_all(out, ignored);
    std::filesystem::remove_all(base + "/escaped", ignored);
    std::filesystem::create_directories(out + "/manifest", ignored);

    // Input piece 0: the family's name; 1: its entries, cut at line feeds; then pairs of a left file's
    // name and its bytes (a first byte of 'F' makes a FIFO, 'D' a folder).
    const std::vector<std::string_view> parts = qt_fuzz::split_at_nul(data, size, 16);
    bool odd = false;
    for (std::size_t at = 2; at + 1 < parts.size(); at += 2) {
        const std::string name = stored_name(parts[at]);
        const std::string path = out + "/manifest/" + name;
        if (std::filesystem::exists(path, ignored))
            continue;
        const std::string_view bytes = parts[at + 1];
        if (!bytes.empty() && bytes[0] == 'F') {
            ::mkfifo(path.c_str(), 0600);
            odd = odd || name.ends_with(".sexp");
        } else if (!bytes.empty() && bytes[0] == 'D') {
            std::filesystem::create_directories(path, ignored);
            odd = odd || name.ends_with(".sexp");
        } else {
            qt_fuzz::write_plain(path, bytes);
        }
    }

    ExtractContext context;
    context.out_dir = out;
    FamilyManifest manifest;
    manifest.family = std::string(parts[0]);
    if (parts.size() > 1) {
        std::string_view entries = parts[1];
        for (std::size_t cut; (cut = entries.find('\n')) != std::string_view::npos;
             entries.remove_prefix(cut + 1))
            manifest.entries.emplace_back(entries.substr(0, cut));
        manifest.entries.emplace_back(entries);
    }
    const bool plain = is_plain_relative_name("manifest/" + manifest.family + ".sexp");
    const bool wrote = write_family_manifest(context, manifest);
    CHECK(!wrote || plain);
    // Nothing outside the data folder.
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored))
        CHECK(entry.path().filename() == "data" || entry.path().filename() == "outside");
    if (wrote && manifest.family.find('/') == std::string::npos) {
        std::string text =
            ";; " + manifest.family + ": written by gs_extract (tools/extract), see docs/assets.md\n";
        for (const std::string& line : manifest.entries)
            text += line + '\n';
        CHECK(read_all(out + "/manifest/" + manifest.family + ".sexp") == text);
    }

    // What the join must find: the folder's .sexp entries as they are now.
    std::map<std::string, std::string> files;
    bool unreadable = false;
    for (const auto& entry : std::filesystem::directory_iterator(out + "/manifest", ignored)) {
        const std::string name = entry.path().filename().string();
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || name.compare(dot, std::string::npos, ".sexp") != 0)
            continue;
        if (entry.is_regular_file(ignored))
            files[name] = read_all(entry.path().string());
        else
            unreadable = true;
    }
    const bool joined = write_joined_manifest(context);
    CHECK(joined != unreadable);
    CHECK(!odd || unreadable);
    if (!joined) {
        CHECK(!std::filesystem::exists(out + "/manifest.sexp", ignored));
        return 0;
    }
    std::string expected = ";; every family's manifest/<family>.sexp joined (gs_extract, docs/assets.md)\n";
    for (const auto& [name, bytes] : files)
        expected += bytes;
    CHECK(read_all(out + "/manifest.sexp") == expected);
    return 0;
}

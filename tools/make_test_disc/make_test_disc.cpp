/*
 * Builds a made-up game copy in memory, writes it to disk in the requested forms and reports what
 * was written, or describes an existing default.xbe. The shorter build_test_disc overloads lead to
 * the one with a scale, which fills a TestDisc, has it lay out its files and then takes the
 * placements text from its executable. make_test_disc hands that one file list to the folder and
 * image writers, so the forms hold the same content. Failures come back as false with a message in
 * error.
 */
#include "make_test_disc/make_test_disc.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/whole_file_write.h"
#include "make_test_disc/disc_families.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/disc_placements.h"
#include "setup/xbe_image.h"
#include "setup/xbe_release.h"

namespace {

// Both halves are zero-padded upper-case hex, so the key has a fixed length of 25 characters:
// title id 0x1234 with digest 0xAB gives 00001234:00000000000000AB.
std::string make_release_pair(std::uint32_t title_id, std::uint64_t digest)
{
    char text[32];
    std::snprintf(text, sizeof text, "%08X:%016llX", static_cast<unsigned>(title_id),
                  static_cast<unsigned long long>(digest));
    return text;
}

// A file that doesn't parse yields title id 0 and its parse message is dropped, so the caller
// still gets a key, one starting with 00000000.
std::uint32_t make_title_id(const std::vector<std::uint8_t>& bytes)
{
    XbeImage image;
    std::string error;
    return xbe_parse(image, bytes, "default.xbe", error) ? xbe_title_id(image) : 0;
}

} // namespace

bool build_test_disc(std::uint32_t seed, std::vector<TestDiscFile>& files, std::string& placements,
                     std::string& error)
{
    return build_test_disc(seed, 1, files, placements, error);
}

bool build_test_disc(std::uint32_t seed, std::uint32_t scale, std::vector<TestDiscFile>& files,
                     std::string& placements, std::string& error)
{
    // Checked before anything is built, so a refused scale leaves files and placements untouched.
    if (scale < 1 || scale > kTestDiscMostScale) {
        error = "test disc: scale " + std::to_string(scale) + " isn't from 1 to " +
                std::to_string(kTestDiscMostScale);
        return false;
    }
    TestDisc disc;
    // The content must be complete before finish, which writes the catalogue rows from what was
    // added. Either step may fail, and disc.error() then gives the first message kept.
    if (!add_test_disc_content(disc, seed, scale) || !disc.finish(files)) {
        error = disc.error();
        return false;
    }
    // Taken after finish, when the catalogue's strings and rows are in the executable too.
    placements = test_disc_placements_text(disc.xbe());
    return true;
}

bool build_test_disc(std::uint32_t seed, std::vector<TestDiscFile>& files, std::string& error)
{
    std::string placements;
    return build_test_disc(seed, files, placements, error);
}

std::string test_disc_release_key(const std::vector<std::uint8_t>& xbe)
{
    return make_release_pair(make_title_id(xbe), fnv1a64(xbe.data(), xbe.size()));
}

bool make_test_disc(const TestDiscOptions& options, std::string& report, std::string& error)
{
    std::vector<TestDiscFile> files;
    std::string placements;
    // The whole copy is built before the folder is made, so a failed build leaves nothing on disk.
    if (!build_test_disc(options.seed, options.scale, files, placements, error))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(options.folder, ec);
    if (ec) {
        error = "test disc: can't make " + options.folder + ": " + ec.message();
        return false;
    }
    // Joining with an empty name adds the trailing separator if there is none, so "out" and "out/"
    // lead to the same file names.
    const std::string base = (std::filesystem::path(options.folder) / "").string();
    std::string forms;
    // Called after a form was written, so the summary lists what is on disk. A later failure
    // returns without removing the earlier forms.
    const auto wrote = [&forms](const std::string& what) { forms += (forms.empty() ? "" : ", ") + what; };
    if (options.write_folder) {
        if (!write_game_folder(base + "game", files, error))
            return false;
        wrote("folder " + base + "game");
    }
    if (options.write_xiso) {
        if (!write_disc_image(base + "disc.xiso", files, 0, error))
            return false;
        wrote("XISO image " + base + "disc.xiso");
    }
    if (options.write_full) {
        if (!write_disc_image(base + "disc-full.iso", files, options.full_offset, error))
            return false;
        char offset[32];
        std::snprintf(offset, sizeof offset, "0x%llx", static_cast<unsigned long long>(options.full_offset));
        wrote("full disc image " + base + "disc-full.iso (game partition at " + offset + ")");
    }
    // Beside the forms, so the checks of a first run can find what the extraction must show.
    if (!write_file_whole(base + "placements.sexp", placements, error))
        return false;
    std::size_t bytes = 0;
    for (const TestDiscFile& file : files)
        bytes += file.bytes.size();
    // finish puts default.xbe first in the list, and the key depends on that order.
    report = "GRAVELSTORM_DEV_RELEASE=" + test_disc_release_key(files.front().bytes) + "\n";
    std::string families;
    for (const TestDiscFamily& family : test_disc_families())
        families += (families.empty() ? "" : ", ") + std::string(family.name);
    const std::string scale = options.scale > 1 ? ", scale " + std::to_string(options.scale) : "";
    report += "test disc: seed " + std::to_string(options.seed) + scale + ", " +
              std::to_string(files.size()) + " files of " + std::to_string(bytes) + " bytes (" + families +
              "); " + (forms.empty() ? std::string("no forms written") : forms);
    return true;
}

bool describe_xbe_release(const std::string& path, std::string& text, std::string& error)
{
    // With the error code a missing path gives false instead of an exception. Directories are
    // refused here too, as some systems let a stream open them.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "test disc: " + path + " isn't a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the file size; -1 stands for a failed
    // open and is caught before the read.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (size < 0 ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "test disc: can't read " + path;
        return false;
    }
    XbeImage image;
    std::string parse_error;
    if (!xbe_parse(image, bytes, path, parse_error)) {
        error = "test disc: " + parse_error;
        return false;
    }
    const std::uint32_t title_id = xbe_title_id(image);
    const std::uint64_t digest = fnv1a64(image.bytes.data(), image.bytes.size());
    char line[160];
    std::snprintf(line, sizeof line, "title id %08X, %zu bytes, FNV-1a digest %016llX\n",
                  static_cast<unsigned>(title_id), image.bytes.size(),
                  static_cast<unsigned long long>(digest));
    // The parentheses matter: the literal joins the std::string first, since line plus a literal
    // would add two pointers.
    text = line + ("GRAVELSTORM_DEV_RELEASE=" + make_release_pair(title_id, digest));
    return true;
}

// libFuzzer target for the extraction driver over a made-up copy whose bytes are fuzzed: a
// small game folder (its system pictures' names and bytes from the input) read by the real
// systemdata family, beside stand-in families whose work the input chooses (entries, files
// under names from the copy, a failure, a cancel). The driver ends with one of its reasons,
// the joined manifest is there exactly when it says true, and nothing is written outside the
// data folder or under a name with a control byte.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/plain_name.h"
#include "extract/families.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "fuzz_quiet.h"
#include "fuzz_support.h"
#include "setup/extract_write.h"
#include "setup/first_run/run_extract.h"

namespace {

qt_fuzz::FuzzBytes* g_bytes = nullptr;
std::vector<std::string_view> g_names;

// One stand-in family: what it does comes from the input.
bool fuzz_family(GameDisc&, ExtractContext& context, FamilyManifest& manifest)
{
    const std::uint8_t choice = g_bytes->next();
    if (!extract_asset_wanted(context, choice))
        return true;
    if ((choice & 3) == 1 && context.progress != nullptr)
        context.progress->cancel = true;
    if ((choice & 0x0C) == 0x04)
        return false;
    if (!g_names.empty()) {
        const std::string_view name = g_names[choice % g_names.size()];
        std::string error;
        const ExtractWrite wrote =
            write_extract_file(context.out_dir, "fuzz/" + std::string(name), "bytes", error);
        CHECK(wrote != ExtractWrite::written || is_plain_relative_name("fuzz/" + std::string(name)));
        if (wrote == ExtractWrite::written)
            manifest.entries.push_back("(fuzz (file \"" + std::string(name) + "\"))");
    }
    return true;
}

std::string stored_name(std::string_view text, std::size_t k)
{
    std::string name;
    for (const char c : text.substr(0, 20))
        name.push_back(c == '/' || c == '\0' ? '_' : c);
    if (name.empty() || name == "." || name == "..")
        name = "p" + std::to_string(k);
    return name + ".tga";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string base = qt_fuzz::scratch_folder();
    const std::string game = base + "/game";
    const std::string out = base + "/data";
    std::error_code ignored;
    std::filesystem::remove_all(game, ignored);
    std::filesystem::remove_all(out, ignored);
    std::filesystem::create_directories(game + "/Media/systemdata", ignored);

    // Input piece 0: the choices; then pairs of a system picture's name and bytes (names may hold
    // control bytes: the copy's own names).
    const std::vector<std::string_view> parts = qt_fuzz::split_at_nul(data, size, 12);
    qt_fuzz::FuzzBytes bytes{reinterpret_cast<const std::uint8_t*>(parts[0].data()), parts[0].size()};
    g_bytes = &bytes;
    g_names.clear();
    for (std::size_t at = 1; at + 1 < parts.size(); at += 2) {
        qt_fuzz::write_plain(game + "/Media/systemdata/" + stored_name(parts[at], at), parts[at + 1]);
        g_names.push_back(parts[at]);
    }

    GameDisc disc;
    SourceFailure failure = SourceFailure::none;
    std::string error;
    CHECK(open_game_source(disc.source, game, failure, error));

    std::vector<ExtractFamily> table(family_table().begin(), family_table().end());
    std::vector<std::string> only;
    const std::uint8_t mask = bytes.next();
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (std::string_view(table[row].name) != "systemdata")
            table[row].run = fuzz_family;
        if ((mask & 0x80) != 0 && (row % 7) == (mask % 7))
            only.push_back(table[row].name);
    }
    ExtractContext context;
    context.out_dir = out;
    ExtractProgress progress;
    error = "kept";
    bool ran = false;
    {
        const qt_fuzz::QuietOutput quiet;
        ran = run_extract(disc, context, only, &progress, error, table);
    }
    std::filesystem::path manifest(out + "/manifest.sexp");
    CHECK(ran == std::filesystem::is_regular_file(manifest, ignored));
    if (ran) {
        CHECK(error == "kept" && progress.base == 1000 && !progress.cancel);
    } else {
        CHECK(error == "stopped" || (error.starts_with("the ") && error.ends_with(" family failed")) ||
              error == "can't write " + out + "/manifest.sexp");
        CHECK((error == "stopped") == progress.cancel.load());
    }
    // Only the copy and the data folder; no name with a control byte in the data.
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored))
        CHECK(entry.path().filename() == "game" || entry.path().filename() == "data");
    for (auto it = std::filesystem::recursive_directory_iterator(out, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        const std::string name = it->path().filename().string();
        CHECK(std::none_of(name.begin(), name.end(), is_unplain_name_byte));
    }
    g_bytes = nullptr;
    return 0;
}

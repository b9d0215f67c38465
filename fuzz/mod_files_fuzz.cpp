// Feeds the input, cut at NUL bytes, as a scratch mod's manifest.json and info.toml (a
// second mod shares the info.toml) and as the framework's mods_enabled.lisp, read through
// load_mods. Nothing may crash or hang, and what loads is a valid load order: distinct
// ids, every mod enabled with a version, every dependency loaded before its mod.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>

#include "brindle/api/brindle_start_config.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/mods/load_mods.h"
#include "brindle/mods/mods_state.h"
#include "fuzz_check.h"
#include "fuzz_support.h"

namespace {

std::string read_mod_fuzz_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The "[mods] " lines go to standard output; libFuzzer reports on standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 1;
    BrindleStartConfig config;
    config.data_dir = qt_fuzz::scratch_folder() + "/data";
    configure_project_paths(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string data_folder = qt_fuzz::scratch_folder() + "/data";
    const std::string mods = data_folder + "/mods";
    const auto parts = qt_fuzz::split_at_nul(data, size, 3);
    const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };
    qt_fuzz::write_plain(mods + "/scratch_mod/manifest.json", part(0));
    qt_fuzz::write_plain(mods + "/scratch_mod/info.toml", part(1));
    qt_fuzz::write_plain(mods + "/other_mod/info.toml", part(1));
    const std::string list = data_folder + "/mods_enabled.lisp";
    if (parts.size() > 2) {
        qt_fuzz::write_plain(list, part(2));
    } else {
        std::error_code ignored;
        std::filesystem::remove(list, ignored);
    }

    BrindleContext context;
    mods_state_create(context, mods);
    load_mods(context);
    const ModsState& state = *mods_state(context);
    CHECK(state.mods.size() <= 2);
    std::unordered_set<std::string> loaded;
    for (const ModInfo& mod : state.mods) {
        CHECK(mod.enabled);
        CHECK(!mod.id.empty());
        CHECK(!mod.version.empty());
        CHECK(!mod.title.empty());
        for (const std::string& dependency : mod.dependencies)
            CHECK(loaded.contains(dependency));
        CHECK(loaded.insert(mod.id).second);
    }
    if (parts.size() > 2)
        CHECK(read_mod_fuzz_file(list) == part(2));
    else
        CHECK(read_mod_fuzz_file(list) == kDefaultModsEnabledText);
    return 0;
}

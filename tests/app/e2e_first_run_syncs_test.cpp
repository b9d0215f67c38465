// A whole first run of the real program on the made-up disc, traced by strace: the files of the
// data and the cooked folder reach the disk together, in a few sync calls whatever their number,
// the data folder's before its manifest is synced and renamed into place, the packs' before
// the cooked folder's sync.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSyncsStrace = "/usr/bin/strace";
constexpr int kSyncsMost = 20;

// One traced call: its name and the path of its first argument (strace -y), or of the
// rename's target.
struct SyncsCall {
    std::string name;
    std::string path;
};

std::vector<SyncsCall> syncs_calls(const std::string& log)
{
    // "<pid> fsync(5</a/b>" or "<pid> rename("a", "b"" up to the first argument's end;
    // "<... resumed>" lines carry no call of their own.
    static const std::regex call(R"(^\d+ +(fsync|fdatasync|syncfs|sync_file_range|msync)\(\d+<([^>]*)>)");
    static const std::regex rename(R"re(^\d+ +rename\("[^"]*", "([^"]*)")re");
    std::vector<SyncsCall> calls;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, call))
            calls.push_back({match[1], match[2]});
        else if (std::regex_search(line, match, rename))
            calls.push_back({"rename", match[1]});
    }
    return calls;
}

// The first call of name whose path starts with start; -1 for none.
long syncs_find(const std::vector<SyncsCall>& calls, const std::string& name, const std::string& start)
{
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == name && calls[i].path.starts_with(start))
            return static_cast<long>(i);
    }
    return -1;
}

} // namespace

TEST(E2eFirstRunSyncs, AFewSyncsDataBeforeItsManifestPacksBeforeTheirSync)
{
    if (!e2e::disc_display_here())
        GTEST_SKIP() << "no X display";
    if (!fs::exists(kSyncsStrace))
        GTEST_SKIP() << "no strace";
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    qt_test::TempDir root;
    const fs::path data = fs::weakly_canonical(root / "data");
    const fs::path cooked = fs::weakly_canonical(root / "cooked");
    const fs::path log = root / "syncs.txt";
    const char* asan = std::getenv("ASAN_OPTIONS");
    const e2e::E2eEnvironment environment = {
        {"LD_PRELOAD", e2e::kE2eSetupPreload},
        {"GRAVELSTORM_DEV_RELEASE", disc.key},
        {"GRAVELSTORM_DEV_SETUP_DROP", (disc.folder() / "disc.xiso").string()},
        {"GRAVELSTORM_DEV_SETUP_QUIT", e2e::kDiscQuitFrame},
        // The leak check stops the threads with ptrace, which strace holds already.
        {"ASAN_OPTIONS",
         std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0:detect_leaks=0"},
    };
    const e2e::E2eRun run = e2e::e2e_run_program_at(
        kSyncsStrace, root.path(),
        {"-f", "-y", "-qq", "-o", log.string(), "-e", "signal=none", "-e",
         "trace=fsync,fdatasync,syncfs,sync_file_range,msync,rename", QUARRYTIDE_BINARY, "--data",
         data.string(), "--cooked", cooked.string(), "--frames", "30", "--size", "640x480"},
        environment);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    ASSERT_TRUE(fs::exists(data / "manifest.sexp")) << e2e::disc_setup_log(run.err);
    ASSERT_TRUE(fs::exists(cooked / "core.pack")) << e2e::disc_setup_log(run.err);

    const std::vector<SyncsCall> calls = syncs_calls(qt_test::read_file(log));
    std::string listed;
    int syncs = 0;
    for (const SyncsCall& c : calls) {
        if (c.name != "rename") {
            ++syncs;
            listed += c.name + " " + c.path + "\n";
        }
    }
    EXPECT_LE(syncs, kSyncsMost) << listed;

    // The data folder: its files together, then the manifest's own temporary, then its rename.
    const long data_sync = syncs_find(calls, "syncfs", data.string());
    const long manifest_sync = syncs_find(calls, "fsync", (data / "manifest.sexp.").string());
    const long manifest_rename = syncs_find(calls, "rename", (data / "manifest.sexp").string());
    ASSERT_GE(data_sync, 0) << listed;
    ASSERT_GE(manifest_sync, 0) << listed;
    EXPECT_LT(data_sync, manifest_sync);
    EXPECT_LT(manifest_sync, manifest_rename);

    // The cooked folder: every pack and check in place, then one sync for them all.
    const long cooked_sync = syncs_find(calls, "syncfs", cooked.string());
    ASSERT_GE(cooked_sync, 0) << listed;
    long last_pack = -1;
    int packs = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == "rename" && calls[i].path.starts_with(cooked.string() + "/")) {
            last_pack = static_cast<long>(i);
            ++packs;
        }
    }
    EXPECT_GT(packs, kSyncsMost);
    EXPECT_LT(manifest_rename, last_pack);
    EXPECT_LT(last_pack, cooked_sync);
}

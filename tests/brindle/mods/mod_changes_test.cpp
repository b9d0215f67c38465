#include "brindle/mods/mod_changes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/mods/mod_host_stand_in.h"
#include "brindle/mods/mod_test_files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class ModChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        brindle_create(&handle_);
        mods_state_create(context(), (dir_ / "mods").string());
    }
    void TearDown() override { mod_host_use_stand_in(nullptr); }

    BrindleContext& context() { return brindle_context(&handle_); }
    ModsState& state() { return *mods_state(context()); }
    fs::path folder(const std::string& name) const { return dir_ / "mods" / name; }

    // The name is the folder's and may differ from the id. No info.toml is written, so a mod
    // without a manifest starts with no such file to watch. The reference points into a vector and
    // a later add_mod can invalidate it, which is why callers copy folder_path at once.
    ModInfo& add_mod(const std::string& id, const std::string& name, bool with_manifest = false)
    {
        ModInfo mod;
        mod.id = id;
        mod.folder_path = folder(name).string();
        fs::create_directories(folder(name));
        if (with_manifest) {
            mod.manifest_path = (folder(name) / "manifest.json").string();
            qt_test::write_file(mod.manifest_path, "{}");
        }
        state().mods.push_back(mod);
        return state().mods.back();
    }

    // The first record, as load_mods takes it.
    void record()
    {
        state().write_times.clear();
        for (const ModInfo& mod : state().mods) {
            record_mod_write_times(state(), mod.folder_path + "/graphics");
            record_mod_write_times(state(), mod.folder_path + "/scripts");
            // A mod is watched through its manifest or its info.toml, not both. The path may not
            // exist yet; a missing file or folder simply adds no entry.
            record_mod_write_times(state(), mod.manifest_path.empty() ? mod.folder_path + "/info.toml"
                                                                      : mod.manifest_path);
        }
    }

    struct Scan {
        bool changed = false;
        std::vector<std::string> graphics;
        std::vector<std::string> scripts;
    };

    // Each scan also moves the stored times forward, so calling it twice without a change in
    // between gives an empty second result. Sorting makes the lists independent of the order in
    // which files are found.
    Scan scan()
    {
        Scan out;
        out.changed = scan_mod_changes(state(), out.graphics, out.scripts);
        std::sort(out.graphics.begin(), out.graphics.end());
        std::sort(out.scripts.begin(), out.scripts.end());
        return out;
    }

    // brindle_update, then the poll, as a frame would run them; what it printed too.
    bool frame(float dt, std::string* printed = nullptr)
    {
        // The poll takes no time argument, so dt reaches it only through this call, which has to
        // come first. Capturing starts afterwards, so printed holds the poll's output alone.
        brindle_update(&handle_, dt);
        testing::internal::CaptureStdout();
        const bool reloaded = poll_mod_changes(context());
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed != nullptr)
            *printed = out;
        return reloaded;
    }

    // Members are destroyed in reverse order, so the folder outlives the handle.
    qt_test::TempDir dir_;
    BrindleHandle handle_;
};

TEST_F(ModChanges, AddChangeAndDeleteInGraphicsAndScripts)
{
    const std::string m = add_mod("a", "a").folder_path;
    qt_test::write_file(m + "/graphics/ui/a.png", "");
    qt_test::write_file(m + "/graphics/keep.png", "");
    qt_test::write_file(m + "/other/ignored.png", "");
    record();
    // Only the two graphics files count; other/ is not watched, and the missing scripts folder and
    // info.toml add nothing.
    EXPECT_EQ(state().write_times.size(), 2u);

    Scan s = scan();
    EXPECT_FALSE(s.changed);
    EXPECT_TRUE(s.graphics.empty());
    EXPECT_TRUE(s.scripts.empty());

    // Shifting the time explicitly makes the change visible even when the file system's clock is
    // too coarse to tell two quick writes apart.
    mods_test::shift_write_time(m + "/graphics/ui/a.png", 5);
    qt_test::write_file(m + "/scripts/main.lua", "");
    mods_test::shift_write_time(m + "/other/ignored.png", 5);
    s = scan();
    EXPECT_TRUE(s.changed);
    EXPECT_EQ(s.graphics, std::vector<std::string>{m + "/graphics/ui/a.png"});
    EXPECT_EQ(s.scripts, std::vector<std::string>{m + "/scripts/main.lua"});

    // Reported by one scan only.
    EXPECT_FALSE(scan().changed);

    // An older time counts as well.
    mods_test::shift_write_time(m + "/graphics/keep.png", -100);
    EXPECT_EQ(scan().graphics, std::vector<std::string>{m + "/graphics/keep.png"});

    fs::remove(m + "/graphics/ui/a.png");
    // With the folder gone there is nothing left to walk, so the deletion can only be found from
    // the recorded paths.
    fs::remove_all(m + "/scripts");
    s = scan();
    EXPECT_EQ(s.graphics, std::vector<std::string>{m + "/graphics/ui/a.png"});
    EXPECT_EQ(s.scripts, std::vector<std::string>{m + "/scripts/main.lua"});
}

TEST_F(ModChanges, TheManifestOrInfoTomlRule)
{
    const std::string j = add_mod("j", "j", true).folder_path;
    const std::string t = add_mod("t", "t").folder_path;
    qt_test::write_file(j + "/info.toml", "");
    record();
    mods_test::shift_write_time(j + "/manifest.json", 5);
    mods_test::shift_write_time(j + "/info.toml", 5);
    // The mod t had no info.toml when the times were recorded, so its creation is the change.
    // Manifest and info.toml changes are reported in the scripts list.
    qt_test::write_file(t + "/info.toml", "name = \"t\"\n");
    const Scan s = scan();
    EXPECT_TRUE(s.graphics.empty());
    // The mod with a manifest does not watch its info.toml.
    EXPECT_EQ(s.scripts, (std::vector<std::string>{j + "/manifest.json", t + "/info.toml"}));
}

TEST_F(ModChanges, AModFolderNamedGraphicsSendsItsInfoTomlToTheGraphicsList)
{
    // The path ends in mods/graphics/info.toml, so the mod's own folder name supplies the graphics
    // part that decides the list.
    const std::string g = add_mod("g", "graphics").folder_path;
    record();
    qt_test::write_file(g + "/info.toml", "");
    const Scan s = scan();
    EXPECT_EQ(s.graphics, std::vector<std::string>{g + "/info.toml"});
    EXPECT_TRUE(s.scripts.empty());
}

TEST_F(ModChanges, LinksLeadingOutOfTheModAreNotWatched)
{
    const std::string m = add_mod("a", "a").folder_path;
    qt_test::write_file(dir_ / "outside" / "x.png", "");
    qt_test::write_file(m + "/shared/y.png", "");
    fs::create_directories(m + "/graphics");
    // The first link's target lies outside the mod and is skipped. The second leads to shared/,
    // which is not watched itself but is inside the mod, so it is recorded under the link's path
    // rather than the target's.
    fs::create_symlink(dir_ / "outside" / "x.png", m + "/graphics/x.png");
    fs::create_symlink(m + "/shared/y.png", m + "/graphics/y.png");
    record();
    std::vector<std::string> paths;
    for (const auto& [path, time] : state().write_times)
        paths.push_back(path);
    EXPECT_EQ(paths, std::vector<std::string>{m + "/graphics/y.png"});
    EXPECT_FALSE(scan().changed);
}

TEST_F(ModChanges, FrameTimeGathersToHalfASecondAndDropsTheOvershoot)
{
    const std::string m = add_mod("a", "a").folder_path;
    record();
    struct Step {
        float dt;
        bool scans;
        float left;
    };
    // The third step brings the total to about 0.6, which scans and leaves 0 rather than 0.1. Then
    // 0.49 stays just short, a zero step adds nothing, and 2.0 still causes a single scan. The
    // exact float comparison holds because 0.4f is exactly twice 0.2f.
    const std::vector<Step> steps = {{0.2f, false, 0.2f}, {0.2f, false, 0.4f},   {0.2f, true, 0.0f},
                                     {0.5f, true, 0.0f},  {0.49f, false, 0.49f}, {0.0f, false, 0.49f},
                                     {2.0f, true, 0.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.dt);
        // A new file before every frame: a scan, and only a scan, takes it.
        qt_test::write_file(m + "/graphics/f" + std::to_string(state().write_times.size()) + ".png", "");
        const std::size_t before = state().write_times.size();
        // False even on the steps that scan, since no mod is loaded in the host; the growth of
        // write_times is what reveals a scan.
        EXPECT_FALSE(frame(step.dt));
        EXPECT_EQ(state().poll_elapsed, step.left);
        EXPECT_EQ(state().write_times.size(), step.scans ? before + 1 : before);
        // The next step builds the same name, because the count it comes from has not grown.
        // Removing the file lets that step create it anew.
        if (!step.scans)
            fs::remove(m + "/graphics/f" + std::to_string(before) + ".png");
    }
}

TEST_F(ModChanges, WithTheDisabledHostAPollFindsChangesAndDoesNothing)
{
    const std::string m = add_mod("a", "a").folder_path;
    record();
    qt_test::write_file(m + "/graphics/new.png", "");
    std::string printed;
    // The disabled host reports a reload request on stderr, so the poll is expected to stop before
    // asking for one.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(frame(0.5f, &printed));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(context().notifications.empty());
    // The new time is stored although nothing was reloaded, so the next scan has nothing to
    // report.
    EXPECT_EQ(state().write_times.count(m + "/graphics/new.png"), 1u);
    EXPECT_FALSE(scan().changed);
}

TEST_F(ModChanges, NoStateNoPoll)
{
    mods_state_free(context());
    // One second is past the half-second interval, so it is the missing state and not the clock
    // that prevents the poll.
    EXPECT_FALSE(frame(1.0f));
}

TEST_F(ModChanges, TheReloadSeam)
{
    ModHostStandIn host;
    host.loaded["a"] = {};
    host.reload_result = true;
    mod_host_use_stand_in(&host);
    const std::string a = add_mod("a", "a").folder_path;
    const std::string b = add_mod("b", "b").folder_path;
    record();
    qt_test::write_file(a + "/graphics/one.png", "");
    qt_test::write_file(a + "/scripts/two.lua", "");
    qt_test::write_file(b + "/graphics/three.png", "");
    std::string printed;
    EXPECT_TRUE(frame(0.5f, &printed));
    // Three files changed but one mod is counted: both files of a fold into a single id, and b is
    // left out because the host has not loaded it.
    EXPECT_EQ(printed, "[mods] Reloading 1 mod(s) due to changes.\n");
    ASSERT_EQ(host.reload_calls.size(), 1u);
    EXPECT_EQ(host.reload_calls[0], std::vector<std::string>{"a"});
    ASSERT_EQ(context().notifications.size(), 1u);
    const Notification& toast = context().notifications[0];
    EXPECT_EQ(toast.text, "Mods reloaded");
    EXPECT_EQ(toast.lifetime, 1.5f);
    // The toast is added after this frame's brindle_update, so no time has been added to its age.
    EXPECT_EQ(toast.age, 0.0f);
    EXPECT_EQ(toast.kind, 0);
    EXPECT_FALSE(toast.dismissed);

    // A refused reload: no toast, and the changes are not reported again.
    host.reload_result = false;
    qt_test::write_file(a + "/graphics/four.png", "");
    EXPECT_FALSE(frame(0.5f, &printed));
    // The line is printed whether or not the host accepts the reload, so a refusal shows only in
    // the return value and the missing toast.
    EXPECT_EQ(printed, "[mods] Reloading 1 mod(s) due to changes.\n");
    EXPECT_EQ(context().notifications.size(), 1u);
    EXPECT_FALSE(frame(0.5f, &printed));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(host.reload_calls.size(), 2u);
}

TEST_F(ModChanges, AChangeGoesToTheFirstModWhoseFolderTextBeginsItsPath)
{
    ModHostStandIn host;
    host.loaded["ab"] = {};
    host.reload_result = true;
    mod_host_use_stand_in(&host);
    // Order matters here: a comes first, and its folder text mods/a is also the beginning of
    // mods/ab/graphics/x.png.
    add_mod("a", "a");
    const std::string ab = add_mod("ab", "ab").folder_path;
    record();
    qt_test::write_file(ab + "/graphics/x.png", "");
    std::string printed;
    // The file of mods/ab goes to a, which the host has not loaded.
    EXPECT_FALSE(frame(0.5f, &printed));
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(host.reload_calls.empty());

    host.loaded["a"] = {};
    // The previous poll already took in the new file, so it needs another time before it is
    // reported again.
    mods_test::shift_write_time(ab + "/graphics/x.png", 5);
    EXPECT_TRUE(frame(0.5f, &printed));
    EXPECT_EQ(host.reload_calls.at(0), std::vector<std::string>{"a"});
}

} // namespace

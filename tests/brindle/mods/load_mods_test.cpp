/*
 * Runs load_mods against real folders on disk: each test writes mod folders, and in some cases an
 * enabled list, then compares the loaded ids, the printed text and the files left behind. The
 * load() helper creates the mods state only when the context has none, so a test can prepare the
 * state itself or load several times into the same one. Ids come back in load order, and tests
 * that load several mods sort them before comparing, because folder order is not fixed. Dependency
 * order is checked separately.
 */
#include "brindle/mods/load_mods.h"

#include <gtest/gtest.h>

#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/mods/mods_state.h"
#include "brindle/support/data_folder.h"

namespace {

namespace fs = std::filesystem;

class LoadMods : public brindle_test::DataFolderTest {
protected:
    fs::path mods() const { return file("mods"); }
    fs::path enabled_file() const { return file("mods_enabled.lisp"); }

    // Mods with distinct ids, so the file system's order decides nothing.
    void add_mod(const std::string& folder, const std::string& toml)
    {
        qt_test::write_file(mods() / folder / "info.toml", toml);
    }

    // The ids loaded, in load order, and what was printed.
    std::vector<std::string> load(std::string* printed = nullptr)
    {
        // A state the test made earlier is kept, with its own folder text and contents.
        if (mods_state(context_) == nullptr)
            mods_state_create(context_, mods().string());
        testing::internal::CaptureStdout();
        load_mods(context_);
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed != nullptr)
            *printed = out;
        std::vector<std::string> ids;
        for (const ModInfo& mod : mods_state(context_)->mods)
            ids.push_back(mod.id);
        return ids;
    }

    BrindleContext context_;
};

TEST_F(LoadMods, NothingWithoutAState)
{
    // Calls load_mods directly, because the load() helper would create the very state whose
    // absence is tested.
    add_mod("a", "name = \"a\"\n");
    load_mods(context_);
    EXPECT_EQ(mods_state(context_), nullptr);
    EXPECT_FALSE(fs::exists(enabled_file()));
}

TEST_F(LoadMods, WritesTheDefaultListAndLoadsEveryMod)
{
    add_mod("one", "name = \"a\"\n");
    add_mod("two", "name = \"b\"\ndeps = [\"a\"]\n");
    add_mod("three", "name = \"c\"\n");
    // A plain file directly under mods is not a mod folder and must add no id.
    qt_test::write_file(mods() / "loose.txt", "not a mod");
    std::vector<std::string> ids = load();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(qt_test::read_file(enabled_file()), "(mods_config\n  (disabled)\n)\n");
    EXPECT_EQ(names_in(data()), (std::vector<std::string>{"mods", "mods_enabled.lisp"}));
    const std::vector<ModInfo>& loaded = mods_state(context_)->mods;
    const auto b = std::find_if(loaded.begin(), loaded.end(), [](const ModInfo& m) { return m.id == "b"; });
    const auto a = std::find_if(loaded.begin(), loaded.end(), [](const ModInfo& m) { return m.id == "a"; });
    // Both iterators point into the same vector, so the smaller one loads earlier. Mod b lists a
    // in its deps and must follow it; c is free to land anywhere.
    EXPECT_LT(a, b);
    // The id comes from the name in info.toml, not from the folder: b lives in the folder two.
    EXPECT_EQ(b->folder_path, (mods() / "two").string());
}

// One list file text with its expected outcome. The ids in loaded must be written in sorted order,
// since the test sorts the real ones before comparing.
struct EnabledCase {
    const char* what;
    const char* file;
    std::vector<std::string> loaded;
    std::string printed;
};

TEST_F(LoadMods, EnabledListVariants)
{
    // The mods are a, b and c, where c needs a. Disabling a therefore drops c too and leaves b,
    // with one printed line. A bare (enabled) counts as absent, so the disabled list still applies
    // and leaves a and c, while (enabled (a)) counts as a list that names nothing and loads no
    // mod. Text without a usable mods_config form loads all three.
    const std::vector<EnabledCase> cases = {
        {"enabled wins over disabled", "(mods_config (enabled b) (disabled b))", {"b"}, ""},
        {"disabled alone",
         "(mods_config (disabled a))",
         {"b"},
         "[mods] c depends on disabled mod 'a'; skipping\n"},
        {"an enabled list of only its head", "(mods_config (enabled) (disabled \"b\"))", {"a", "c"}, ""},
        {"an enabled list naming only a nested list", "(mods_config (enabled (a)))", {}, ""},
        {"quoted ids and comments", "; mine\n(mods_config # here\n (enabled \"a\" c))", {"a", "c"}, ""},
        {"ids are case-sensitive", "(mods_config (enabled A))", {}, ""},
        {"only the first mods_config",
         "(other (enabled a)) (mods_config (enabled b)) (mods_config (enabled a))",
         {"b"},
         ""},
        {"no mods_config form", "(settings (enabled b))", {"a", "b", "c"}, ""},
        {"a file that does not parse", "(mods_config (enabled b)", {"a", "b", "c"}, ""},
        {"an empty file", "", {"a", "b", "c"}, ""},
        {"disabled names a missing mod", "(mods_config (disabled zz))", {"a", "b", "c"}, ""},
    };
    add_mod("ma", "name = \"a\"\n");
    add_mod("mb", "name = \"b\"\n");
    add_mod("mc", "name = \"c\"\ndeps = [\"a\"]\n");
    for (const EnabledCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one context, so each load must replace the mods of the case before it.
        qt_test::write_file(enabled_file(), c.file);
        std::string printed;
        std::vector<std::string> ids = load(&printed);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.loaded);
        EXPECT_EQ(printed, c.printed);
        // An existing file is never rewritten.
        EXPECT_EQ(qt_test::read_file(enabled_file()), c.file);
    }
}

TEST_F(LoadMods, NoModsFolderWritesNothingAndKeepsTheWriteTimes)
{
    mods_state_create(context_, mods().string());
    ModsState& state = *mods_state(context_);
    // Two blank mods and one made-up write time stand for an earlier load: the mods must be
    // cleared, the write time must survive.
    state.mods.resize(2);
    state.write_times["x"] = {};
    EXPECT_TRUE(load().empty());
    EXPECT_TRUE(state.mods.empty());
    EXPECT_EQ(state.write_times.size(), 1u);
    EXPECT_FALSE(fs::exists(enabled_file()));
}

TEST_F(LoadMods, AnEmptyFolderTextUsesTheDefaultModsFolder)
{
    add_mod("ma", "name = \"a\"\n");
    mods_state_create(context_, "");
    EXPECT_EQ(load(), std::vector<std::string>{"a"});
    EXPECT_EQ(mods_folder(context_), mods_path({}));
}

TEST_F(LoadMods, RecordsTheWatchedFilesOfTheLoadedMods)
{
    add_mod("ma", "name = \"a\"\n");
    qt_test::write_file(mods() / "ma" / "graphics" / "ui" / "x.png", "");
    qt_test::write_file(mods() / "ma" / "scripts" / "main.lua", "");
    qt_test::write_file(mods() / "ma" / "other" / "y.png", "");
    qt_test::write_file(mods() / "mj" / "manifest.json", R"({"id":"j"})");
    qt_test::write_file(mods() / "mj" / "info.toml", "");
    // No mod provides the id none, so mz is not loaded and its graphics file must stay out of the
    // record.
    add_mod("mz", "name = \"z\"\ndeps = [\"none\"]\n");
    qt_test::write_file(mods() / "mz" / "graphics" / "z.png", "");
    load();
    std::vector<std::string> paths;
    for (const auto& [path, time] : mods_state(context_)->write_times)
        paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    const std::string m = mods().string();
    EXPECT_EQ(paths, (std::vector<std::string>{m + "/ma/graphics/ui/x.png", m + "/ma/info.toml",
                                               m + "/ma/scripts/main.lua", m + "/mj/manifest.json"}));
}

TEST_F(LoadMods, AnUnwritableListIsReportedAndEveryModLoads)
{
    add_mod("ma", "name = \"a\"\n");
    // A file where the data folder's parent should be a folder: nothing can be written.
    BrindleStartConfig config;
    // The path runs through info.toml, a regular file, so no folder can be created below it. The
    // state gets its mods folder as explicit text, so ma is still found while the list file
    // follows the new data folder.
    config.data_dir = (file("mods") / "ma" / "info.toml" / "data").string();
    configure_project_paths(config);
    std::string printed;
    EXPECT_EQ(load(&printed), std::vector<std::string>{"a"});
    EXPECT_EQ(printed, "[mods] Failed to write " +
                           (file("mods") / "ma" / "info.toml" / "data" / "mods_enabled.lisp").string() +
                           "\n");
}

} // namespace

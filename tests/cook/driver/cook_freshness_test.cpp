// Which packs a cook finds current, on real packs cooked from the sample data folder and
// read back by an independent Python struct reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "cook/driver/build_cook_plan.h"
#include "cook/driver/cook_packs.h"
#include "cook/driver/core_tables.h"
#include "cook/driver/pack_is_current.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Single quotes make the shell take the text as one word, spaces included. The text itself must
// hold no single quote, since that would end the word early.
std::string fresh_quoted(const std::string& text)
{
    return "'" + text + "'";
}

// A copy of the sample data folder, never cooked, and an empty packs folder beside it.
struct FreshFolder {
    // Everything a test makes lies under this folder: data, packs, and the scratch files of the
    // Python helpers, which stay outside the packs folder so that they are not counted as packs.
    qt_test::TempDir dir;
    CookOptions options;

    // The optional edit runs on the copied data before anything is cooked, so the first cook
    // already sees the change. Failures are reported with EXPECT because gtest's ASSERT macros
    // can't be used in a constructor.
    explicit FreshFolder(void (*edit)(const fs::path& data) = nullptr)
    {
        std::string error;
        EXPECT_TRUE(qt_test::copy_shared_sample_data(dir / "data", error)) << error;
        if (edit != nullptr) {
            edit(dir / "data");
        }
        options.data_folder = (dir / "data").string();
        options.packs_folder = (dir / "packs").string();
        // Keeps the cook's summary line off stdout; a test that checks that line turns this off in
        // its own copy of the options.
        options.quiet = true;
    }

    fs::path data(const std::string& name) const { return dir / "data" / name; }
    std::string pack(const std::string& name) const { return pack_file_path(options.packs_folder, name); }

    // The plan a cook builds today.
    CoreTables plan() const
    {
        // Built anew on each call, so edits a test has made to the data folder since the last call
        // are taken in.
        CoreTables tables;
        std::string error;
        EXPECT_TRUE(build_cook_plan(options, tables, error)) << error;
        return tables;
    }

    // Asks about one pack without cooking. Although this is const, the call can change the pack on
    // disk: a source whose time moved but whose content did not gets its new time written into the
    // pack.
    bool current(const std::string& name) const
    {
        const CoreTables tables = plan();
        const PackPlan* pack_plan = find_pack_plan(tables, name);
        EXPECT_NE(pack_plan, nullptr) << name;
        // The null test is repeated because a failed EXPECT_NE does not stop the function.
        return pack_plan != nullptr && pack_is_current(options, tables, *pack_plan);
    }
};

// What the Python reader prints of a pack, line by line.
std::vector<std::string> fresh_read(const qt_test::TempDir& dir, const std::string& pack)
{
    // One scratch file serves all calls; the shell redirect replaces its content each time.
    const fs::path out = dir / "pack_read.txt";
    const std::string command = fresh_quoted(QT_DRIVER_PYTHON) + " " + fresh_quoted(QT_PACK_READ) + " " +
                                fresh_quoted(pack) + " > " + fresh_quoted(out.string());
    // The command must exit with 0. On failure the function still returns what lines there are,
    // and the caller's own checks fail on them.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> lines;
    std::istringstream in(qt_test::read_file(out));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A source file as recorded in a pack: its name relative to the data folder, its size in bytes and
// its last-write time in nanoseconds.
struct FreshSource {
    std::string name;
    std::uint64_t size = 0;
    std::int64_t time = 0;
};

std::vector<FreshSource> fresh_sources(const std::vector<std::string>& lines)
{
    std::vector<FreshSource> sources;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string word;
        FreshSource s;
        // Takes lines of the form "source NAME SIZE TIME" and skips all others. The words are
        // split at white space, so a name containing a space would not be read.
        if (in >> word && word == "source" && in >> s.name >> s.size >> s.time) {
            sources.push_back(s);
        }
    }
    return sources;
}

std::int64_t fresh_mtime(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // Seconds and nanoseconds become one number, so 2 s and 5 ns give 2000000005. The cast comes
    // first to do the multiplication in 64 bits.
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// Sets a file's last-write time with Python's os.utime, to the nanosecond.
void fresh_utime(const qt_test::TempDir& dir, const fs::path& path, std::int64_t time)
{
    // The script passes the old access time back, so only the write time changes.
    const fs::path script = dir / "utime.py";
    qt_test::write_file(script, "import os, sys\nst = os.stat(sys.argv[1])\n"
                                "os.utime(sys.argv[1], ns=(st.st_atime_ns, int(sys.argv[2])))\n");
    const std::string command = fresh_quoted(QT_DRIVER_PYTHON) + " " + fresh_quoted(script.string()) + " " +
                                fresh_quoted(path.string()) + " " + std::to_string(time);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Sorted because directory_iterator gives no fixed order and callers compare two folders by these
// lists. The folder has to exist, as the iterator throws otherwise.
std::vector<std::string> fresh_pack_files(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Follows one folder through its states: nothing cooked, everything forced, nothing to do, and
// then a copy at another path.
TEST(CookFreshness, AFreshFolderThenForceThenNothingStale)
{
    FreshFolder f;
    CookReport report;
    std::string error;
    ASSERT_TRUE(cook_packs(f.options, report, error)) << error;
    // plan_packs counts the packs in the plan and report.packs those written. They agree here
    // because the folder started out empty.
    const int packs = report.plan_packs;
    ASSERT_GT(packs, 1);
    EXPECT_EQ(report.packs, packs);
    // Each pack and the check beside it.
    EXPECT_EQ(static_cast<int>(fresh_pack_files(f.options.packs_folder).size()), 2 * packs);

    // Every pack as the Python reader sees it: the header, and kind-1 entries after all others
    // with their format, size and levels in the first four kind words.
    const CoreTables plan = f.plan();
    for (const PackPlan& pack : plan.packs) {
        SCOPED_TRACE(pack.name);
        const std::vector<std::string> lines = fresh_read(f.dir, f.pack(pack.name));
        ASSERT_FALSE(lines.empty());
        // Room for 16 hex digits and the terminating zero. The hash is padded to the full 16, so
        // it can be compared with the last 16 characters of the header line.
        char hash[20];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(pack_plan_hash(plan, pack)));
        // rfind with position 0 can only match at the start, so this tests a prefix.
        EXPECT_EQ(lines[0].rfind("header GSPK 8 ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[0].substr(lines[0].size() - 16), hash);
        bool textures_begun = false;
        for (const std::string& line : lines) {
            std::istringstream in(line);
            std::string word, name;
            // All words start at zero, so an entry line with too few of them leaves w[0] at 0 and
            // fails in either branch below.
            std::uint32_t kind = 0, w[5] = {};
            std::int32_t id = 0;
            if (!(in >> word) || word != "entry") {
                continue;
            }
            in >> kind >> id >> name >> w[0] >> w[1] >> w[2] >> w[3] >> w[4];
            // Once a texture has been seen, any entry of another kind breaks the required order.
            if (kind == pack_kind_texture) {
                textures_begun = true;
                EXPECT_EQ(id, kPackNoId);
                EXPECT_TRUE(w[0] >= 1 && w[0] <= 3) << line;
                EXPECT_GT(w[1], 0u);
                EXPECT_GT(w[2], 0u);
                EXPECT_GE(w[3], 1u);
                EXPECT_EQ(w[4], 0u);
            } else {
                EXPECT_FALSE(textures_begun) << "an entry after the textures: " << line;
                EXPECT_EQ(w[0], 1u);
            }
        }
    }
    // The stage pack's sources: its entries' files with the model's companion, then its textures.
    std::set<std::string> stage_sources;
    // The names are relative to the data folder, so each recorded size and time can be compared
    // with the file itself.
    for (const FreshSource& s : fresh_sources(fresh_read(f.dir, f.pack("stage_0")))) {
        stage_sources.insert(s.name);
        EXPECT_EQ(s.size, fs::file_size(f.data(s.name))) << s.name;
        EXPECT_EQ(s.time, fresh_mtime(f.data(s.name))) << s.name;
    }
    // The .bin file is named by no plan item; it belongs to the model, and a change to it would go
    // unnoticed if it were not recorded as a source.
    EXPECT_EQ(stage_sources,
              (std::set<std::string>{"collision/0400_yard.sexp", "models/stages/0300_yard.bin",
                                     "models/stages/0300_yard.gltf", "nav/1687_b00_shinjuku.sexp",
                                     "textures/0100_yard/00.png", "textures/0100_yard/01.png",
                                     "textures/0100_yard/02.png"}));

    // With force set, packs that are all current are written again, and the summary must count
    // every one of them.
    CookOptions loud = f.options;
    loud.quiet = false;
    loud.force = true;
    CookReport forced;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cook_packs(loud, forced, error)) << error;
    const std::string out = testing::internal::GetCapturedStdout();
    // Compares only the beginning of the line, up to " on ", and leaves the rest open.
    EXPECT_EQ(out.rfind("cook: " + std::to_string(packs) + " of " + std::to_string(packs) + " packs to " +
                            f.options.packs_folder + " on ",
                        0),
              0u)
        << out;
    EXPECT_EQ(forced.packs, packs);

    // Still not quiet, so silence here means that a cook with nothing to do prints nothing.
    loud.force = false;
    CookReport none;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cook_packs(loud, none, error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(none.plan_packs, packs);
    EXPECT_EQ(none.packs, 0);
    EXPECT_EQ(none.textures, 0);
    EXPECT_EQ(none.bytes, 0u);

    // A copy of both folders that keeps the files' times: every pack is current there, and
    // no source had to be hashed for it (none had its time written back into its pack).
    CookOptions copy = f.options;
    copy.data_folder = (f.dir / "copy_data").string();
    copy.packs_folder = (f.dir / "copy_packs").string();
    ASSERT_TRUE(qt_test::copy_folder(f.options.data_folder, copy.data_folder, error)) << error;
    ASSERT_TRUE(qt_test::copy_folder(f.options.packs_folder, copy.packs_folder, error)) << error;
    CookReport copied;
    EXPECT_TRUE(cook_packs(copy, copied, error)) << error;
    EXPECT_EQ(copied.packs, 0);
    for (const std::string& name : fresh_pack_files(copy.packs_folder)) {
        // An unchanged write time shows that the check left each file alone.
        EXPECT_EQ(fresh_mtime(fs::path(copy.packs_folder) / name),
                  fresh_mtime(fs::path(f.options.packs_folder) / name))
            << name;
    }
}

// Cooks chosen packs from the plan stored inside the core pack instead of one built from the data
// folder.
TEST(CookFreshness, NamedPacksOfTheStoredPlan)
{
    FreshFolder f;
    CookReport report;
    std::string error;
    ASSERT_TRUE(cook_packs(f.options, report, error)) << error;
    PackFile core;
    ASSERT_TRUE(pack_file_open(f.pack("core"), core, error)) << error;
    const PackEntryRecord* entry = pack_file_find_by_id(core, pack_kind_cook_plan, kPackNoId);
    ASSERT_NE(entry, nullptr);
    PackEntryReader reader = pack_entry_reader(core, *entry);
    CookPlan plan;
    read_cook_plan(reader, plan);
    ASSERT_TRUE(reader.ok);
    // The plan is used long after this point, so what was read must not depend on the open pack.
    pack_file_destroy(core);

    // With the file gone, its presence after each case tells whether that case wrote it.
    ASSERT_TRUE(fs::remove(f.pack("battle")));
    struct Case {
        std::vector<std::string> names;
        bool result;
        std::string error;
        bool battle_written;
    };
    // One unknown name refuses the whole list before anything is written, even with a good name
    // ahead of it. Core itself is not in the stored plan and is refused the same way. The
    // successful case must stay last, since the battle pack it writes would break the checks of
    // the others.
    const Case cases[] = {
        {{"battle", "no_such_pack"}, false, "no pack no_such_pack in the plan", false},
        {{"core"}, false, "no pack core in the plan", false},
        {{"battle", "core"}, false, "no pack core in the plan", false},
        {{"battle"}, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.back());
        CookReport named;
        std::string named_error;
        EXPECT_EQ(cook_named_packs(f.options, plan, c.names, named, named_error), c.result);
        EXPECT_EQ(named_error, c.error);
        EXPECT_EQ(fs::exists(f.pack("battle")), c.battle_written);
        EXPECT_EQ(named.packs, c.battle_written ? 1 : 0);
    }
    EXPECT_TRUE(f.current("battle"));
}

// Goes through the three ways a source can differ from its record: in time alone, in content
// alone, and in size.
TEST(CookFreshness, SourceChanges)
{
    FreshFolder f;
    CookReport report;
    std::string error;
    ASSERT_TRUE(cook_packs(f.options, report, error)) << error;
    const std::string route = "nav/1687_b00_shinjuku.sexp";
    const fs::path path = f.data(route);
    // Reads the pack again on each call, since the checks below may have rewritten the time in it.
    const auto recorded_time = [&] {
        for (const FreshSource& s : fresh_sources(fresh_read(f.dir, f.pack("stage_0")))) {
            if (s.name == route) {
                return s.time;
            }
        }
        ADD_FAILURE() << "no source " << route;
        return std::int64_t{0};
    };

    // Touched without a change: current, and the new time is written into the pack in place.
    const std::int64_t before = recorded_time();
    // Compared after the check to show that storing the new time did not make the pack longer or
    // shorter.
    const auto pack_size = fs::file_size(f.pack("stage_0"));
    // Moves the time by 5 s and 123 ns; the odd nanoseconds would be lost if the time were kept in
    // a coarser unit.
    fresh_utime(f.dir, path, before + 5000000123);
    EXPECT_TRUE(f.current("stage_0"));
    EXPECT_EQ(recorded_time(), before + 5000000123);
    EXPECT_EQ(fs::file_size(f.pack("stage_0")), pack_size);

    // Other content at the same size and time is not seen: the content is hashed only when
    // the time differs.
    std::string text = qt_test::read_file(path);
    // This is the time the pack now records, so setting it again after each edit hides the edit
    // from the time check.
    const std::int64_t time = fresh_mtime(path);
    // Swaps one character for another, which changes the content but not the length.
    text[text.size() - 2] = text[text.size() - 2] == ')' ? ' ' : ')';
    qt_test::write_file(path, text);
    fresh_utime(f.dir, path, time);
    EXPECT_TRUE(f.current("stage_0"));

    // A size change, whatever the time: cooked again, and that pack alone.
    text[text.size() - 2] = ')';
    // The added line changes the size but must leave the file readable, because the pack is cooked
    // from it again below.
    qt_test::write_file(path, text + ";; longer\n");
    fresh_utime(f.dir, path, time);
    EXPECT_FALSE(f.current("stage_0"));
    CookReport again;
    EXPECT_TRUE(cook_packs(f.options, again, error)) << error;
    // The route file is a source of this pack only, so no other pack may be written.
    EXPECT_EQ(again.packs, 1);
    EXPECT_TRUE(f.current("stage_0"));
}

// Used as a FreshFolder edit. It replaces the first mention of the picture in the model file and
// stops if there is none, since replace would throw on npos.
void fresh_point_the_stage_model_at_a_missing_picture(const fs::path& data)
{
    const fs::path model = data / "models/stages/0300_yard.gltf";
    std::string text = qt_test::read_file(model);
    const std::string from = "0100_yard/00.png";
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "0100_yard/gone.png");
    qt_test::write_file(model, text);
}

// A picture that can't be loaded is skipped with a message and the cook still succeeds. It is not
// recorded as a source, so when the file turns up later nothing in the pack's record has changed,
// and a cook without force leaves the pack as it is.
TEST(CookFreshness, AFixedOptionalTextureDoesNotMakeItsPackStale)
{
    FreshFolder f(fresh_point_the_stage_model_at_a_missing_picture);
    CookReport report;
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(cook_packs(f.options, report, error)) << error;
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string skipped = "cook: stage_0: can't load " + f.data("textures/0100_yard/gone.png").string();
    EXPECT_EQ(err.rfind(skipped, 0), 0u) << err;
    EXPECT_NE(err.find(" (skipped)\n"), std::string::npos) << err;

    for (const FreshSource& s : fresh_sources(fresh_read(f.dir, f.pack("stage_0")))) {
        EXPECT_NE(s.name, "textures/0100_yard/gone.png");
    }
    // Supplies the picture the model now names; both checks below must still find the pack
    // current.
    fs::copy_file(f.data("textures/0100_yard/00.png"), f.data("textures/0100_yard/gone.png"));
    EXPECT_TRUE(f.current("stage_0"));
    CookReport again;
    EXPECT_TRUE(cook_packs(f.options, again, error)) << error;
    EXPECT_EQ(again.packs, 0);
}

TEST(CookFreshness, ThePackBytesDoNotDependOnTheThreads)
{
    FreshFolder f;
    std::vector<std::string> folders;
    for (const int threads : {1, 8}) {
        CookOptions options = f.options;
        options.thread_count = threads;
        // Each thread count gets its own folder. In a shared one, the second cook would find the
        // packs of the first current and write nothing.
        options.packs_folder = (f.dir / ("packs_" + std::to_string(threads))).string();
        CookReport report;
        std::string error;
        ASSERT_TRUE(cook_packs(options, report, error)) << error;
        folders.push_back(options.packs_folder);
    }
    const std::vector<std::string> names = fresh_pack_files(folders[0]);
    // The loop reads both folders by the names from the first, so the lists have to match before
    // it starts.
    ASSERT_EQ(names, fresh_pack_files(folders[1]));
    for (const std::string& name : names) {
        // Compares the bytes inside the check and expects true, so a mismatch names the file
        // instead of printing two whole packs.
        EXPECT_EQ(qt_test::read_file(fs::path(folders[0]) / name) ==
                      qt_test::read_file(fs::path(folders[1]) / name),
                  true)
            << name;
    }
}

// The first-run setup's call: quiet, with the job's cancel flag.
TEST(CookFreshness, TheSetupJobsCall)
{
    FreshFolder f;
    // The options hold a pointer to this flag, so it has to live as long as the cook runs.
    std::atomic<bool> cancel = false;
    CookOptions options;
    options.data_folder = f.options.data_folder;
    options.packs_folder = f.options.packs_folder;
    options.thread_count = 0;
    options.quiet = true;
    options.cancel = &cancel;

    // Set before the call, so the cook stops with the plan counted but no pack written. The packs
    // folder must exist and be empty afterwards, or listing it below would throw.
    cancel = true;
    CookReport cancelled;
    std::string error;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(cook_packs(options, cancelled, error));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(error, "cancelled");
    EXPECT_EQ(cancelled.packs, 0);
    EXPECT_GT(cancelled.plan_packs, 0);
    EXPECT_TRUE(fresh_pack_files(options.packs_folder).empty());

    // The same options work again once the flag is cleared. The error string still holds
    // "cancelled" from the first call, so the empty string expected below also shows that a
    // successful cook clears it.
    cancel = false;
    CookReport report;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(cook_packs(options, report, error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(error, "");
    EXPECT_EQ(report.packs, report.plan_packs);
    EXPECT_GT(report.textures, 0);
    EXPECT_GT(report.seconds, 0.0);
}

} // namespace

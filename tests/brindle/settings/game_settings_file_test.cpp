/*
 * Checks the file that stores game settings profiles: its exact text, what the reader accepts, and
 * how saves behave when something is wrong. write_game_settings replaces the whole list, while
 * save() on a profile reads the file, merges that one profile by id and writes everything back.
 * The tests therefore mostly write a starting list, save through a profile, and then parse the
 * file again or compare its bytes. Further tests cover damaged and unreadable files, links, a
 * write that fails halfway and two processes saving at once. The profiles made by
 * default_game_settings and new_game_settings are checked for names that don't clash.
 */
#include "brindle/settings/game_settings_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/support/data_folder.h"

namespace {

using GameSettingsFile = brindle_test::DataFolderTest;

// Makes a profile with no values, so that a test adds just the keys it is about.
GameSettingsProfile game_profile(std::int32_t id, const std::string& name)
{
    GameSettingsProfile p;
    p.id = id;
    p.name = name;
    return p;
}

TEST_F(GameSettingsFile, EmptyListIsTwoLines)
{
    ASSERT_TRUE(write_game_settings({}));
    EXPECT_EQ(qt_test::read_file(file(kGameSettingsFile)), "(game_settings_list\n)\n");
    EXPECT_TRUE(parse_game_settings().empty());
}

TEST_F(GameSettingsFile, ExactText)
{
    GameSettingsProfile a = game_profile(12, "One \"quoted\"");
    // Set out of order on purpose: the writer sorts the keys, so "a" comes before "a.b" and "a.c"
    // whatever the order of the calls.
    a.set_int("a.c", 1);
    a.set_float("a", 2.0f);
    a.set_string("a.b", "s");
    // write_game_settings takes the list as it is, even with the id -3; the check on ids belongs
    // to save().
    ASSERT_TRUE(write_game_settings({a, game_profile(-3, "Empty")}));
    EXPECT_EQ(qt_test::read_file(file(kGameSettingsFile)), "(game_settings_list\n"
                                                           "  (settings\n"
                                                           "    (id 12)\n"
                                                           "    (name \"One \\\"quoted\\\"\")\n"
                                                           "    (values\n"
                                                           "      (key \"a\" 2.0)\n"
                                                           "      (key \"a.b\" \"s\")\n"
                                                           "      (key \"a.c\" 1)\n"
                                                           "    )\n"
                                                           "  )\n"
                                                           "  (settings\n"
                                                           "    (id -3)\n"
                                                           "    (name \"Empty\")\n"
                                                           "    (values\n"
                                                           "    )\n"
                                                           "  )\n"
                                                           ")\n");
    const std::vector<GameSettingsProfile> back = parse_game_settings();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], a);
    EXPECT_EQ(back[0].get_float("a", 0.0f), 2.0f); // a whole-number float stays a float
    EXPECT_EQ(back[1], game_profile(-3, "Empty"));
}

TEST_F(GameSettingsFile, ReaderRules)
{
    // The list is found by its head, so the comment and the form named other are passed over. The
    // entries inside mix values that are kept with ones that have to be dropped.
    qt_test::write_file(file(kGameSettingsFile),
                        "; a comment\n"
                        "(other (settings (id 1) (name \"x\")))\n"
                        "(game_settings_list\n"
                        "  (settings (id 5) (name bare) (values\n"
                        "    (key \"neg\" -7) (key \"plus\" +7) (key \"big\" 2147483648) (key \"half\" 7.5)\n"
                        "    (key \"exp\" 1e3) (key bare 1) (key \"novalue\") (key \"word\" on)\n"
                        "    (key \"vec\" (vec2 1)) (key \"same\" 1) (key \"same\" 2)))\n"
                        "  (settings (name \"no id\"))\n"
                        "  (settings (id 6))\n"
                        "  (stray 1)\n"
                        "  (settings (id 5) (name \"second of id 5\")))\n");
    const std::vector<GameSettingsProfile> back = parse_game_settings();
    // Only the first profile with id 5 and the one with id 6 are left. A profile without an id, a
    // form that isn't settings and a later profile with a used id are skipped without failing the
    // rest.
    ASSERT_EQ(back.size(), 2u);
    const GameSettingsProfile& p = back[0];
    EXPECT_EQ(p.id, 5);
    EXPECT_EQ(p.name, "bare");
    // Four keys are gone: one isn't a quoted string, novalue has no value, word holds a bare
    // symbol, and vec has one number where vec2 needs two.
    EXPECT_EQ(p.values.sorted_keys(),
              (std::vector<std::string>{"big", "exp", "half", "neg", "plus", "same"}));
    EXPECT_EQ(p.get_int("neg", 0), -7);
    // "+7" is read as a float, since the int form takes no plus sign. 2147483648 is one more than
    // an int32 can hold and becomes a float as well.
    EXPECT_EQ(p.get_float("plus", 0), 7.0f);
    EXPECT_EQ(p.get_float("big", 0), 2147483648.0f);
    EXPECT_EQ(p.get_float("half", 0), 7.5f);
    EXPECT_EQ(p.get_float("exp", 0), 1000.0f);
    // Within one profile the last value of a repeated key wins, while among profiles with the same
    // id the first one does.
    EXPECT_EQ(p.get_int("same", 0), 2);
    // The profile with id 6 has neither name nor values, and the id alone is enough to keep it.
    EXPECT_TRUE(back[1].values.empty());
}

TEST_F(GameSettingsFile, LoadAndLoadOne)
{
    ASSERT_TRUE(write_game_settings({game_profile(1, "a"), game_profile(2, "b")}));
    BrindleContext context;
    EXPECT_TRUE(load_game_settings(context));
    ASSERT_EQ(context.settings.game_settings_profiles.size(), 2u);
    EXPECT_EQ(load_game_settings_profile(2).name, "b");
    // An unknown id gives an empty profile with id -1 rather than an error, so a caller has to
    // look at the id.
    const GameSettingsProfile absent = load_game_settings_profile(3);
    EXPECT_EQ(absent.id, -1);
    EXPECT_TRUE(absent.name.empty());
    EXPECT_TRUE(absent.values.empty());
}

TEST_F(GameSettingsFile, SaveMergesIntoTheFile)
{
    ASSERT_TRUE(write_game_settings({game_profile(1, "a"), game_profile(2, "b")}));
    GameSettingsProfile changed = game_profile(1, "renamed");
    changed.set_int("k", 3);
    // Id 1 is in the file already, so its entry is replaced where it stands, new name included. Id
    // 9 is new and goes to the end.
    EXPECT_TRUE(changed.save());
    EXPECT_TRUE(game_profile(9, "c").save());
    const std::vector<GameSettingsProfile> back = parse_game_settings();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], changed);
    EXPECT_EQ(back[1].name, "b");
    EXPECT_EQ(back[2].id, 9);
}

TEST_F(GameSettingsFile, RefusedSavesLeaveTheFileByteForByte)
{
    ASSERT_TRUE(write_game_settings({game_profile(1, "a"), game_profile(2, "b")}));
    const std::string before = qt_test::read_file(file(kGameSettingsFile));
    // The name "b" belongs to id 2, and two ids may not share a name. The next three are refused
    // for an id of 0, a negative id and an empty name.
    EXPECT_FALSE(game_profile(1, "b").save());
    EXPECT_FALSE(game_profile(0, "z").save());
    EXPECT_FALSE(game_profile(-1, "z").save());
    EXPECT_FALSE(game_profile(3, "").save());
    EXPECT_EQ(qt_test::read_file(file(kGameSettingsFile)), before);
    // The name is held by the same id, which is no clash; otherwise a stored profile could never
    // be saved again.
    EXPECT_TRUE(game_profile(1, "a").save()); // its own name
}

TEST_F(GameSettingsFile, NewIdsAreEightDigitsAndUnused)
{
    std::set<std::int32_t> seen;
    for (int i = 0; i < 20; ++i) {
        const std::int32_t id = new_game_settings_id();
        EXPECT_GE(id, 10000000);
        EXPECT_LE(id, 99999999);
        seen.insert(id);
        // Each id is stored before the next is asked for, so the next call has it in the file as
        // an id to avoid.
        ASSERT_TRUE(game_profile(id, "p" + std::to_string(i)).save());
    }
    EXPECT_EQ(seen.size(), 20u);
}

// The framework's own new profiles must get past the name rule: the second one would
// otherwise never be saved.
TEST_F(GameSettingsFile, NewProfilesGetUniqueNames)
{
    // default_game_settings saves what it makes, so each call finds the names of the earlier ones
    // in the file and has to step past them.
    const GameSettingsProfile first = default_game_settings();
    const GameSettingsProfile second = default_game_settings();
    const GameSettingsProfile third = default_game_settings();
    EXPECT_EQ(first.name, "DefaultGameSettings");
    EXPECT_EQ(second.name, "DefaultGameSettings 2");
    EXPECT_EQ(third.name, "DefaultGameSettings 3");
    const std::vector<GameSettingsProfile> back = parse_game_settings();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1], second);
    // Counting starts at 2 and takes the first gap: "N" and "N 3" are used, so the result is "N 2"
    // and not "N 4".
    EXPECT_EQ(free_game_settings_name({game_profile(1, "N"), game_profile(2, "N 3")}, "N"), "N 2");
}

TEST_F(GameSettingsFile, DamagedFileIsKeptAsideAndTheNextSaveWorks)
{
    // Two closing brackets are missing, so the parse fails as a whole and profile 1 can't be read
    // from it.
    qt_test::write_file(file(kGameSettingsFile), "(game_settings_list (settings (id 1) (name \"a\")");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(game_profile(2, "b").save());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[game_settings] Failed to parse " + file(kGameSettingsFile).string()),
              std::string::npos);
    // The damaged text is kept unchanged beside the file with .bad added to the name, and the new
    // file starts from an empty list. That is why only "b" is found below.
    EXPECT_EQ(qt_test::read_file(file(std::string(kGameSettingsFile) + ".bad")),
              "(game_settings_list (settings (id 1) (name \"a\")");
    const std::vector<GameSettingsProfile> back = parse_game_settings();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, "b");
}

TEST_F(GameSettingsFile, WriteThatFailsLosesNothing)
{
    ASSERT_TRUE(game_profile(1, "a").save());
    const std::string before = qt_test::read_file(file(kGameSettingsFile));
    // A hundred strings of 40 characters make at least 4000 bytes, well over the limit of 1024, so
    // the write has to fail partway.
    GameSettingsProfile big = game_profile(2, "b");
    for (int i = 0; i < 100; ++i)
        big.set_string("key." + std::to_string(i), std::string(40, 'x'));
    ::testing::internal::CaptureStderr();
    {
        // The limit lives in a block of its own, so the object is gone before the checks that
        // follow.
        brindle_test::FileSizeLimit limit(1024);
        EXPECT_FALSE(big.save());
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qt_test::read_file(file(kGameSettingsFile)), before);
    // The failed write may leave no half-written file behind. Only the settings file and its lock
    // file are in the folder.
    EXPECT_EQ(names_in(file("settings_profiles")),
              (std::vector<std::string>{"game_settings.lisp", "game_settings.lisp.lock"}));
}

// Two processes each saving profiles of their own a hundred times: every save reads,
// changes and rewrites the whole file, and none of them may be lost.
TEST_F(GameSettingsFile, ConcurrentSavesLoseNothing)
{
    constexpr int kSaves = 100;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kSaves; ++i) {
                // Writer 0 uses the ids 1 to 100 and writer 1 the ids 1001 to 1100, with names
                // that differ too. No save can then be refused by the id or name rules, and a
                // missing id can only mean a lost save.
                GameSettingsProfile p = game_profile(writer * 1000 + i + 1,
                                                     "w" + std::to_string(writer) + "-" + std::to_string(i));
                p.set_int("writer" + std::to_string(writer), i);
                // save() stands before ok, so the child goes on saving after a failure and still
                // remembers it.
                ok = p.save() && ok;
            }
            // The child has to end here, or it would go on with the loop and the rest of the test
            // run. _Exit also skips exit handlers and static destructors inherited from the
            // parent. A failure reaches the parent through the exit status alone.
            std::_Exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        // Both children have to be finished before the file is read, otherwise saves still to come
        // would look like lost ones.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::int32_t> ids;
    for (const GameSettingsProfile& p : parse_game_settings())
        ids.insert(p.id);
    EXPECT_EQ(ids.size(), 2u * kSaves);
}

// A settings file that is a link out of the data folder: the save replaces the link in
// the folder, and what it led to stays as it was, damaged or not.
TEST_F(GameSettingsFile, LinksOutOfTheFolderAreNeverWrittenThrough)
{
    // The target lies next to the data folder, not in it, so a write through the link would leave
    // the folder.
    const std::filesystem::path outside = data().parent_path() / "outside.lisp";
    for (const std::string& text : {std::string("(game_settings_list\n)\n"), std::string("(damaged")}) {
        SCOPED_TRACE(text);
        qt_test::write_file(outside, text);
        // Needed in each round, since the folder is removed at the end of the last one and the
        // link can't be made without it.
        std::filesystem::create_directories(file("settings_profiles"));
        std::filesystem::remove(file(kGameSettingsFile));
        std::filesystem::create_symlink(outside, file(kGameSettingsFile));
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(game_profile(1, "a").save());
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(qt_test::read_file(outside), text);
        EXPECT_FALSE(std::filesystem::is_symlink(file(kGameSettingsFile)));
        // Clears whatever the round left in the folder, so the second text starts from the same
        // state as the first.
        std::filesystem::remove_all(file("settings_profiles"));
    }
    // Nothing else may appear next to the target, such as a temporary file or a .bad copy made at
    // the wrong end of the link.
    EXPECT_EQ(names_in(data().parent_path()), (std::vector<std::string>{"data", "outside.lisp"}));
}

// A file that is there but can't be read is kept, said so once, and never written over.
TEST_F(GameSettingsFile, UnreadableFileIsKept)
{
    // A directory under the file's name can't be read as a file, whatever rights the user running
    // the test has.
    std::filesystem::create_directories(file(kGameSettingsFile));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(parse_game_settings().empty());
    EXPECT_FALSE(game_profile(1, "a").save());
    EXPECT_FALSE(write_game_settings({game_profile(2, "b")}));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Three calls ran into the same file, yet the text is compared as a whole, so a second message
    // would fail the test.
    EXPECT_EQ(said, "[game_settings] can't read " + file(kGameSettingsFile).string() +
                        ": not a regular file; left it as it is and going on with defaults\n");
    EXPECT_TRUE(std::filesystem::is_directory(file(kGameSettingsFile)));
}

} // namespace

namespace {

using NewGameSettings = brindle_test::DataFolderTest;

// The second profile made while one named "NewGameSettings" is stored must be saved
// too, under a name of its own, with the registered profile defaults.
TEST_F(NewGameSettings, SecondProfileIsSavedUnderAFreeName)
{
    // new_game_settings stores the profile as well. The second call has to avoid the first name,
    // or the rule on unique names would refuse its save.
    const GameSettingsProfile first = new_game_settings();
    const GameSettingsProfile second = new_game_settings();
    EXPECT_EQ(first.name, "NewGameSettings");
    EXPECT_EQ(second.name, "NewGameSettings 2");
    EXPECT_NE(first.id, second.id);
    const std::vector<GameSettingsProfile> back = parse_game_settings();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], first);
    EXPECT_EQ(back[1], second);
    EXPECT_EQ(first.values, second.values);
}

} // namespace

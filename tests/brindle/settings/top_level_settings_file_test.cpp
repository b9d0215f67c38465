/*
 * Saves settings stores to a text file in a test data folder, then compares the exact text or the
 * store read back. Writer and reader meet only through that file, so a round trip checks the
 * format and the kinds together. Later tests plant odd or damaged text, or cap the file size, to
 * show what a read skips or sets aside and that a failed save leaves the previous file as it was.
 */
#include "brindle/settings/top_level_settings_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/support/data_folder.h"

namespace {

using TopLevelSettingsFile = brindle_test::DataFolderTest;

TEST_F(TopLevelSettingsFile, EmptyStoreIsTheHeadAndTailLines)
{
    ASSERT_TRUE(save_top_level_settings(SettingsStore{}));
    EXPECT_EQ(qt_test::read_file(file(kTopLevelSettingsFile)),
              "(top_level_game_settings\n  (values\n  )\n)\n");
    EXPECT_TRUE(read_top_level_settings().empty());
}

TEST_F(TopLevelSettingsFile, ExactTextInKeyOrder)
{
    SettingsStore store;
    // The keys are set in reverse, so the expected text shows that their order comes from sorting
    // and not from insertion.
    store.set_string("a.c", "say \"hi\"\n");
    store.set_int("a.b.c", -3);
    store.set_float("a.b", 0.5f);
    store.set_vec2("a", 1.0f, 2.5f);
    ASSERT_TRUE(write_top_level_settings(store));
    // A whole float keeps its ".0", which tells it apart from an int such as -3. Quotes and
    // newlines inside a string are escaped, so each key stays on one line.
    EXPECT_EQ(qt_test::read_file(file(kTopLevelSettingsFile)), "(top_level_game_settings\n"
                                                               "  (values\n"
                                                               "    (key \"a\" (vec2 1.0 2.5))\n"
                                                               "    (key \"a.b\" 0.5)\n"
                                                               "    (key \"a.b.c\" -3)\n"
                                                               "    (key \"a.c\" \"say \\\"hi\\\"\\n\")\n"
                                                               "  )\n"
                                                               ")\n");
    EXPECT_EQ(read_top_level_settings(), store);
}

// A muted volume must come back muted, and a full one as a float, not as an int
// that the float getter answers with its default.
TEST_F(TopLevelSettingsFile, EveryKindReadsBackExactly)
{
    SettingsStore store;
    // The whole numbers test that the kind survives, the others that the digits do. The largest
    // float and the smallest denormal are the extremes, where text with too few digits would read
    // back as another value.
    const float floats[] = {0.0f,
                            1.0f,
                            2.0f,
                            0.1f,
                            1e30f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            -7.25f};
    // The index becomes part of the key, so floats[0] is "f0" and floats[1] is "f1", the two keys
    // queried at the end.
    for (int i = 0; i < static_cast<int>(std::size(floats)); ++i)
        store.set_float("f" + std::to_string(i), floats[i]);
    store.set_int("i.max", std::numeric_limits<std::int32_t>::max());
    store.set_int("i.min", std::numeric_limits<std::int32_t>::min());
    store.set_string("s.empty", "");
    // Strings are kept as bytes: \x01 is a control byte and \xff can't occur in valid UTF-8, yet
    // both must return unchanged.
    store.set_string("s.bytes", std::string("tab\tcr\rback\\slash\x01\xff"));
    store.set_vec2("v", 0.0f, -1e-20f);
    ASSERT_TRUE(save_top_level_settings(store));
    const SettingsStore back = read_top_level_settings();
    EXPECT_EQ(back, store);
    // The default 0.25 differs from the stored value, so a float that came back as an int would
    // show up here.
    EXPECT_EQ(back.get_float("f1", 0.25f), 1.0f);
    EXPECT_EQ(back.get_float("f0", 0.25f), 0.0f);
}

TEST_F(TopLevelSettingsFile, ReaderSkipsItemsOfOtherShapes)
{
    // Only "twice" and "v" have a usable shape. The rest are dropped one by one: a list under
    // another head, an unquoted key, a key with no value, a bare word as value, a vec2 with one
    // number, an item that is not a key, and a loose string. None of them stops the items after it
    // from being read.
    qt_test::write_file(file(kTopLevelSettingsFile), "(other (values (key \"x\" 1)))\n"
                                                     "(top_level_game_settings (values\n"
                                                     "  (key bare 1) (key \"nokey\") (key \"word\" on)\n"
                                                     "  (key \"short\" (vec2 1)) (other \"o\" 1) \"loose\"\n"
                                                     "  (key \"twice\" 1) (key \"twice\" \"later\")\n"
                                                     "  (key \"v\" (vec2 1 2) ignored)))\n");
    const SettingsStore back = read_top_level_settings();
    EXPECT_EQ(back.sorted_keys(), (std::vector<std::string>{"twice", "v"}));
    // The later of two equal keys wins, even though its kind differs from the first.
    EXPECT_EQ(back.get_string("twice", ""), "later");
    // Whole numbers are accepted inside a vec2, and an extra item after the value is ignored.
    EXPECT_EQ(back.get_vec2("v", 0, 0), (SettingVec2{1.0f, 2.0f}));
}

TEST_F(TopLevelSettingsFile, ReloadReplacesTheContextStore)
{
    SettingsStore store;
    store.set_int("k", 1);
    ASSERT_TRUE(save_top_level_settings(store));
    BrindleContext context;
    // This key is not in the file, so the comparison below fails if a reload merges into the store
    // instead of replacing it.
    context.settings.top_level.set_int("old", 2);
    EXPECT_TRUE(reload_top_level_settings(context));
    EXPECT_EQ(context.settings.top_level, store);
}

TEST_F(TopLevelSettingsFile, DamagedFileIsKeptAsideAndTheNextSaveWorks)
{
    // Two closing parentheses are missing. The entry for "a" is complete, yet the read gives an
    // empty store and not a partial one.
    const std::string damaged = "(top_level_game_settings (values (key \"a\" 1)";
    qt_test::write_file(file(kTopLevelSettingsFile), damaged);
    ::testing::internal::CaptureStderr();
    // Reading a damaged file also changes the folder: the file moves to a ".bad" name, as the
    // checks below show.
    EXPECT_TRUE(read_top_level_settings().empty());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[top_level_settings] Failed to parse " + file(kTopLevelSettingsFile).string() + "\n"),
              std::string::npos)
        << log;
    // The damaged bytes survive under the new name and the old name is free, so the next save
    // can't overwrite them.
    EXPECT_EQ(qt_test::read_file(file(std::string(kTopLevelSettingsFile) + ".bad")), damaged);
    EXPECT_FALSE(std::filesystem::exists(file(kTopLevelSettingsFile)));

    SettingsStore store;
    store.set_int("b", 2);
    ASSERT_TRUE(save_top_level_settings(store));
    EXPECT_EQ(read_top_level_settings(), store);

    // A second damaged file does not replace the first one kept aside.
    qt_test::write_file(file(kTopLevelSettingsFile), "(");
    ::testing::internal::CaptureStderr();
    // Called only for its effect on the folder, so the returned store is dropped.
    read_top_level_settings();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qt_test::read_file(file(std::string(kTopLevelSettingsFile) + ".bad")), damaged);
    // ".bad" is already taken, so the second file gets a number after the suffix.
    EXPECT_EQ(qt_test::read_file(file(std::string(kTopLevelSettingsFile) + ".bad1")), "(");
}

TEST_F(TopLevelSettingsFile, WriteThatFailsBeforeTheRenameLosesNothing)
{
    SettingsStore small;
    small.set_int("kept", 1);
    ASSERT_TRUE(save_top_level_settings(small));
    const std::string before = qt_test::read_file(file(kTopLevelSettingsFile));

    SettingsStore big;
    // The values alone come to 200 * 40 = 8000 bytes, far over the 1024 allowed below, so the save
    // can't finish.
    for (int i = 0; i < 200; ++i)
        big.set_string("key." + std::to_string(i), std::string(40, 'x'));
    ::testing::internal::CaptureStderr();
    {
        // The limit is scoped to this block, so it covers the failing save and not the checks that
        // follow.
        brindle_test::FileSizeLimit limit(1024);
        EXPECT_FALSE(save_top_level_settings(big));
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[top_level_settings] can't write "), std::string::npos) << log;
    EXPECT_EQ(qt_test::read_file(file(kTopLevelSettingsFile)), before);
    // Listing the whole folder shows that the failed save left no partly written file beside the
    // good one.
    EXPECT_EQ(names_in(file("settings_profiles")),
              (std::vector<std::string>{"top_level_game_settings.lisp"}));
}

TEST_F(TopLevelSettingsFile, FolderCreatedWhereMissing)
{
    // The data folder must not exist yet, or the save would not have to create it.
    EXPECT_FALSE(std::filesystem::exists(data()));
    ASSERT_TRUE(save_top_level_settings(SettingsStore{}));
    EXPECT_TRUE(std::filesystem::is_regular_file(file(kTopLevelSettingsFile)));
}

} // namespace

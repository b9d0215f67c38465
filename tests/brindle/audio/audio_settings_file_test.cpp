/*
 * Checks how volume settings travel between an AudioGains and a small Lisp-style file. Loading
 * changes the gains in place and returns whether a usable audio_settings form was found; saving
 * writes the text form and reports a failure through its error string. Gains are held to 0 through
 * 1 in both directions. Tests that touch files work in a temporary folder, so they don't meet a
 * user's settings.
 */
#include "brindle/audio/audio_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/comma_decimal_locale.h"
#include "support/test_support.h"

namespace {

// One file's text, the expected return value and the gains afterwards. They start at 0.5, so a
// kept value differs from the default of 1.
struct LoadCase {
    const char* text;
    bool found;
    float master;
    float music;
    float sfx;
};

TEST(AudioSettingsFile, ReadsClampsAndKeepsWhatTheFileLacks)
{
    // Master 2.5 comes down to 1 and sfx -1 up to 0, while the absent music stays at 0.5. A value
    // that isn't a number is passed over, yet the form still counts as found. With two
    // audio_settings forms the first wins, 0.3 over 0.9. A missing closing bracket voids the whole
    // text, even the complete master entry before it.
    const LoadCase cases[] = {
        {"(audio_settings (master 2.5) (sfx -1))", true, 1.0f, 0.5f, 0.0f},
        {"(audio_settings (master loud))", true, 0.5f, 0.5f, 0.5f},
        {"(audio_settings)", true, 0.5f, 0.5f, 0.5f},
        {"(audio_settings (master 0.25) (music 0.8) (sfx 1))", true, 0.25f, 0.8f, 1.0f},
        {"(other (master 0.1)) (audio_settings (music 0.3)) (audio_settings (music 0.9))", true, 0.5f, 0.3f,
         0.5f},
        {"(audio_settings (master 0.1)", false, 0.5f, 0.5f, 0.5f},
        {"(settings (master 0.1))", false, 0.5f, 0.5f, 0.5f},
        {"", false, 0.5f, 0.5f, 0.5f},
    };
    qt_test::TempDir dir;
    for (const LoadCase& c : cases) {
        const std::filesystem::path path = dir / "audio.lisp";
        qt_test::write_file(path, c.text);
        AudioGains gains{0.5f, 0.5f, 0.5f};
        EXPECT_EQ(load_audio_settings(gains, path.string()), c.found) << c.text;
        EXPECT_FLOAT_EQ(gains.master_gain, c.master) << c.text;
        EXPECT_FLOAT_EQ(gains.music_gain, c.music) << c.text;
        EXPECT_FLOAT_EQ(gains.sfx_gain, c.sfx) << c.text;
    }
}

// A file that is there but can't be used is said so; a missing one is quiet.
TEST(AudioSettingsFile, ADamagedFileSaysSo)
{
    qt_test::TempDir dir;
    const std::filesystem::path broken = dir / "audio.lisp";
    qt_test::write_file(broken, "(audio_settings (master 0.1)");
    // A folder serves as a path that exists but isn't a regular file.
    const std::filesystem::path folder = dir / "folder.lisp";
    std::filesystem::create_directory(folder);
    struct Case {
        std::filesystem::path path;
        std::string said;
    };
    const Case cases[] = {
        {broken, "[audio] can't parse " + broken.string() + "; going on with the default volumes\n"},
        {folder, "[audio] can't read " + folder.string() +
                     ": not a regular file; going on with the default volumes\n"},
        {dir / "missing.lisp", ""},
    };
    for (const Case& c : cases) {
        AudioGains gains;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(load_audio_settings(gains, c.path.string()));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
        EXPECT_FLOAT_EQ(gains.master_gain, 1.0f);
    }
}

TEST(AudioSettingsFile, AMissingFileChangesNothing)
{
    qt_test::TempDir dir;
    AudioGains gains;
    // The parent folder doesn't exist either, which must count as a missing file too.
    EXPECT_FALSE(load_audio_settings(gains, (dir / "settings_profiles/audio.lisp").string()));
    EXPECT_FLOAT_EQ(gains.master_gain, 1.0f);
    EXPECT_FLOAT_EQ(gains.music_gain, 1.0f);
    EXPECT_FLOAT_EQ(gains.sfx_gain, 1.0f);
}

TEST(AudioSettingsFile, WritesSixSignificantDigitsClamped)
{
    EXPECT_EQ(audio_settings_text(AudioGains{}),
              "(audio_settings\n  (master 1)\n  (music 1)\n  (sfx 1)\n)\n");
    EXPECT_EQ(audio_settings_text(AudioGains{0.25f, 0.8f, 1.0f}),
              "(audio_settings\n  (master 0.25)\n  (music 0.8)\n  (sfx 1)\n)\n");
    // Six digits cut 1/3 to 0.333333, and very small values switch to exponent form, as 1e-05
    // below.
    EXPECT_EQ(audio_settings_text(AudioGains{1.7f, -0.5f, 1.0f / 3.0f}),
              "(audio_settings\n  (master 1)\n  (music 0)\n  (sfx 0.333333)\n)\n");
    EXPECT_EQ(audio_settings_text(AudioGains{0.00001f, 0.5f, 0.0f}),
              "(audio_settings\n  (master 1e-05)\n  (music 0.5)\n  (sfx 0)\n)\n");
}

TEST(AudioSettingsFile, NumbersKeepTheirPointUnderACommaLocale)
{
    qt_test::CommaDecimalLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no comma-decimal locale could be made";
    // Formatting that followed this locale would write 0,5 and not 0.5, so the writer must not
    // depend on it.
    EXPECT_EQ(audio_settings_text(AudioGains{0.5f, 0.25f, 1.0f}),
              "(audio_settings\n  (master 0.5)\n  (music 0.25)\n  (sfx 1)\n)\n");
}

TEST(AudioSettingsFile, SavesIntoNewFoldersAndReadsBack)
{
    qt_test::TempDir dir;
    const std::filesystem::path path = dir / "data" / kAudioSettingsFile;
    std::string error;
    ASSERT_TRUE(save_audio_settings(AudioGains{0.25f, 0.8f, 1.7f}, path.string(), error)) << error;
    EXPECT_EQ(qt_test::read_file(path), "(audio_settings\n  (master 0.25)\n  (music 0.8)\n  (sfx 1)\n)\n");
    // Starting from 0 shows that the three gains come from the file; the 1.7 was already cut to 1
    // when saved.
    AudioGains back{0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(load_audio_settings(back, path.string()));
    EXPECT_FLOAT_EQ(back.master_gain, 0.25f);
    EXPECT_FLOAT_EQ(back.music_gain, 0.8f);
    EXPECT_FLOAT_EQ(back.sfx_gain, 1.0f);
}

TEST(AudioSettingsFile, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    qt_test::TempDir dir;
    // A plain file sits where the folder has to be, so the path below it can't be created. This
    // fails whatever rights the user has, unlike a read-only folder.
    const std::filesystem::path blocker = dir / "settings_profiles";
    qt_test::write_file(blocker, "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(save_audio_settings(AudioGains{}, (blocker / "audio.lisp").string(), error));
    EXPECT_EQ(error.rfind("can't write " + (blocker / "audio.lisp").string() + ": ", 0), 0u) << error;
    EXPECT_EQ(qt_test::read_file(blocker), "a file where the folder should be");
}

} // namespace

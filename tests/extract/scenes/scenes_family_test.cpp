/*
 * Runs the whole scenes extraction over a made-up executable and checks the return value, the
 * output streams, the manifest and the files on disk together. Poked image and context go through
 * one capturing helper, and the tables are read back as text; the huge count runs under a time and
 * memory cap instead. Where a test runs the family more than once, each run gets a fresh folder,
 * so leftovers can't stand in for new output.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "capped_child.h"
#include "extract/families.h"
#include "game_tables_fixture.h"
#include "support/comma_decimal_locale.h"

namespace {

using namespace tables_test;

// The order in which the family writes, which is also the manifest's order. texts[i] in the full
// run is the file named here at i, so a new table has to go in at its place.
const char* const kScenesFiles[] = {"scene_cameras", "camera_rails", "barks", "trophies", "scene_ending"};

// An executable with a little of every table: a scene, a rail point, barks, a trophy, a shot.
XbeImage scenes_family_xbe()
{
    XbeImage xbe = game_tables_xbe();
    // Scene 5's 12-byte row holds an address at byte 4. The flags poked 4 bytes into the record
    // found there come back as (flags 0xe0).
    poke_u32(xbe, 0x258E68 + 12 * 5 + 4, 0x300000);
    poke_u32(xbe, 0x300004, 0x00E0);
    // Rail 0 is an address followed by a point count. The float at byte 8 of its one point is the
    // third coordinate, which is written negated, as -2.5.
    poke_u32(xbe, 0x2329F8, 0x300100);
    poke_i32(xbe, 0x2329FC, 1);
    poke_f32(xbe, 0x300108, 2.5f);
    poke_f32(xbe, 0x2037B0, 0.1f);
    // The word between, at 0x249D2C, isn't poked and reads 0, which gives the pair (3 0). The two
    // -1 words then end the map.
    poke_i32(xbe, 0x249D28, 3);
    poke_i32(xbe, 0x249D30, -1);
    poke_i32(xbe, 0x249D34, -1);
    poke_f32(xbe, 0x242E90, 60.5f);
    return xbe;
}

struct ScenesRun {
    bool result = false;
    std::string out;
    std::string err;
    FamilyManifest manifest;
    double seconds = 0;
};

ScenesRun scenes_run(GameDisc& disc, ExtractContext& context)
{
    // Each call starts with an empty manifest, so the entries of two runs can be compared whole.
    ScenesRun run;
    run.manifest.family = "scenes";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    run.result = extract::extract_scenes(disc, context, run.manifest);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

std::vector<std::string> scenes_files(const std::filesystem::path& data)
{
    std::vector<std::string> texts;
    for (const char* name : kScenesFiles)
        texts.push_back(qt_test::read_file(data / "tables" / (std::string(name) + ".sexp")));
    return texts;
}

TEST(ScenesFamily, AFullRunWritesFiveFilesInOrder)
{
    qt_test::TempDir dir;
    GameDisc disc;
    disc.xbe = scenes_family_xbe();
    ExtractContext context;
    context.out_dir = (dir / "data").string(); // the tables folder is made by the family
    const ScenesRun run = scenes_run(disc, context);
    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.out, "scenes: 5 files\n");
    EXPECT_EQ(run.err, "");
    EXPECT_LT(run.seconds, 1.0);
    ASSERT_EQ(run.manifest.entries.size(), 5u);
    // rfind from position 0 matches at the start or not at all: this is a prefix test that leaves
    // the rest of the entry open.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(run.manifest.entries[i].rfind(
                      std::string("(table (file \"tables/") + kScenesFiles[i] + ".sexp\")", 0),
                  0u)
            << run.manifest.entries[i];
    const std::vector<std::string> texts = scenes_files(dir / "data");
    EXPECT_NE(texts[0].find("(scene 0x5 (relative 0)\n  (root (flags 0xe0)"), std::string::npos);
    EXPECT_NE(texts[1].find("(points (0 0 -2.5))"), std::string::npos);
    EXPECT_NE(texts[2].find("(chance-human 0.1 0"), std::string::npos);
    EXPECT_NE(texts[3].find("(trophy-map (3 0))"), std::string::npos);
    EXPECT_NE(texts[4].find("(shot 0x8 (length 60.5)"), std::string::npos);

    // Asked ids and a progress record change nothing.
    qt_test::TempDir other;
    ExtractContext asked;
    asked.out_dir = (other / "data").string();
    asked.asset_filter = {3, 7};
    ExtractProgress progress;
    asked.progress = &progress;
    const ScenesRun again = scenes_run(disc, asked);
    ASSERT_TRUE(again.result);
    EXPECT_EQ(again.out, run.out);
    EXPECT_EQ(again.manifest.entries, run.manifest.entries);
    EXPECT_EQ(scenes_files(other / "data"), texts);
    EXPECT_EQ(progress.done, 0);

    // A raised cancel stops it before its first table.
    qt_test::TempDir stopped;
    asked.out_dir = (stopped / "data").string();
    // asked still points at this record, so the flag reaches the next run without touching the
    // context.
    progress.cancel = true;
    const ScenesRun cancelled = scenes_run(disc, asked);
    EXPECT_FALSE(cancelled.result);
    EXPECT_EQ(cancelled.out, "");
    EXPECT_TRUE(cancelled.manifest.entries.empty());
    EXPECT_FALSE(std::filesystem::exists(stopped / "data/tables/scene_cameras.sexp"));
}

// A rail count of the largest int32 at a good address: the family refuses it at once, with the
// rail and its count, in bounded time and memory, and writes nothing after the table before.
TEST(ScenesFamily, AHugeRailCountEndsTheFamilyWithItsMessage)
{
    qt_test::TempDir dir;
    GameDisc disc;
    disc.xbe = scenes_family_xbe();
    // A point has three floats, at least 12 bytes, so believing this count would mean reading
    // about 24 GiB.
    poke_i32(disc.xbe, 0x2329FC, 0x7FFFFFFF);
    ExtractContext context;
    context.out_dir = (dir / "data").string();
    const CappedRun run = capped_run(
        [&] {
            // The manifest ends with the callback, so this test judges by the result, the message
            // and the files.
            FamilyManifest manifest;
            return extract::extract_scenes(disc, context, manifest);
        },
        std::uint64_t{1} << 30, 30.0);
    ASSERT_TRUE(run.ended) << run.err;
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.err,
              "scenes: camera rail 0: point count 2147483647 doesn't fit the executable at 0x300100\n");
    EXPECT_LT(run.cpu_seconds, 5.0);
    // Counted in KiB, so the limit is 1 GiB.
    EXPECT_LT(run.grown_kib, 1 << 20);
    EXPECT_TRUE(std::filesystem::exists(dir / "data/tables/scene_cameras.sexp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/tables/camera_rails.sexp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/tables/barks.sexp"));
}

TEST(ScenesFamily, AFailedWriteEndsTheRunAndKeepsWhatWasWritten)
{
    qt_test::TempDir dir;
    GameDisc disc;
    disc.xbe = scenes_family_xbe();
    ExtractContext context;
    context.out_dir = (dir / "data").string();
    // A folder in the file's place makes the open fail even for root, whom permissions wouldn't
    // stop. Being second in order, it leaves one finished file before it.
    std::filesystem::create_directories(dir / "data/tables/camera_rails.sexp");
    const ScenesRun run = scenes_run(disc, context);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tables: can't write " + context.out_dir + "/tables/camera_rails.sexp\n");
    ASSERT_EQ(run.manifest.entries.size(), 1u);
    EXPECT_EQ(run.manifest.entries[0].rfind("(table (file \"tables/scene_cameras.sexp\")", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data/tables/scene_cameras.sexp"));
    for (const char* later : {"barks", "trophies", "scene_ending"})
        EXPECT_FALSE(std::filesystem::exists(dir / "data/tables" / (std::string(later) + ".sexp"))) << later;
}

TEST(ScenesFamily, TheSameBytesUnderACommaDecimalLocale)
{
    GameDisc disc;
    disc.xbe = scenes_family_xbe();
    qt_test::TempDir plain;
    ExtractContext context;
    context.out_dir = (plain / "data").string();
    // The reference has to be written before the locale object below exists, since that object
    // lives to the end of the test.
    ASSERT_TRUE(scenes_run(disc, context).result);
    const std::vector<std::string> want = scenes_files(plain / "data");

    const qt_test::CommaDecimalLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no comma-decimal locale could be made";
    qt_test::TempDir comma;
    context.out_dir = (comma / "data").string();
    ASSERT_TRUE(scenes_run(disc, context).result);
    EXPECT_EQ(scenes_files(comma / "data"), want);
}

} // namespace

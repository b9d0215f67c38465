/*
 * Runs the motion family over a made-up disc of small sets and checks the texts, the manifest, the
 * warnings and the progress count. SetBytes builds the sets, MotionDisc writes them to a temporary
 * game folder and lists them as assets, and motion_run calls the family with its output captured.
 * The main test compares each written text with a Python model's and reads it back through the
 * cook, which holds writer and reader to one format. The others cover a cancel, asked ids, a file
 * that can't be written, a comma-decimal locale and the sizes that are skipped.
 */
#include "extract/motion/motion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "cook/readers/motion_reader.h"
#include "extract/families.h"
#include "packs/motion_set.h"
#include "support/comma_decimal_locale.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

// Little-endian words put at offsets of a buffer that grows to hold them.
struct SetBytes {
    std::vector<std::uint8_t> bytes;

    explicit SetBytes(std::size_t size) : bytes(size, 0) {}
    // T sets the width written, so integer callers name it: put<std::uint16_t> writes two bytes
    // where a bare literal would write a whole int.
    template <typename T>
    SetBytes& put(std::uint32_t at, T v)
    {
        if (bytes.size() < at + sizeof v) {
            bytes.resize(at + sizeof v, 0);
        }
        std::memcpy(bytes.data() + at, &v, sizeof v);
        return *this;
    }
    // A record takes 16 bytes. Its first word is left alone; key and value are offsets from the
    // start of the set, not of the record.
    SetBytes& track(std::uint32_t at, std::uint32_t flags, std::uint32_t key, std::uint32_t value)
    {
        return put(at + 4, flags).put(at + 8, key).put(at + 12, value);
    }
};

// Slots 0x54, 0x14, 0, 0x54 and two tracks per clip: rotate curves, a null translate, steps
// with 0.1 and -0, and a track with both translate and steps.
std::vector<std::uint8_t> slot_example_set()
{
    // The slot table runs from 4 to 0x14, the two clips of two records start at 0x14 and 0x54,
    // keys lie from 120 and floats from 160. The slot at 12 is never put, so it stays 0 and names
    // no clip.
    SetBytes b(220);
    b.put<std::uint32_t>(0, 2).put<std::uint32_t>(4, 0x54).put<std::uint32_t>(8, 0x14).put<std::uint32_t>(
        16, 0x54);
    b.track(0x14, 0x0100, 120, 160).track(0x14 + 16, 0x0020, 0, 0);
    // The second track's keys at 140 are zeros, so its curves are empty; it matters only for its
    // mix of flags.
    b.track(0x54, 0x0800, 130, 180).track(0x54 + 16, 0x00E0 | 0x3800, 140, 200);
    // Three rotate curves in a row: 0x4001 with time 5 takes the floats 1 and 0.5, 0x0001 at 124
    // takes the 2, and the zero header at 126 takes none.
    b.put<std::uint16_t>(120, 0x4001).put<std::uint16_t>(122, 5).put<std::uint16_t>(124, 0x0001);
    b.put(160, 1.0f).put(164, 0.5f).put(168, 2.0f);
    b.put<std::uint16_t>(130, 0x2001).put<std::uint16_t>(132, 3);
    b.put(180, 0.1f).put(184, -0.0f);
    return b.bytes;
}

// The first track's record ends past the buffer after its flags; the second lies wholly past.
std::vector<std::uint8_t> records_past_end_set()
{
    // The clip starts at 56, so its flags fill the last four bytes, 60 to 64. The key and value
    // offsets would lie at 64 and 68, and the second record at 72.
    SetBytes b(64);
    b.put<std::uint32_t>(0, 2).put<std::uint32_t>(4, 56).put<std::uint32_t>(60, 0x0100);
    return b.bytes;
}

// A rotate track whose values lie past the buffer.
std::vector<std::uint8_t> curve_past_end_set()
{
    // The record fills 8 to 24, so key offset 20 points at the record's own value word. The 1000
    // there reads as header 0x03E8, kind 0 with a count that isn't zero, which takes one float at
    // offset 1000.
    SetBytes b(24);
    b.put<std::uint32_t>(0, 1).put<std::uint32_t>(4, 8).track(8, 0x0100, 20, 1000);
    return b.bytes;
}

struct MotionFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // False for the sizes the family passes over without writing a text.
    bool written;
};

// The order matters: tests pick sets by index (3 is twelve, 7 is past), and the asset ids in the
// expected warnings follow from it.
std::vector<MotionFile> motion_files()
{
    // Sizes 11 and 12 lie on either side of the shortest set accepted, and 392 is skipped while
    // 391 and 393 are written. The last three each break one bound: a slot entry of 2, a huge
    // track count and a clip offset far past the file.
    std::vector<MotionFile> files = {
        {"example", slot_example_set(), true},
        {"zeros", SetBytes(16).put<std::uint32_t>(0, 1).bytes, true},
        {"eleven", SetBytes(11).bytes, false},
        {"twelve", SetBytes(12).bytes, true},
        {"s391", SetBytes(391).put<std::uint32_t>(4, 0x20).bytes, true},
        {"s392", SetBytes(392).put<std::uint32_t>(4, 0x20).bytes, false},
        {"s393", SetBytes(393).put<std::uint32_t>(0, 3).put<std::uint32_t>(4, 0x20).bytes, true},
        {"past", records_past_end_set(), true},
        {"runs", curve_past_end_set(), true},
        {"inside", SetBytes(16).put<std::uint32_t>(4, 2).bytes, true},
        {"tracks", SetBytes(32).put<std::uint32_t>(0, 0xFFFFFFFF).put<std::uint32_t>(4, 8).bytes, true},
        {"far", SetBytes(12).put<std::uint32_t>(4, 0xFFFFFF00).bytes, true},
    };
    return files;
}

// A copy of the sets above as assets 0, 2, 3, ..., a texture set (kind 3) at 1 between them.
struct MotionDisc {
    qt_test::TempDir dir;
    GameDisc disc;
    std::vector<MotionFile> files = motion_files();
    // Asset id of each set. After the first set it is one more than the index because of the
    // texture: files[7] is asset 8.
    std::vector<std::int32_t> ids;

    MotionDisc()
    {
        const std::filesystem::path game = dir / "game";
        qt_test::write_file(game / "Media/tex/t.tex", "0123456789abcdef");
        SourceFailure failure;
        std::string error;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string name = files[i].name;
            qt_test::write_file(game / "Media/motion" / (name + ".mot"),
                                std::string(files[i].bytes.begin(), files[i].bytes.end()));
            AssetRecord record;
            record.path = "d:\\Media\\motion\\" + name + ".mot";
            record.kind = extract::kMotionAssetKind;
            record.values = {0, 0, 0};
            record.size = static_cast<std::uint32_t>(files[i].bytes.size());
            // Read before the push, so the size is the index this record is about to get.
            ids.push_back(static_cast<std::int32_t>(disc.assets.size()));
            disc.assets.push_back(record);
            // Makes asset ids and set indexes differ from here on, so using one for the other
            // would show.
            if (i == 0) {
                AssetRecord texture;
                texture.path = "d:\\Media\\tex\\t.tex";
                texture.kind = 3;
                texture.values = {0, 0};
                texture.size = 16;
                disc.assets.push_back(texture);
            }
        }
        // The files must be on disk by now. EXPECT is used because gtest's ASSERT macros return
        // from the function, which doesn't work in a constructor.
        EXPECT_TRUE(open_game_source(disc.source, game.string(), failure, error)) << error;
    }

    // The id padded to four digits, then the name: index 7 gives 0008_past.
    std::string stem(std::size_t i) const
    {
        char text[16];
        std::snprintf(text, sizeof text, "%04d_", ids[i]);
        return text + std::string(files[i].name);
    }
};

struct MotionRun {
    bool result = false;
    std::string out;
    std::string err;
    FamilyManifest manifest;
};

// Both captures are ended before returning, so a test can call this twice and its own failure
// messages still reach the console.
MotionRun motion_run(GameDisc& disc, ExtractContext& context)
{
    MotionRun run;
    run.manifest.family = "motion";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_motion(disc, context, run.manifest);
    // Moves what stdio still buffers into the captures before they are read.
    std::fflush(stdout);
    std::fflush(stderr);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// The label is the disc path with forward slashes and no drive, as the family prints it in the
// text's first line. If the model fails, the test is marked failed and the output is still
// returned.
std::string motion_model_text(const std::filesystem::path& set, std::int32_t asset, const std::string& label)
{
    int status = 0;
    const std::string out =
        disc_test::command_output(std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_MOTION_MODEL + "' set '" +
                                      set.string() + "' " + std::to_string(asset) + " '" + label + "'",
                                  status);
    EXPECT_EQ(status, 0);
    return out;
}

} // namespace

TEST(MotionFamily, WritesEverySetAsTheModelAndTheCookReadsThem)
{
    MotionDisc fixture;
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    context.progress = &progress;
    const MotionRun run = motion_run(fixture.disc, context);
    ASSERT_TRUE(run.result);
    // All twelve sets count, the two skipped for their size included; the texture doesn't.
    EXPECT_EQ(progress.done, static_cast<int>(fixture.files.size()));
    // Twelve sets less eleven and s392. The set whose records end past the buffer adds no warning.
    EXPECT_EQ(run.out, "motion: 10 sets, 5 warnings\n");
    // One translate-and-steps track (silent), one curve past the file, the three bounds.
    const std::string err = run.err;
    EXPECT_NE(err.find("motion: asset 9 clip 0 track 0 runs past the file\n"), std::string::npos) << err;
    EXPECT_NE(err.find("motion: asset 10 has a slot entry inside its slot table\n"), std::string::npos)
        << err;
    // That set has 32 bytes, the size of two records.
    EXPECT_NE(err.find("motion: asset 11: 4294967295 tracks cut to 2\n"), std::string::npos) << err;
    // The slot table is taken to end where the nearest clip starts: (0xFFFFFF00 - 4) / 4 =
    // 1073741759 slots, cut to 12 in a file of 12 bytes.
    EXPECT_NE(err.find("motion: asset 12: 1073741759 slots cut to 12\n"), std::string::npos) << err;

    // Moves on only for written sets, so the manifest must list them in asset order with none
    // missing and, by the check after the loop, none extra.
    std::size_t entry = 0;
    for (std::size_t i = 0; i < fixture.files.size(); ++i) {
        const std::string relative = "motion/" + fixture.stem(i) + ".sexp";
        const std::filesystem::path path = fixture.dir / "data" / relative;
        const std::string label = std::string("Media/motion/") + fixture.files[i].name + ".mot";
        ASSERT_EQ(std::filesystem::exists(path), fixture.files[i].written) << relative;
        if (!fixture.files[i].written) {
            continue;
        }
        const std::string text = qt_test::read_file(path);
        EXPECT_EQ(text, motion_model_text(fixture.dir / "game/Media/motion" /
                                              (std::string(fixture.files[i].name) + ".mot"),
                                          fixture.ids[i], label))
            << relative;
        // Reads the text back with the cook's own reader, so a text that matches the model but
        // can't be cooked still fails.
        MotionSet set;
        std::string error;
        ASSERT_TRUE(cook_motion_clips(path.string(), set, error)) << relative << ": " << error;
        EXPECT_EQ(set.asset, fixture.ids[i]);
        EXPECT_TRUE(validate_motion_set(set, error)) << relative << ": " << error;
        // Stops the test before the index below could run past a manifest that is too short.
        ASSERT_LT(entry, run.manifest.entries.size());
        EXPECT_NE(run.manifest.entries[entry].find("(file \"" + relative + "\"))"), std::string::npos);
        ++entry;
    }
    EXPECT_EQ(entry, run.manifest.entries.size());
    // Four slots come from the clip at 0x14: (0x14 - 4) / 4 = 4. The clip at 0x54 is named by two
    // slots and counted once.
    EXPECT_EQ(run.manifest.entries[0],
              "(motion-set (asset 0) (source \"Media/motion/example.mot\") (slots 4) "
              "(clips 2) (file \"motion/0000_example.sexp\"))");

    // The slot example of the format, as the cook sees it.
    MotionSet example;
    std::string error;
    ASSERT_TRUE(cook_motion_clips((fixture.dir / "data/motion/0000_example.sexp").string(), example, error));
    // Clips are numbered here as the slots first name them: 0x54 is 0, 0x14 is 1, and the empty
    // slot becomes -1.
    EXPECT_EQ(example.slot_clips, (std::vector<std::int32_t>{0, 1, -1, 0}));
    ASSERT_EQ(example.clips.size(), 2u);
    ASSERT_EQ(example.clips[1].size(), 2u);
    const MotionTrack& rotate = example.clips[1][0];
    EXPECT_EQ(rotate.flags, 0x0100u);
    EXPECT_EQ(rotate.rotate[0].kind, 0x4000u);
    EXPECT_EQ(rotate.rotate[0].times, (std::vector<std::uint16_t>{5}));
    EXPECT_EQ(rotate.rotate[0].values, (std::vector<float>{1.0f, 0.5f}));
    // Stored as 2: the second rotate curve comes out negated, while the first keeps its signs.
    EXPECT_EQ(rotate.rotate[1].values, (std::vector<float>{-2.0f}));
    EXPECT_TRUE(rotate.rotate[2].values.empty());
    EXPECT_EQ(example.clips[1][1].null, 1);
    EXPECT_EQ(example.clips[1][1].translate[0].present, 0) << "a null track's curves are (none)";
    // Nine digits are enough to bring 0.1f back to the same float, and the stored -0 is written as
    // plain 0.
    EXPECT_EQ(example.clips[0][0].steps[0].values, (std::vector<float>{0.1f, 0.0f}));
    const std::string text = qt_test::read_file(fixture.dir / "data/motion/0000_example.sexp");
    // Equal positions mean the first clip in the text is number 1: the text follows the offsets in
    // the set, not the numbers given by the slots.
    EXPECT_EQ(text.find("\n  (clip 1"), text.find("\n  (clip ")) << "the clip at 0x14 comes first";
    EXPECT_NE(text.find("(values 0.100000001 0)"), std::string::npos);
    EXPECT_NE(
        text.find("\n    (track 0 (flags 0x100)\n      (rotate\n        (curve 0x4000 (times 5) (values 1 "
                  "0.5))\n        (curve 0x0 (times) (values -2))\n        (curve 0x0 (times) (values)))"),
        std::string::npos);
    const std::string past =
        qt_test::read_file(fixture.dir / "data" / ("motion/" + fixture.stem(7) + ".sexp"));
    // A record wholly past the end reads as zeros, which gives flags 0 and a null track.
    EXPECT_NE(past.find("(track 1 (flags 0x0) (null))"), std::string::npos) << past;
}

TEST(MotionFamily, CancelAndAskedIdsCountEverySetAndWriteNone)
{
    // A fresh disc and output folder for each round, so nothing left by the first can hide a fault
    // in the second.
    for (const bool cancel : {true, false}) {
        MotionDisc fixture;
        ExtractProgress progress;
        progress.cancel = cancel;
        ExtractContext context;
        context.out_dir = (fixture.dir / "data").string();
        context.progress = &progress;
        if (!cancel) {
            context.asset_filter = {1, 999}; // the texture set and no asset at all
        }
        const MotionRun run = motion_run(fixture.disc, context);
        EXPECT_TRUE(run.result);
        EXPECT_EQ(progress.done, static_cast<int>(fixture.files.size()));
        // No warnings either, though the full run over these sets gives five: sets passed over
        // this way aren't examined.
        EXPECT_EQ(run.out, "motion: 0 sets, 0 warnings\n");
        EXPECT_TRUE(run.manifest.entries.empty());
        // Even the output folder isn't made when there is nothing to write.
        EXPECT_FALSE(std::filesystem::exists(fixture.dir / "data/motion"));
    }
}

TEST(MotionFamily, AskedIdsPickTheirSetsAlone)
{
    MotionDisc fixture;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    // The filter takes asset ids, not set indexes: index 3 is asset 4. No progress object is given
    // here, so the family must also run without one.
    context.asset_filter = {fixture.ids[3]};
    const MotionRun run = motion_run(fixture.disc, context);
    EXPECT_TRUE(run.result);
    ASSERT_EQ(run.manifest.entries.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(fixture.dir / "data" / ("motion/" + fixture.stem(3) + ".sexp")));
    EXPECT_FALSE(std::filesystem::exists(fixture.dir / "data" / ("motion/" + fixture.stem(0) + ".sexp")));
}

TEST(MotionFamily, AnUnwritableFileFailsTheFamily)
{
    MotionDisc fixture;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    // A directory in the file's place makes the write fail whatever rights the test runs with.
    std::filesystem::create_directories(fixture.dir / "data/motion/0000_example.sexp");
    const MotionRun run = motion_run(fixture.disc, context);
    EXPECT_FALSE(run.result);
    // An exact match: the family stops at the first set, so the warnings of later sets never
    // appear, nor does the summary line on stdout.
    EXPECT_EQ(run.err, "motion: can't write motion/0000_example.sexp\n");
    EXPECT_TRUE(run.manifest.entries.empty());
    EXPECT_EQ(run.out, "");
}

TEST(MotionFamily, TheSameBytesUnderACommaDecimalLocale)
{
    MotionDisc fixture;
    ExtractContext context;
    context.out_dir = (fixture.dir / "plain").string();
    ASSERT_TRUE(motion_run(fixture.disc, context).result);
    // Made only after the first run, so that run uses the usual locale, and kept in scope through
    // the second.
    qt_test::CommaDecimalLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no comma locale could be made";
    }
    context.out_dir = (fixture.dir / "comma").string();
    ASSERT_TRUE(motion_run(fixture.disc, context).result);
    // Texts with fractions, such as the example's 0.5, would differ if a number were printed with
    // the locale's comma.
    for (std::size_t i = 0; i < fixture.files.size(); ++i) {
        if (fixture.files[i].written) {
            const std::string relative = "motion/" + fixture.stem(i) + ".sexp";
            EXPECT_EQ(qt_test::read_file(fixture.dir / "plain" / relative),
                      qt_test::read_file(fixture.dir / "comma" / relative))
                << relative;
        }
    }
}

TEST(MotionFamily, SetTextSkipsTheSizesTheFamilySkips)
{
    // Shared by all the calls: the exact comparison below also shows that each call replaces the
    // text instead of adding to it.
    extract::MotionSetText out;
    for (const std::size_t size : {0u, 11u, 392u}) {
        EXPECT_FALSE(extract::write_motion_set(std::vector<std::uint8_t>(size, 0), 5, "x", out)) << size;
    }
    for (const std::size_t size : {12u, 391u, 393u}) {
        EXPECT_TRUE(extract::write_motion_set(std::vector<std::uint8_t>(size, 0), 5, "x", out)) << size;
        // Zero bytes give no tracks and no named clip, so sets of different sizes all end in this
        // same text.
        EXPECT_EQ(out.text,
                  ";; motion set 5 (x), port frame, see tools/extract/motion\n(motion-set (asset 5) "
                  "(slots 0) (tracks 0)\n  (slot-clips))\n");
    }
}

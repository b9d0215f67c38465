/*
 * Runs small s-expression texts through the motion reader and checks the payload encoded from the
 * result. Each text goes through a temporary file into cook_motion_clips; a Python dump then turns
 * the encoded bytes into lines that must hold the expected ones in order. The C++ decoder reads
 * the same bytes, and encoding its set again must reproduce them. Other tests cover the clip id
 * limits and the errors for files that can't be opened or parsed.
 */
#include "cook/readers/motion_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/support/payload_dump.h"
#include "support/test_support.h"

namespace {

std::vector<std::uint8_t> motion_set_payload(const MotionSet& set)
{
    PackEntryWriter writer;
    encode_motion_set_payload(writer, set);
    return writer.bytes;
}

bool cook_motion_text(const std::string& text, MotionSet& set, std::string& error)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "motion/set.sexp", text);
    return cook_motion_clips((dir / "motion/set.sexp").string(), set, error);
}

// The dump of a channel without a curve: flags 0, then the mark 0 for absent. Lines are compared
// whole, so the two spaces after times and the one at the end, left by the empty lists, count.
const std::string kNone = "curve 0x0 0 times  values ";

TEST(MotionReader, FilesBecomeMotionSets)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> expected; // lines of the payload as Python reads it, in order
    };
    // A word in slot-clips reads as 0 and a nested list is skipped, so 0 -1 0x2 slot-clips (9)
    // gives 0 -1 2 0. Clip ids are indexes: ids 0 and 2 leave an empty clip 1 between them. Times
    // keep 16 bits, so 70000 becomes 70000 - 65536 = 4464. Channels go by position: (curves ...)
    // uses up the x place without giving a curve, while a bare (curve) is present, with mark 1 and
    // empty lists.
    const Case cases[] = {
        {"no clips: asset, slot clips and an empty clip list",
         "(motion-set (asset 12) (slots 3) (slot-clips 0 -1 0x2 slot-clips (9)))\n",
         {"bytes 28", "asset 12", "slot-clips 0 -1 2 0"}},
        {"an asset that is not plain decimal",
         "(motion-set (asset 0x10) (slot-clips))\n",
         {"bytes 12", "asset -1", "slot-clips "}},
        {"clip ids 0 and 2",
         "(m (clip 2 (track 0 (flags 0x0))) (clip 0))\n",
         {"clip 0 tracks 0", "clip 1 tracks 0", "clip 2 tracks 1", "track 0x0 null 0", "rotate x " + kNone}},
        {"a track with rotate only",
         "(m (clip 0 (track 0 (flags 0x700) (null)\n"
         "  (rotate (curve 0x4000 (times 0 15) (values 0 0.25 1)) (curve 0x0 (times) (values 2.5)) "
         "(none)))))\n",
         {"bytes 158", "clip 0 tracks 1", "track 0x700 null 1",
          "rotate x curve 0x4000 1 times 0 15 values 0 0.25 1", "translate x " + kNone, "steps x " + kNone,
          "rotate y curve 0x0 1 times  values 2.5", "rotate z " + kNone}},
        {"a time of 70000 keeps its low 16 bits",
         "(m (clip 0 (track 0 (steps (curve 0x2000 (times 70000 -1 0x10 (5) times) (values 1e+10 -0 x "
         "(2)))))))\n",
         {"steps x curve 0x2000 1 times 4464 -1 16 values 1e+10 -0 0"}},
        {"a curve list headed by another word stays empty",
         "(m (clip 0 (track 0 (translate (curves 0x4000 (times 1) (values 1)) (curve) 7))))\n",
         {"translate x " + kNone, "translate y curve 0x0 1 times  values ", "translate z " + kNone}},
        {"a later clip replaces an earlier one",
         "(m (clip 1 (track 0 (flags 1))) (clip 1 (track 0 (flags 2))))\n",
         {"clip 0 tracks 0", "clip 1 tracks 1", "track 0x2 null 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionSet set;
        std::string error;
        ASSERT_TRUE(cook_motion_text(c.text, set, error)) << error;
        const std::vector<std::uint8_t> bytes = motion_set_payload(set);
        EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("motion", bytes), c.expected));
        PackEntryReader reader(bytes.data(), bytes.size());
        MotionSet decoded;
        decode_motion_set_payload(reader, decoded);
        EXPECT_TRUE(reader.ok);
        // Bytes left over would mean that encoder and decoder disagree on the layout, even with ok
        // still set.
        EXPECT_EQ(reader.remaining(), 0u);
        EXPECT_EQ(motion_set_payload(decoded), bytes);
    }
}

// The list grows to id + 1 entries, so 4096 gives 4097 clips, and 0x1000 is the same id in hex.
// For 4097 and -1 the clip is dropped but the read still succeeds. A word reads as id 0, which
// gives one clip.
TEST(MotionReader, ClipIdBounds)
{
    struct Case {
        const char* id;
        std::size_t clips;
    };
    const Case cases[] = {{"4096", 4097}, {"4097", 0}, {"-1", 0}, {"0x1000", 4097}, {"word", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MotionSet set;
        std::string error;
        ASSERT_TRUE(cook_motion_text(std::string("(m (clip ") + c.id + " (track 0)))\n", set, error))
            << error;
        ASSERT_EQ(set.clips.size(), c.clips);
        // back() is undefined on an empty vector. For a kept clip the last entry is the one named
        // in the text, with its single track.
        if (c.clips != 0) {
            EXPECT_EQ(set.clips.back().size(), 1u);
        }
    }
}

// A set in the form the motion family writes, read back through the landed decoder.
TEST(MotionReader, ExtractedMotionFile)
{
    // Clip 1 stands before clip 0 here, yet the payload lists clips by id. The third rotate entry
    // is a curve with empty lists, so it dumps with mark 1, unlike the (none) under translate.
    const char* text = ";; motion set 310 (motion01+0x40), port frame, see tools/extract/motion\n"
                       "(motion-set (asset 310) (slots 4) (tracks 2)\n"
                       "  (slot-clips 1 0 -1 1)\n"
                       "  (clip 1\n"
                       "    (track 0 (flags 0x700)\n"
                       "      (rotate\n"
                       "        (curve 0x4000 (times 0 15 30) (values 0 0.25 1 1.5))\n"
                       "        (curve 0x0 (times) (values 0.100000001))\n"
                       "        (curve 0x0 (times) (values))))\n"
                       "    (track 1 (flags 0x0) (null)))\n"
                       "  (clip 0\n"
                       "    (track 0 (flags 0xe0)\n"
                       "      (translate\n"
                       "        (none)\n"
                       "        (curve 0xc000 (times 4 8) (values 1 2 3 4 5 6 7))\n"
                       "        (curve 0x0 (times) (values -3))))\n"
                       "    (track 1 (flags 0x0) (null))))\n";
    MotionSet set;
    std::string error;
    ASSERT_TRUE(cook_motion_text(text, set, error)) << error;
    const std::vector<std::uint8_t> bytes = motion_set_payload(set);
    EXPECT_TRUE(cook_test::holds_in_order(
        cook_test::python_dump("motion", bytes),
        {"asset 310", "slot-clips 1 0 -1 1", "clip 0 tracks 2", "track 0xe0 null 0", "translate x " + kNone,
         "translate y curve 0xc000 1 times 4 8 values 1 2 3 4 5 6 7",
         "translate z curve 0x0 1 times  values -3", "track 0x0 null 1", "clip 1 tracks 2",
         "track 0x700 null 0", "rotate x curve 0x4000 1 times 0 15 30 values 0 0.25 1 1.5",
         "rotate y curve 0x0 1 times  values 0.100000001", "rotate z curve 0x0 1 times  values "}));
    PackEntryReader reader(bytes.data(), bytes.size());
    MotionSet decoded;
    decode_motion_set_payload(reader, decoded);
    ASSERT_TRUE(reader.ok);
    EXPECT_EQ(motion_set_payload(decoded), bytes);
    std::string what;
    EXPECT_TRUE(validate_motion_set(decoded, what)) << what;
}

TEST(MotionReader, UnreadableFile)
{
    MotionSet set;
    std::string error;
    EXPECT_FALSE(cook_motion_text("(motion-set (clip 0)", set, error));
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(error.rfind("can't parse ", 0), 0u) << error;
    EXPECT_TRUE(cook_motion_clips("/nonexistent/motion/x.sexp", set, error) == false);
    // error still held the parse message, so the exact match also shows that it is replaced, not
    // appended to.
    EXPECT_EQ(error, "can't open /nonexistent/motion/x.sexp");
}

} // namespace

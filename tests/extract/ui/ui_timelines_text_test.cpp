/*
 * Checks the text written for sprite player timelines. An executable image is poked with a
 * timeline header, its parts, frames and commands, and write_timeline turns these into one nested
 * form, looking sprites up in a map from render_registry_lookup. write_ui_timelines does this for
 * two meters and adds files, manifest lines and a summary. The last tests cover counts that don't
 * fit, the limit on the text's size and a raised cancel.
 */
#include "extract/ui/ui_timelines_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_tables_fixture.h"
#include "support/test_support.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kMeterA = 0x404350;
// Parts take 12 bytes each: a sheet address, a render handle and a depth. They lie apart from the
// header, so write_timeline is given both addresses.
constexpr std::uint32_t kMeterAParts = 0x400048;
constexpr std::uint32_t kMeterB = 0x408670;

const std::string kTimelineComments = ";; level_meter_a: a sprite player timeline (gs_extract ui family, "
                                      "docs/ui-assets.md). Frames play 60 / fps "
                                      "ticks apart;\n"
                                      ";; a place command puts a part at its depth with a 2x2 matrix (scale "
                                      "and rotation), a position in 640x480 "
                                      "pixels and a colour\n"
                                      ";; multiplier; move 1 keeps the slot's part, 0 replaces it. Frame 0's "
                                      "command count less one is the slot "
                                      "count.\n";

// A command is eight bytes, a type and a data word. For types 1, 4 and 7 the word is the address
// of the data; for type 2 it is printed as it stands.
void poke_command(XbeImage& xbe, std::uint32_t at, std::int32_t type, std::uint32_t data)
{
    poke_i32(xbe, at, type);
    poke_u32(xbe, at + 4, data);
}

// Level meter A with two frames: every command type in the first, none in the second.
XbeImage timeline_xbe(std::int32_t frame_count)
{
    XbeImage xbe = game_tables_xbe();
    poke_i32(xbe, kMeterA, 3);
    // Read as signed 16-bit numbers: 0xFFFE prints as -2, and 0xFFFF below as -1.
    poke_u16(xbe, kMeterA + 4, 0xFFFE);
    poke_u16(xbe, kMeterA + 6, 1);
    poke_u16(xbe, kMeterA + 8, 0xFFFF);
    poke_u16(xbe, kMeterA + 0x0A, 30);
    poke_i32(xbe, kMeterA + 0x0C, frame_count);
    // The address of the frame table. Each frame takes eight bytes: a 16-bit command count at 0
    // and the address of its commands at 4.
    poke_u32(xbe, kMeterA + 0x14, 0x300000);
    // Rows 4 and 9 hold the same sheet: the higher id wins.
    poke_u32(xbe, extract::kRenderRegistry + 8 * 4, 0x350000);
    poke_u32(xbe, extract::kRenderRegistry + 8 * 9, 0x350000);
    poke_u32(xbe, kMeterAParts, 0x350000);
    poke_i32(xbe, kMeterAParts + 4, 77);
    poke_i32(xbe, kMeterAParts + 8, -5);
    poke_u32(xbe, kMeterAParts + 24, 0x360000); // in no row
    poke_u16(xbe, 0x300000, 6);
    poke_u32(xbe, 0x300004, 0x301000);
    poke_command(xbe, 0x301000, 1, 0x302000);
    // Type 4 points at a number that picks the output: 5 gives "(event 5)", 6 gives "(play)" and 7
    // gives "(stop)".
    poke_command(xbe, 0x301008, 4, 0x303000);
    poke_command(xbe, 0x301010, 4, 0x303004);
    poke_command(xbe, 0x301018, 4, 0x303008);
    poke_command(xbe, 0x301020, 7, 0x30300C);
    poke_command(xbe, 0x301028, 2, 0x1234);
    poke_i32(xbe, 0x303000, 5);
    poke_i32(xbe, 0x303004, 6);
    poke_i32(xbe, 0x303008, 7);
    // Printed in stored byte order, as 0x804020ff, not as a little-endian word.
    const std::uint8_t colour[] = {0x80, 0x40, 0x20, 0xFF};
    poke_bytes(xbe, 0x30300C, colour, 4);
    // The placement's layout: character at 0, depth at 4, move at 8, matrix at 0x0C, x and y at
    // 0x1C and 0x20, colour multiplier at 0x24 and colour add at 0x34.
    poke_i32(xbe, 0x302000, 2);
    poke_i32(xbe, 0x302004, 5);
    poke_u8(xbe, 0x302008, 1);
    // A nonzero neighbour shows that move is read as a single byte; a wider read would not print
    // 1.
    poke_u8(xbe, 0x302009, 0xEE); // not read
    const float matrix[] = {1, 0, 0, 1};
    const float colour_mul[] = {1, 1, 1, 0.5f};
    for (std::uint32_t k = 0; k < 4; ++k) {
        poke_f32(xbe, 0x30200C + 4 * k, matrix[k]);
        poke_f32(xbe, 0x302024 + 4 * k, colour_mul[k]);
    }
    poke_f32(xbe, 0x302034, 0.1f);
    poke_i32(xbe, 0x30201C, 320);
    poke_i32(xbe, 0x302020, -240);
    poke_u16(xbe, 0x300008, 0); // frame 1: no commands
    return xbe;
}

// The "%" stands for the frame count. Parts 1 and 3 to 6 have sheet address 0, which the unused
// registry rows also hold. The highest such row wins, hence sprite 3762, the last one. Part 2's
// address is in no row and gives -1. Seven parts are listed although the define count is 3. The
// timeline's closing bracket is left to the caller.
const std::string kTimelineParts = "(timeline level_meter_a (va 0x404350)\n"
                                   "  (stage 1 -1) (fps 30) (frame-count %) (define-count 3) (f_04 -2)\n"
                                   "  (parts\n"
                                   "   (part 0 (sprite 9) (render-handle 77) (depth -5))\n"
                                   "   (part 1 (sprite 3762) (render-handle 0) (depth 0))\n"
                                   "   (part 2 (sprite -1) (render-handle 0) (depth 0))\n"
                                   "   (part 3 (sprite 3762) (render-handle 0) (depth 0))\n"
                                   "   (part 4 (sprite 3762) (render-handle 0) (depth 0))\n"
                                   "   (part 5 (sprite 3762) (render-handle 0) (depth 0))\n"
                                   "   (part 6 (sprite 3762) (render-handle 0) (depth 0)))";

std::string timeline_head(const char* count)
{
    std::string head = kTimelineParts;
    // Replaced before the comment lines are put in front, so only the parts text is searched for
    // the "%".
    head.replace(head.find('%'), 1, count);
    return kTimelineComments + head;
}

// The timeline's text; a refusal fails the test.
std::string timeline_text(const XbeImage& xbe,
                          const std::unordered_map<std::uint32_t, std::int32_t>& registry)
{
    std::string text;
    std::string error;
    EXPECT_TRUE(extract::write_timeline(xbe, "level_meter_a", kMeterA, kMeterAParts, registry, text, error))
        << error;
    return text;
}

TEST(WriteTimeline, FramesWithEveryCommandTypeAndAnEmptyFrame)
{
    const XbeImage xbe = timeline_xbe(2);
    const auto registry = extract::render_registry_lookup(xbe);
    EXPECT_EQ(
        timeline_text(xbe, registry),
        timeline_head("2") +
            "\n  (frame 0\n"
            "   (place (character 2) (depth 5) (move 1) (matrix 1 0 0 1) (x 320) (y -240) (color 1 1 1 0.5) "
            "(color-add 0.100000001 0 0 0))\n"
            "   (event 5)\n"
            "   (play)\n"
            "   (stop)\n"
            "   (background 0x804020ff)\n"
            "   (command 2 0x1234))\n"
            "  (frame 1))\n");
}

TEST(WriteTimeline, NoFramesClosesAfterTheParts)
{
    // A negative count is printed as stored but writes no frames, just like 0.
    for (const std::int32_t count : {0, -4}) {
        const XbeImage xbe = timeline_xbe(count);
        const std::string text = timeline_text(xbe, extract::render_registry_lookup(xbe));
        EXPECT_EQ(text, timeline_head(std::to_string(count).c_str()) + ")\n");
        EXPECT_EQ(text.substr(text.size() - 3), "))\n");
    }
}

TEST(FormatFourFloats, NineDigitsEachAfterASpace)
{
    XbeImage xbe = game_tables_xbe();
    const float values[] = {1.0f, 0.5f, 0.1f, -640.0f};
    for (std::uint32_t k = 0; k < 4; ++k)
        poke_f32(xbe, 0x300000 + 4 * k, values[k]);
    EXPECT_EQ(extract::format_four_floats(xbe, 0x300000), " 1 0.5 0.100000001 -640");
    // Floats outside the test tables read as 0.
    EXPECT_EQ(extract::format_four_floats(xbe, 0x900000), " 0 0 0 0");
}

TEST(WriteUiTimelines, BothFilesWithManifestLinesAndTheSummary)
{
    XbeImage xbe = timeline_xbe(1);
    const std::uint8_t background[] = {0, 0, 0, 1};
    // Meter B gets only a frame count and a frame address; the rest of its header stays as the
    // fixture leaves it.
    poke_u16(xbe, kMeterB + 0x0C, 1);
    poke_u32(xbe, kMeterB + 0x14, 0x310000);
    poke_u16(xbe, 0x310000, 1);
    poke_u32(xbe, 0x310004, 0x311000);
    poke_command(xbe, 0x311000, 7, 0x312000);
    poke_bytes(xbe, 0x312000, background, 4);
    qt_test::TempDir dir;
    // The folder has to exist beforehand; the next test shows the run failing when it doesn't.
    std::filesystem::create_directories(dir / "ui/timelines");
    FamilyManifest manifest;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(extract::write_ui_timelines(xbe, dir.path().string(), manifest));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ui: 2 sprite player timelines\n");
    ASSERT_EQ(manifest.entries.size(), 2u);
    EXPECT_EQ(manifest.entries[0],
              "(ui-timeline (name level_meter_a) (xbe 0x404350) (file \"ui/timelines/level_meter_a.sexp\"))");
    EXPECT_EQ(manifest.entries[1],
              "(ui-timeline (name level_meter_b) (xbe 0x408670) (file \"ui/timelines/level_meter_b.sexp\"))");
    const auto registry = extract::render_registry_lookup(xbe);
    // The file must hold just what write_timeline returns for the same executable.
    EXPECT_EQ(qt_test::read_file(dir / "ui/timelines/level_meter_a.sexp"), timeline_text(xbe, registry));
    const std::string b = qt_test::read_file(dir / "ui/timelines/level_meter_b.sexp");
    // Leading zeros aren't printed, so the bytes 0, 0, 0, 1 give 0x1. The three brackets close the
    // background, the frame and the timeline.
    EXPECT_NE(b.find("\n  (frame 0\n   (background 0x1)))\n"), std::string::npos);
}

TEST(WriteUiTimelines, AFileThatCannotBeWrittenStopsTheRest)
{
    const XbeImage xbe = timeline_xbe(1);
    qt_test::TempDir dir;
    std::filesystem::create_directories(dir / "ui/timelines");
    // The open succeeds and the write fails, as /dev/full never has space. Meter A comes first, so
    // meter B's file must not appear.
    std::filesystem::create_symlink("/dev/full", dir / "ui/timelines/level_meter_a.sexp");
    FamilyManifest manifest;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::write_ui_timelines(xbe, dir.path().string(), manifest));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: can't write ui/timelines/level_meter_a.sexp\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(manifest.entries.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "ui/timelines/level_meter_b.sexp"));

    qt_test::TempDir missing; // no folder: the open fails
    EXPECT_FALSE(extract::write_ui_timelines(xbe, (missing / "none").string(), manifest));
}

} // namespace

namespace {

// Counts a timeline takes from the executable: each table within its section, and the whole
// text bounded when frames share one large command array.
TEST(WriteTimeline, CountsThatDontFitAreRefusedWithTheirTable)
{
    // Each change is applied to a fresh two-frame timeline. The lambdas capture nothing, which
    // lets them convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*change)(XbeImage& xbe);
        const char* refusal;
    };
    const Case cases[] = {
        {"the largest frame count", [](XbeImage& xbe) { poke_i32(xbe, kMeterA + 0x0C, 0x7FFFFFFF); },
         "timeline level_meter_a: frame count 2147483647 doesn't fit the executable at 0x300000"},
        {"frames past the section's end",
         [](XbeImage& xbe) {
             poke_i32(xbe, kMeterA + 0x0C, 2);
             // Eight bytes are left, room for one frame, so a count of 2 is just too large.
             poke_u32(xbe, kMeterA + 0x14, kGameTablesEnd - 8);
         },
         "timeline level_meter_a: frame count 2 doesn't fit the executable at 0x40fff8"},
        {"a frame's commands past the section's end",
         [](XbeImage& xbe) {
             poke_u16(xbe, 0x300008, 0x7FFF);
             // 0x1000 bytes hold 512 commands of eight bytes, far fewer than the 32767 claimed.
             poke_u32(xbe, 0x30000C, kGameTablesEnd - 0x1000);
         },
         "timeline level_meter_a: frame 1 command count 32767 doesn't fit the executable at 0x40f000"},
        {"frames that share their commands",
         [](XbeImage& xbe) {
             // Every table fits here: 60000 frames of eight bytes end at 0x395300, below the parts
             // and the header. Only the output is too large, at roughly 200 bytes for each frame's
             // six commands, or about 12 MB in all.
             poke_i32(xbe, kMeterA + 0x0C, 60000);
             poke_u32(xbe, kMeterA + 0x14, 0x320000);
             for (std::uint32_t f = 0; f < 60000; ++f) {
                 poke_u16(xbe, 0x320000 + 8 * f, 6);
                 poke_u32(xbe, 0x320004 + 8 * f, 0x301000);
             }
         },
         "timeline level_meter_a: text past 4 MiB at frame "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XbeImage xbe = timeline_xbe(2);
        c.change(xbe);
        // Starts filled to show that a refusal clears the text and leaves no partial output.
        std::string text = "left";
        std::string error;
        EXPECT_FALSE(extract::write_timeline(xbe, "level_meter_a", kMeterA, kMeterAParts,
                                             extract::render_registry_lookup(xbe), text, error));
        // Only the start is compared, because the last case leaves the number of the frame open.
        EXPECT_TRUE(error.starts_with(c.refusal)) << error;
        EXPECT_EQ(text, "");
    }
}

// A raised cancel stops a timeline at its next frame without a word.
TEST(WriteTimeline, ACancelStopsItQuietly)
{
    const XbeImage xbe = timeline_xbe(2);
    ExtractProgress progress;
    // Raised before the call, so not even the first frame is written.
    progress.cancel = true;
    ExtractContext context;
    context.progress = &progress;
    std::string text;
    // Starts filled because an emptied error is what tells a cancel from a refusal; both return
    // false with no text.
    std::string error = "left";
    EXPECT_FALSE(extract::write_timeline(xbe, "level_meter_a", kMeterA, kMeterAParts,
                                         extract::render_registry_lookup(xbe), text, error, &context));
    EXPECT_EQ(error, "");
    EXPECT_EQ(text, "");
}

} // namespace

/*
 * Checks the text made from weapon block assets, built here byte by byte, and the collecting of
 * block ids from the executable's tables. block_cases pairs each asset with its block text, muzzle
 * row and warning count; one test compares all three and feeds each non-empty block to the cook
 * reader. The kind in the first word decides what is read: 0 gives nothing, 1 points, 2 adds a
 * clip and 3 frames as well. Two more tests cover the limit of 64 points and the id list.
 */
#include "extract/fighters/weapon_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cook/readers/weapon_block_reader.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"

namespace {

// A block asset: kind, H = 16, K and F in the header; the attach header at 16 with its
// stream offsets; points, frames and clip where each case puts them.
struct BlockBytes {
    std::vector<std::uint8_t> bytes;

    // The default 64 zero bytes cover both headers, 0 to 16 and 16 to 48, so a fresh asset has no
    // points and zero offsets.
    explicit BlockBytes(std::uint32_t kind, std::size_t size = 64) : bytes(size, 0)
    {
        put<std::uint32_t>(0, kind);
        // H is written only where it fits, because put would grow a 4-byte asset to 8 and spoil
        // that case.
        if (size >= 8) {
            put<std::uint32_t>(4, 16);
        }
    }
    template <typename T>
    BlockBytes& put(std::uint32_t at, T v)
    {
        // Writing past the end grows the asset with zeros, so the highest put decides its length.
        // The case of a point past the end depends on that.
        if (bytes.size() < at + sizeof v) {
            bytes.resize(at + sizeof v, 0);
        }
        std::memcpy(bytes.data() + at, &v, sizeof v);
        return *this;
    }
    BlockBytes& points(std::uint32_t count, std::uint32_t k, std::uint32_t offset)
    {
        // Offsets count from the attach header at 16, so 48 puts the first point at byte 64. The
        // four streams share one count, and a stream with offset 0 stays empty.
        return put<std::uint32_t>(16 + 4, count).put<std::uint32_t>(16 + 16 + 4 * k, offset);
    }
    BlockBytes& point(std::uint32_t at, float x, float y, float z, std::int32_t node)
    {
        return put(at, x).put(at + 4, y).put(at + 8, z).put(at + 12, node);
    }
};

const char* const kEmptyStreams = "\n    (stream 0)\n    (stream 1)\n    (stream 2)\n    (stream 3)";
const char* const kNoCurves = " (scale (none) (none) (none)) (rotate (none) (none) (none)) (translate (none) "
                              "(none) (none))";

struct BlockCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string block; // "" for no block
    std::string muzzle;
    int warnings;
};

std::vector<BlockCase> block_cases()
{
    std::vector<BlockCase> cases;
    cases.push_back({"kind 0", BlockBytes(0).bytes, "", "", 0});
    // Too short to hold a kind, this is treated like kind 0: no block, no muzzle row, no warning.
    cases.push_back({"3 bytes", std::vector<std::uint8_t>{1, 0, 0}, "", "", 0});
    for (const std::size_t size : {4u, 8u}) {
        cases.push_back({"4 to 8 bytes", BlockBytes(1, size).bytes,
                         std::string("  (block 7 (points 0)") + kEmptyStreams + ")\n", "  (7)\n", 0});
    }
    // The muzzle row repeats stream 0 alone; the next case fills stream 3 and still expects a bare
    // (7).
    cases.push_back(
        {"points 3, stream offset 0 for the others",
         BlockBytes(1)
             .points(3, 0, 48)
             .point(64, 1, 2, 3, 4)
             .point(80, 0.5f, -1, 0, -1)
             .point(96, 0, 0, 0, 9)
             .bytes,
         "  (block 7 (points 3)\n    (stream 0 (1 2 3 4) (0.5 -1 0 -1) (0 0 0 9))\n    (stream 1)\n    "
         "(stream 2)\n    (stream 3))\n",
         "  (7 (1 2 3 4) (0.5 -1 0 -1) (0 0 0 9))\n", 0});
    cases.push_back(
        {"stream 3 negates z, and -0 is 0",
         BlockBytes(1).points(2, 3, 48).point(64, 1, 1, 2.5f, 0).point(80, 1, 1, -0.0f, 0).bytes,
         "  (block 7 (points 2)\n    (stream 0)\n    (stream 1)\n    (stream 2)\n    (stream 3 (1 1 -2.5 0) "
         "(1 1 0 0)))\n",
         "  (7)\n", 0});
    // The one point fills bytes 64 to 79 and the asset ends there, so the second of three is cut
    // off. The point already read is kept.
    cases.push_back(
        {"a point past the end ends the stream with a warning",
         BlockBytes(1).points(3, 0, 48).point(64, 1, 1, 1, 1).bytes,
         "  (block 7 (points 3)\n    (stream 0 (1 1 1 1))\n    (stream 1)\n    (stream 2)\n    (stream "
         "3))\n",
         "  (7 (1 1 1 1))\n", 1});
    {
        // K is 0 here, so the header itself reads as a clip: the kind is its channel count.
        const auto header_clip = [](int channels) {
            // Read as a clip, the header's first 16 bits are the channel count and the next 16 the
            // clip value, 0. Channel 0 starts at byte 4 and takes H, 16, as its number. Its mask
            // is 0, so F at byte 12 isn't followed as a key offset.
            std::string text = "\n    (clip 0\n      (channel 16 0x0" + std::string(kNoCurves) + ")";
            for (int c = 1; c < channels; ++c) {
                text += "\n      (channel 0 0x0" + std::string(kNoCurves) + ")";
            }
            return text + ")";
        };
        const std::string head = std::string("  (block 7 (points 0)") + kEmptyStreams;
        // F leads to three words, a tag and two frame numbers, and the numbers come out one lower:
        // (1, 10) as 0 and 9.
        BlockBytes b(3);
        b.put<std::uint32_t>(12, 200)
            .put<std::uint32_t>(200, 2)
            .put<std::uint32_t>(204, 1)
            .put<std::uint32_t>(208, 10);
        cases.push_back(
            {"frames (1, 10)", b.bytes, head + "\n    (frames 0 9)" + header_clip(3) + ")\n", "  (7)\n", 0});
        // The same buffer is changed from case to case. A tag other than 2 drops the frames
        // without a warning, and the clip still comes out.
        b.put<std::uint32_t>(200, 3);
        cases.push_back({"frames tag not 2", b.bytes, head + header_clip(3) + ")\n", "  (7)\n", 0});
        // The tag goes back to 2, so the kind alone keeps the frames out.
        b.put<std::uint32_t>(200, 2).put<std::uint32_t>(0, 2);
        cases.push_back({"kind 2 has no frames", b.bytes, head + header_clip(2) + ")\n", "  (7)\n", 0});
    }
    {
        // K = 100; clip value 5; channel 0 with masks and offsets set per case.
        const auto clip = [](std::uint16_t channels, std::uint16_t mask, std::uint32_t value,
                             std::uint32_t key) {
            // Offsets in a clip count from K: value 150 reads floats from byte 250, key 100 reads
            // 16-bit words from byte 200. Both lie inside the 300 bytes.
            BlockBytes b(2, 300);
            b.put<std::uint32_t>(8, 100).put<std::uint16_t>(100, channels).put<std::uint16_t>(102, 5);
            b.put<std::uint16_t>(104, 11).put<std::uint16_t>(106, mask).put(108, value).put(112, key);
            b.put<std::uint16_t>(200, 0x0001).put<std::uint16_t>(202, 0x0001).put<std::uint16_t>(204, 0x0001);
            b.put<std::uint16_t>(206, 0x0001);
            b.put(250, 2.0f).put(254, 3.0f).put(258, 4.0f).put(262, 5.0f);
            return b.bytes;
        };
        const std::string head = std::string("  (block 7 (points 0)") + kEmptyStreams;
        // Channel count and value both 0 mean no clip, unlike the next case, where the value 5 is
        // enough for a (clip 5).
        cases.push_back(
            {"zero clip", BlockBytes(2).put<std::uint32_t>(8, 32).bytes, head + ")\n", "  (7)\n", 0});
        cases.push_back({"channel count 0", clip(0, 0, 0, 0), head + "\n    (clip 5))\n", "  (7)\n", 0});
        cases.push_back({"mask 0", clip(1, 0, 150, 100),
                         head + "\n    (clip 5\n      (channel 11 0x0" + kNoCurves + ")))\n", "  (7)\n", 0});
        // Slot n has mask bit 14 - n, so slots 1 and 5 make 0x2000 + 0x0200 = 0x2200 below. Values
        // are taken in slot order, one float each there: slot 1 gets 2 and slot 5 gets 3.
        cases.push_back({"bit 14 only: slot 0 read, nothing written", clip(1, 0x4000, 150, 100),
                         head + "\n    (clip 5\n      (channel 11 0x4000" + kNoCurves + ")))\n", "  (7)\n",
                         0});
        // A key offset of 0 leaves out all curves, even with the twelve slots of 0x7ff8 set.
        cases.push_back({"key offset 0", clip(1, 0x7FF8, 150, 0),
                         head + "\n    (clip 5\n      (channel 11 0x7ff8" + kNoCurves + ")))\n", "  (7)\n",
                         0});
        // Slots 1 and 5 (bits 13 and 9): scale x reads 2, rotate y reads 3 negated.
        cases.push_back(
            {"slots 1 and 5", clip(1, 0x2200, 150, 100),
             head + "\n    (clip 5\n      (channel 11 0x2200 (scale (curve 0x0 (times) (values 2)) (none) "
                    "(none)) (rotate (none) (curve 0x0 (times) (values -3)) (none)) (translate (none) (none) "
                    "(none)))))\n",
             "  (7)\n", 0});
        // A value offset of 0 stays 0: the values come from the asset's first bytes (kind 2).
        cases.push_back(
            {"value offset 0", clip(1, 0x2000, 0, 100),
             head + "\n    (clip 5\n      (channel 11 0x2000 (scale (curve 0x0 (times) (values "
                    "2.80259693e-45)) (none) (none)) (rotate (none) (none) (none)) (translate (none) (none) "
                    "(none)))))\n",
             "  (7)\n", 0});
        // 100 + 1000 lies beyond the 300 bytes. The curve is still written, with the value 0, and
        // the overrun counts as one warning.
        cases.push_back(
            {"a channel past the end", clip(1, 0x2000, 1000, 100),
             head + "\n    (clip 5\n      (channel 11 0x2000 (scale (curve 0x0 (times) (values 0)) (none) "
                    "(none)) (rotate (none) (none) (none)) (translate (none) (none) (none)))))\n",
             "  (7)\n", 1});
    }
    return cases;
}

} // namespace

TEST(WeaponBlocks, EdgeCasesAndTheCookReadsEachBlockBack)
{
    for (const BlockCase& c : block_cases()) {
        int warnings = 0;
        // The capture spans weapon_block_text alone, so err holds no message from the muzzle row.
        testing::internal::CaptureStderr();
        const std::string block = extract::weapon_block_text(7, c.bytes, warnings);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(block, c.block) << c.what;
        EXPECT_EQ(warnings, c.warnings) << c.what;
        EXPECT_EQ(extract::weapon_muzzle_row(7, c.bytes), c.muzzle) << c.what;
        if (std::string(c.what) == "a channel past the end") {
            EXPECT_EQ(err, "fighters: block 7 channel 0 runs past the file\n");
        }
        if (block.empty()) {
            continue;
        }
        const bsexp::SexpDocument doc = bsexp::sexp_parse(block);
        ASSERT_TRUE(doc.ok) << c.what;
        WeaponBlock read;
        read_weapon_block(bsexp::sexp_top_form(doc, 0), read);
        EXPECT_EQ(read.asset, 7) << c.what;
        // The reader's presence flags must follow the text: 1 if the form was written, 0 if it was
        // left out.
        EXPECT_EQ(read.frames_present, block.find("(frames") != std::string::npos ? 1 : 0) << c.what;
        EXPECT_EQ(read.clip_present, block.find("(clip") != std::string::npos ? 1 : 0) << c.what;
    }
}

TEST(WeaponBlocks, PointsAreCutAtSixtyFour)
{
    // Sized for all 100 points, 64 + 1600 bytes, so the cut comes from the limit and not from the
    // end of the asset, and no warning is due.
    BlockBytes b(1, 16 + 48 + 16 * 100);
    b.points(100, 0, 48);
    const std::string row = extract::weapon_muzzle_row(3, b.bytes);
    EXPECT_EQ(std::count(row.begin(), row.end(), '('), 1 + 64);
    int warnings = 0;
    const std::string block = extract::weapon_block_text(3, b.bytes, warnings);
    EXPECT_EQ(warnings, 0);
    // One bracket for the block, one for the points count, four for the streams and 64 for the
    // points kept: 70.
    EXPECT_EQ(std::count(block.begin(), block.end(), '('), 1 + 1 + 4 + 64);
}

TEST(WeaponBlocks, IdsAreCollectedOnceAscendingFromTheFourTables)
{
    XbeImage xbe;
    xbe.bytes.assign(0x400, 0);
    xbe.sections.push_back({".data", 0x25AD00, 0x400, 0, 0x400});
    const auto put = [&](std::uint32_t at, std::int32_t v) {
        std::memcpy(xbe.bytes.data() + (at - 0x25AD00), &v, 4);
    };
    // The ids are planted out of order, with 9 in two tables. Neither -1 nor the 0 of an unset
    // entry may come back as an id.
    put(0x25AD28, 9);
    put(0x25ADB0 + 4 * 33, 9); // shared by arm A and arm B
    put(0x25AF68, -1);
    put(0x25B000 + 4 * 36, 2);
    put(0x25AF68 + 8, 5);
    EXPECT_EQ(extract::collect_weapon_block_ids(xbe), (std::vector<std::int32_t>{2, 5, 9}));
}

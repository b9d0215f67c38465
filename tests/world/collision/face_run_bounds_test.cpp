#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "world/collision/face_run_bounds.h"

namespace {

// Face i spans i..i+1 on every axis (x offset by its size reach), plain and widenable
// but for face 5, which is neither.
std::vector<FaceRunBounds> row_of_faces(int count)
{
    std::vector<FaceRunBounds> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        FaceRunBounds& b = out[static_cast<std::size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = 10 * i;
            b.hi[k] = 10 * i + 10;
        }
        b.size_reach = i;
        b.plain = b.widenable = i == 5 ? 0 : 1;
    }
    return out;
}

struct ChunkCase {
    std::size_t entry;
    std::uint8_t entries;
    std::int32_t lo;
    std::int32_t hi;
    std::int32_t size_reach;
    std::uint8_t plain;
};

TEST(FaceRunBounds, ChunksSpanTheirEntriesUpToTheRunEnd)
{
    // A run of ten faces, then one of two with an entry naming no face between them.
    const std::vector<std::int32_t> refs = {0, 1, 2, 3, 4, 6, 7, 8, 9, 0, -1, 2, -7, 3, -1};
    const std::vector<FaceBox> boxes = face_boxes_of_refs(refs, row_of_faces(10));
    ASSERT_EQ(boxes.size(), refs.size());
    EXPECT_EQ(boxes[0].entries, 1);
    EXPECT_EQ(boxes[10].entries, 0);
    EXPECT_EQ(boxes[12].plain, 0);
    const std::vector<FaceBox> chunks = face_chunks_of_refs(refs, boxes);
    ASSERT_EQ(chunks.size(), refs.size());
    const ChunkCase cases[] = {
        {0, 8, 0, 90, 8, 1},   // faces 0-4 and 6-8
        {1, 8, 10, 100, 9, 1}, // faces 1-4 and 6-9
        {2, 8, 0, 100, 9, 1},  // faces 2-4, 6-9 and 0 again
        {8, 2, 0, 100, 9, 1},  // the run's last two
        {9, 1, 0, 10, 0, 1},   // its last alone
        {10, 0, 0, 0, 0, 0},   // the run's end
        {11, 3, 0, 40, 3, 0},  // over the entry naming no face: never passed by
        {13, 1, 30, 40, 3, 1}, // past it
    };
    for (const ChunkCase& c : cases) {
        const FaceBox& x = chunks[c.entry];
        EXPECT_EQ(x.entries, c.entries) << c.entry;
        EXPECT_EQ(x.plain, c.plain) << c.entry;
        EXPECT_EQ(x.widenable, c.plain) << c.entry;
        if (c.entries == 0) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(x.lo[k], c.lo) << c.entry;
            EXPECT_EQ(x.hi[k], c.hi) << c.entry;
        }
        EXPECT_EQ(x.size_reach, c.size_reach) << c.entry;
    }
    // Face 5 among a chunk's faces keeps the chunk from being passed by.
    const std::vector<std::int32_t> with_five = {4, 5, 6, -1};
    const std::vector<FaceBox> mixed =
        face_chunks_of_refs(with_five, face_boxes_of_refs(with_five, row_of_faces(10)));
    EXPECT_EQ(mixed[0].plain, 0);
    EXPECT_EQ(mixed[0].widenable, 0);
    EXPECT_EQ(mixed[2].plain, 1);
}

} // namespace

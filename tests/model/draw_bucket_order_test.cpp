/*
 * Checks the order in which draw items are sorted in a bucket, first pair by pair through
 * draw_item_before against a hand-written table, then as a whole. The second test gathers items
 * from small part trees and hand-made keys, sorts pointers to them with draw_bucket_sort, and
 * writes the items and the resulting order to a text file. A Python script judges that file, and
 * its exit status decides the test.
 */
#include "model/draw_bucket_order.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "model/part_draw_prepare.h"
#include "packs/cooked_model_set.h"
#include "support/test_support.h"

namespace {

// parent is an index into the same node list, or -1 for a root. Sections beyond g1 + g2 fall in
// neither counted group: 3, 1, 1 leaves one over.
ModelNode order_node(std::int32_t parent, float x, float z, std::int32_t count, std::int32_t g1,
                     std::int32_t g2)
{
    ModelNode node{};
    node.parent = parent;
    node.translation[0] = x;
    node.translation[2] = z;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = count;
    node.opaque_count = g1;
    node.middle_count = g2;
    return node;
}

TEST(DrawBucketOrder, TheComparison)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::uint32_t kx;
        float dx;
        std::uint32_t ky;
        float dy;
        bool before;
    };
    // Unequal keys decide alone, whatever the depths. With equal keys the nearer item goes first,
    // unless bit 0x400000 or 0x800000 is set, which puts the farther one first, infinity included.
    // Full equality must give false, as a strict ordering requires.
    const Case cases[] = {
        {0x150000, 9, 0x950000, 1, true},    {0x950000, 1, 0x150000, 9, false},
        {0x150000, 1, 0x150000, 2, true},    {0x150000, 2, 0x150000, 1, false},
        {0x150000, 1, 0x150000, 1, false},   {0x550000, 2, 0x550000, 1, true},
        {0x950000, 2, 0x950000, 1, true},    {0x550000, inf, 0x550000, 1e30f, true},
        {0x80000000, 0, 0x150000, 0, false}, // unsigned: the top bit is the largest
        {0x400000, 2, 0x400000, 1, true},    {0x800000, 1, 0x800000, 2, false},
        {0x100000, 1, 0x100000, 2, true},
    };
    for (const Case& c : cases) {
        DrawItem x, y;
        x.sort_key = c.kx;
        x.depth = c.dx;
        y.sort_key = c.ky;
        y.depth = c.dy;
        EXPECT_EQ(draw_item_before(x, y), c.before) << std::hex << c.kx << " " << c.ky;
    }
}

// Items of hand-built part trees in one bucket, sorted here and by Python's sorted with the
// same comparison (both stable).
TEST(DrawBucketOrder, AgainstPythonSorted)
{
    std::vector<ModelObject> models(3);
    // Equal depths in pairs (mirrored x), groups of every kind, a part without primitives.
    models[0].nodes = {order_node(-1, 0, 5, 3, 1, 1), order_node(0, 2, 0, 2, 1, 0),
                       order_node(0, -2, 0, 2, 1, 0), order_node(-1, 4, 1, 0, 0, 0),
                       order_node(3, 1, 1, 3, 0, 2),  order_node(-1, -4, 6, 1, 0, 0)};
    models[1].nodes = {order_node(-1, 3, 3, 4, 2, 1), order_node(0, -3, 3, 2, 0, 1),
                       order_node(1, 0, 1, 2, 2, 0)};
    models[2].nodes = {order_node(-1, 0, 2, 2, 1, 1), order_node(0, 1, 1, 1, 0, 0)};
    for (ModelObject& m : models)
        m.sections.resize(8);
    Mat4 view;
    mat4_translation(view, 0, 0, 3);
    std::vector<DrawItem> items;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < models.size(); ++i) {
            Mat4 base;
            mat4_translation(base, float(i) * 2.0f - float(round) * 2.0f, 0, float(round));
            // The third model's second copy is unsorted (draw flag bit 0).
            part_draw_prepare(models[i], 1, 0, base, 1, round == 1 && i == 2 ? 1 : 0, view, items);
        }
    }
    // Keys with the far-to-near bits and plain keys of the other kinds, by hand.
    DrawItem extra;
    // Depths run 0, 1, 2, 0, 1, 2, so the two 0x400000 items tie and must keep their order, the
    // 0x800000 at depth 2 precedes the one at 1, and the 0x100000 at depth 1 precedes the one at
    // 2.
    const std::uint32_t keys[] = {0x400000, 0x800000, 0x100000, 0x400000, 0x100000, 0x800000};
    for (int i = 0; i < 6; ++i) {
        extra.sort_key = keys[i];
        extra.depth = float(i % 3);
        items.push_back(extra);
    }
    ASSERT_GT(items.size(), 30u);

    // The bucket holds pointers into items, so it is filled only once items has stopped growing; a
    // reallocation would leave them dangling.
    DrawBucket bucket;
    for (const DrawItem& item : items)
        bucket.push_back(&item);
    draw_bucket_sort(bucket);

    std::string lines;
    char line[96];
    for (const DrawItem& item : items) {
        // Nine significant digits bring a float back exactly, so rounding in the text cannot
        // create or break a tie.
        std::snprintf(line, sizeof line, "%u %.9g\n", item.sort_key, double(item.depth));
        lines += line;
    }
    lines += "order";
    // Subtracting the start of the array turns a pointer back into the item's insertion index,
    // which is also its line in the file, counted from 0.
    for (const DrawItem* item : bucket)
        lines += " " + std::to_string(item - items.data());
    lines += "\n";
    qt_test::TempDir dir;
    qt_test::write_file(dir / "items.txt", lines);
    const std::string run = std::string("'") + QT_MODEL_PYTHON3 + "' '" + QT_MODEL_TEST_DIR +
                            "/check_bucket_order.py' '" + (dir / "items.txt").string() + "'";
    EXPECT_EQ(std::system(run.c_str()), 0);
}

} // namespace

/*
 * Writes small S-expression files into a temporary data folder, reads them into a FighterTable and
 * checks the result against the payload's text as Python prints it, against the C++ decoder, and
 * by encoding the decoded table again. read_files feeds the tests of good input,
 * fighter_table_payload turns a table into bytes and decoded_and_checked takes those bytes back.
 * Both input files must exist for a read to succeed, so read_files writes the graphs file even
 * when a test has no nodes. Other tests look at node indices directly, at child indices the
 * validator refuses, and at the errors for missing or broken files.
 */
#include "cook/readers/fighter_assets_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/readers/sv_graph_reader.h"
#include "cook/support/payload_dump.h"
#include "support/test_support.h"
#include "world_loaders/fighter_models.h"

namespace {

std::vector<std::uint8_t> fighter_table_payload(const FighterTable& table)
{
    PackEntryWriter writer;
    encode_fighter_table_payload(writer, table);
    return writer.bytes;
}

// The landed decoder's table, which must encode to the same bytes and pass its checks.
FighterTable decoded_and_checked(const std::vector<std::uint8_t>& bytes)
{
    PackEntryReader reader(bytes.data(), bytes.size());
    FighterTable decoded;
    decode_fighter_table_payload(reader, decoded);
    // EXPECT and not ASSERT, because the fatal macros return without a value and don't compile in
    // a function that returns a table.
    EXPECT_TRUE(reader.ok);
    // A field that is encoded but not decoded would show here as bytes left over.
    EXPECT_EQ(reader.remaining(), 0u);
    // Comparing encodings covers the table without an equality test for its fields, and it tells
    // -0 from 0 in a node's translate.
    EXPECT_EQ(fighter_table_payload(decoded), bytes);
    std::string what;
    EXPECT_TRUE(validate_fighter_table(decoded, what)) << what;
    return decoded;
}

// Each call has a folder of its own, so no case reads files left by another. An empty graphs text
// still makes a file, which reads as one without nodes.
bool read_files(const std::string& graphs, const std::string& assets, FighterTable& table, std::string& error)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "tables/sv_graphs.sexp", graphs);
    qt_test::write_file(dir / "tables/fighter_assets.sexp", assets);
    return read_fighter_assets(dir.path().string(), table, error);
}

// Node 0x10 gets index 0 and node 0x20 index 1, after their order in the text.
constexpr const char* kTwoNodes = "(node 0x10 (children 0x20))\n(node 0x20 (children))\n";

// Rows the reader can't use are passed over without failing the read: atoms among the rows, forms
// with other names, and the indices -2, 4096 and 5000. Indexed pairs may come in any order and a
// gap becomes -1, so (2 7) and (0 5) give 5 -1 7.
TEST(FighterAssetsReader, FormsBecomeTheTable)
{
    struct Case {
        const char* name;
        const char* graphs;
        const char* assets;
        std::vector<std::string> expected; // lines of the payload as Python reads it, in order
    };
    // The build row (0 1 2 (weapons 3) 4 5 ...) loses its leading 0 and gives 1 2, then weapon 3
    // padded with three zeros, then 4 5. An attachment's numbers are in the row's 17th element, so
    // a row of 16 has none, and just the first three numbers of that list are kept. Number lists
    // replace what an earlier form of the same name gave, while paint and build rows add to it.
    const Case cases[] = {
        {"none of the forms and no nodes: 29 zero counts",
         "; no nodes\n",
         "(motion-timing (leg 0 (1 2 3 4)))\n(leg-radius (0 1 2))\n(other 1 2)\nword\n",
         {"bytes 116", "body_models: ", "back_b_blocks: "}},
        {"indexed pairs (2 7) and (0 5); 5000 and -2 skipped",
         "",
         "(leg-classes (2 7) (0 5) (5000 1) (-2 3) atom)\n(back-classes (4096 1))\n",
         {"leg_classes: 5 -1 7", "arm_classes: "}},
        {"graph references: an id without a node is -1",
         kTwoNodes,
         "(leg-graphs 0x20 0x0 0x10 0x30 word)\n",
         {"leg_graphs: 1 -1 0 -1 -1",
          "node 0x10 type 0 flags 0x0 track -1 translate 0 0 0 rotate 0 0 0 matrix -1 "
          "spheres -1 remap -1 f34 0 children 1"}},
        {"number lists: a later form replaces an earlier one",
         "",
         "(body-models 1 2)\n(body-models 0x10 -3 010 x)\n(arm-motion-class 4)\n",
         {"body_models: 16 -3 8 0", "arm_motion_class: 4"}},
        {"paint rows drop N and accumulate",
         "",
         "(part-paints (leg 3 10 11) (leg 0) atom)\n(part-paints (leg 9 0x7))\n",
         {"paint: 10 11", "paint: ", "paint: 7"}},
        {"a build row without name is 36 bytes",
         "",
         "(builds (0 1 2 (weapons 3 4 5 6) 7 8))\n",
         {"bytes 152", "build 1 2 3 4 5 6 7 8 ''"}},
        {"build rows: missing numbers 0, a name as atom or string",
         "",
         "(builds (0 1 2 (weapons 3) 4 5 \"Rook One\") (1 -1 0x2 (weapons 1 2 3 4) 0 -1 Pawn))\n(builds "
         "(2))\n",
         {"build 1 2 3 0 0 0 4 5 'Rook One'", "build -1 2 1 2 3 4 0 -1 'Pawn'", "build 0 0 0 0 0 0 0 0 ''"}},
        {"attachment rows of 16 elements skipped",
         "",
         "(leg-attachments\n  (leg 0 5 a b c d e f g h i j k l m)\n"
         "  (leg 1 6 a b c d e f g h i j k l m (1.5 -2 0.100000001 3 9 9 9)))\n",
         {"attachment 1.5 -2 0.100000001"}},
        {"muzzle rows",
         "",
         "(weapon-muzzles\n  (50 (1 2 -3 4) (0.5 0.25 0.125))\n  (51)\n  (52 x))\n",
         {"muzzle 50 (1 2 -3 4) (0.5 0.25 0.125 0)", "muzzle 51", "muzzle 52 (0 0 0 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterTable table;
        std::string error;
        ASSERT_TRUE(read_files(c.graphs, c.assets, table, error)) << error;
        const std::vector<std::uint8_t> bytes = fighter_table_payload(table);
        // Python reads the bytes with code of its own, so a mistake the C++ encoder and decoder
        // share still shows.
        EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("fighter", bytes), c.expected));
        decoded_and_checked(bytes);
    }
}

// Sizes are sums that start at the empty table's 116 bytes. A bare block adds 38. Stream 2 has two
// rows of four 4-byte numbers, 32 bytes, with (5 6 7) padded by a 0. An empty curve takes 13
// bytes, so a channel without curves still brings 6 * 13 = 78.
TEST(FighterAssetsReader, WeaponBlocks)
{
    struct Case {
        const char* name;
        const char* blocks;
        // 0 leaves the size unchecked.
        std::size_t bytes;
        std::vector<std::string> expected;
    };
    // An empty curve as the dump prints it, with nothing between the two blanks after "times".
    const std::string none = "curve 0x0 0 times  values ";
    // The dump goes axis by axis, rotate before translate, while the text gives the three rotate
    // curves first. In a clip, an element that is not a list becomes channel -1, and a (channel)
    // without numbers becomes channel 0.
    const Case cases[] = {
        {"a block without frames or clip is 38 bytes",
         "(block 50 (points 0))",
         116 + 38,
         {"block 50", "stream 0", "stream 3", "frames 0 0 0 clip 0 0"}},
        {"streams 0 to 3 only",
         "(block 51 (stream 7 (9 9 9 9)) (stream 2 (1 2 3 4) (5 6 7)) (stream -1 (8 8 8 8)))",
         116 + 38 + 32,
         {"stream 1", "stream 2 (1 2 3 4) (5 6 7 0)", "stream 3"}},
        {"a channel with only index and flags gets six empty curves",
         "(block 52 (frames 0 9) (clip 11 (channel 6 0x1ff8)))",
         116 + 38 + 4 + 4 + 6 * 13,
         {"frames 1 0 9 clip 1 11", "channel 6 0x1ff8", "rotate x " + none, "translate x " + none,
          "translate z " + none}},
        {"clip elements that are not lists, or lack their index",
         "(block 53 (clip 1 loose (channel)))",
         0,
         {"channel -1 0x0", "channel 0 0x0"}},
        {"channel curves: scale not carried, rotate and translate by axis",
         "(block 54 (clip 2 (channel 3 0x7fff (scale (curve 0x0 (times) (values 9)) (none) (none))\n"
         "  (rotate (curve 0x0 (times) (values 1)) (curve 0x0 (times) (values -2)) (none))\n"
         "  (translate (none) (none) (curve 0x4000 (times 3) (values 4 5))))))",
         0,
         {"channel 3 0x7fff", "rotate x curve 0x0 1 times  values 1", "translate x " + none,
          "rotate y curve 0x0 1 times  values -2", "rotate z " + none,
          "translate z curve 0x4000 1 times 3 values 4 5"}},
        {"blocks accumulate, other rows are skipped",
         "(block 1) (other 2) atom)\n(weapon-blocks (block 2)",
         116 + 2 * 38,
         {"block 1", "block 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterTable table;
        std::string error;
        // The wrapper opens one weapon-blocks form and closes it after the case's text. The last
        // case closes that form itself and opens a second, which the wrapper then closes.
        ASSERT_TRUE(read_files("", std::string("(weapon-blocks\n  ") + c.blocks + "\n)\n", table, error))
            << error;
        const std::vector<std::uint8_t> bytes = fighter_table_payload(table);
        if (c.bytes != 0) {
            EXPECT_EQ(bytes.size(), c.bytes);
        }
        EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("fighter", bytes), c.expected));
        decoded_and_checked(bytes);
    }
}

// Children are node indices from the cook through the decoder into the fight's skeleton.
TEST(FighterAssetsReader, GraphChildrenAreNodeIndices)
{
    // Indices follow the text: 0x100 is 0, 0x20 is 1, 0x30 is 2, 0xffffffff is 3 and 0x10 is 4.
    // Node 0 names 0x10 long before its row, so ids can be resolved only once the whole file is
    // known. 0xffffffff has the same 32 bits as -1, so a reader that made weapon an id of -1
    // before the lookup would link it to node 3.
    const char* graphs = ";; sv_graphs: SV articulation graph nodes (pose walk), port frame; see\n"
                         ";; tools/extract/skeletons; roots by class are in fighter_assets.sexp\n"
                         "(node 0x100 (type 1) (flags 0x10) (track 3)\n"
                         "  (translate 0 1.5 -0) (rotate 0.100000001 0 0)\n"
                         "  (matrix 2) (spheres -1) (remap 4) (f34 5)\n"
                         "  (children 0x10 weapon))\n"
                         "(node 0x20 (children))\n(node 0x30 (children 0xffffffff weapon))\n"
                         "(node 0xffffffff (children))\n"
                         "(node 0x10 (type 7) (children 0x20 0x100))\n";
    FighterTable table;
    std::string error;
    ASSERT_TRUE(read_files(graphs, "(leg-graphs 0x100 0x0)\n(arm-a-graphs 0x10)\n", table, error)) << error;
    ASSERT_EQ(table.graph_nodes.size(), 5u);
    EXPECT_EQ(table.graph_nodes[0].children, (std::vector<std::int32_t>{4, -1}));
    EXPECT_EQ(table.graph_nodes[2].children, (std::vector<std::int32_t>{3, -1})); // weapon is never a node
    EXPECT_EQ(table.graph_nodes[4].children, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(table.leg_graphs, (std::vector<std::int32_t>{0, -1}));
    EXPECT_EQ(table.arm_a_graphs, (std::vector<std::int32_t>{4}));
    const std::vector<std::uint8_t> bytes = fighter_table_payload(table);
    EXPECT_TRUE(cook_test::holds_in_order(
        cook_test::python_dump("fighter", bytes),
        {"leg_graphs: 0 -1", "arm_a_graphs: 4",
         "node 0x100 type 1 flags 0x10 track 3 translate 0 1.5 -0 rotate 0.100000001 0 0 matrix 2 spheres -1 "
         "remap 4 f34 5 children 4 -1",
         "node 0xffffffff type 0 flags 0x0 track -1 translate 0 0 0 rotate 0 0 0 matrix -1 spheres -1 remap "
         "-1 "
         "f34 0 children ",
         "node 0x10 type 7 flags 0x0 track -1 translate 0 0 0 rotate 0 0 0 matrix -1 spheres -1 remap -1 f34 "
         "0 "
         "children 1 0"}));
    const FighterTable decoded = decoded_and_checked(bytes);
    // Ten nodes are there already, so the table's five land at 10 to 14 and child indices move by
    // 10: 4 becomes 14. The -1 must stay as it is, since shifted like the others it would name
    // node 9.
    std::vector<SkeletonNode> nodes(10);
    skeleton_nodes_from_table(decoded, nodes);
    ASSERT_EQ(nodes.size(), 15u);
    EXPECT_EQ(nodes[10].children, (std::vector<std::int32_t>{14, -1}));
    EXPECT_EQ(nodes[12].children, (std::vector<std::int32_t>{13, -1}));
    EXPECT_EQ(nodes[14].type, 7);
    EXPECT_EQ(nodes[14].children, (std::vector<std::int32_t>{11, 10}));
}

// Rows with a repeated id are all kept, so other nodes' indices don't shift, but a reference finds
// the last of them: 0x40 is index 2, not 0.
TEST(FighterAssetsReader, TwoNodesWithOneId)
{
    FighterTable table;
    std::string error;
    ASSERT_TRUE(read_files("(node 0x40 (type 1))\n(node 0x50 (children 0x40))\n(node 0x40 (type 2))\n",
                           "(leg-graphs 0x40)\n", table, error))
        << error;
    ASSERT_EQ(table.graph_nodes.size(), 3u);
    EXPECT_EQ(table.graph_nodes[1].children, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(table.leg_graphs, (std::vector<std::int32_t>{2}));
}

// A child index may run from -1 to one below the node count. With two nodes, 2 is the first value
// too high and -2 the first too low. A node may name itself, as node 1 does in the accepted list.
TEST(FighterAssetsReader, ValidateRefusesAChildOutsideTheNodes)
{
    FighterTable table;
    table.graph_nodes.resize(2);
    table.graph_nodes[1].children = {0, -1, 2};
    std::string what;
    EXPECT_FALSE(validate_fighter_table(table, what));
    EXPECT_EQ(what, "graph node 1 child 2 names graph node 2 of 2");
    table.graph_nodes[1].children = {-2};
    EXPECT_FALSE(validate_fighter_table(table, what));
    table.graph_nodes[1].children = {1, 0, -1};
    EXPECT_TRUE(validate_fighter_table(table, what)) << what;
}

TEST(FighterAssetsReader, UnreadableFiles)
{
    qt_test::TempDir dir;
    const std::string data = dir.path().string();
    FighterTable table;
    std::string error;
    // The assets file is broken too, but the graphs file is read first.
    qt_test::write_file(dir / "tables/fighter_assets.sexp", "(body-models");
    EXPECT_FALSE(read_fighter_assets(data, table, error));
    EXPECT_EQ(error, "can't open " + data + "/tables/sv_graphs.sexp");
    qt_test::write_file(dir / "tables/sv_graphs.sexp", "(node 0x1");
    error.clear();
    EXPECT_FALSE(read_fighter_assets(data, table, error));
    // rfind from position 0 asks whether the message starts with this text; the parser's details
    // after it are left open.
    EXPECT_EQ(error.rfind("can't parse " + data + "/tables/sv_graphs.sexp", 0), 0u) << error;
    qt_test::write_file(dir / "tables/sv_graphs.sexp", "(node 0x1)");
    error.clear();
    FighterTable fresh;
    EXPECT_FALSE(read_fighter_assets(data, fresh, error));
    EXPECT_EQ(error.rfind("can't parse " + data + "/tables/fighter_assets.sexp", 0), 0u) << error;
    std::filesystem::remove(dir / "tables/fighter_assets.sexp");
    error.clear();
    FighterTable third;
    EXPECT_FALSE(read_fighter_assets(data, third, error));
    EXPECT_EQ(error, "can't open " + data + "/tables/fighter_assets.sexp");
}

} // namespace

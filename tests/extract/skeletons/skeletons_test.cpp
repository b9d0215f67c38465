/*
 * Builds a small image holding a graph of nodes, runs the graph writer over it, and checks the
 * text, the file and what the reader makes of that file. GraphXbe lays out the bytes: root tables
 * name nodes, a node record names a child list, and the lists hold a cycle, a repeat and an
 * over-long list. The first test reads the text directly; the others put the image in a GameDisc
 * and go through skeletons_run. Five of the six nodes are expected, since node 6 is named just in
 * places where the walk must already have stopped.
 */
#include "extract/skeletons/skeletons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "cook/readers/sv_graph_reader.h"
#include "extract/families.h"
#include "support/comma_decimal_locale.h"
#include "support/test_support.h"

namespace {

constexpr std::uint32_t kGraphStart = 0x241000;
constexpr std::uint32_t kGraphSpan = 0x2000;
constexpr std::uint32_t kLegRoots = 0x2415D0;
constexpr std::uint32_t kArmARoots = 0x2416B0;
constexpr std::uint32_t kArmBRoots = 0x241628;
// As a child entry this is no address: it prints as the word weapon and is read back as child -1.
constexpr std::uint32_t kWeapon = 0xFFFFFFFF;

// Nodes 1 to 6 at 0x241800 + 0x40 n, their child lists from 0x241c00.
constexpr std::uint32_t graph_node(int n)
{
    // A record fills 0x38 of its 0x40 bytes: ten words up to and including the child list address
    // at 0x24, then four more.
    return 0x241800 + 0x40 * static_cast<std::uint32_t>(n);
}
constexpr std::uint32_t graph_list(int n)
{
    // 0x110 bytes hold 68 words, so the 65 entries of list 3 end at 0x242034, short of list 4 at
    // 0x242040.
    return 0x241C00 + 0x110 * static_cast<std::uint32_t>(n);
}

struct GraphXbe {
    XbeImage xbe;

    GraphXbe()
    {
        // The zero fill matters: an unset root slot reads as no root, and a short list is ended by
        // the zero after its last entry.
        xbe.bytes.assign(kGraphSpan, 0);
        // put and putf take this section to start at byte 0 of the buffer, so kLegRoots, 0x2415D0,
        // lands at offset 0x5D0.
        xbe.sections.push_back({".data", kGraphStart, kGraphSpan, 0, kGraphSpan});
        put(kLegRoots, graph_node(1));
        put(kLegRoots + 4 * 20, graph_node(1)); // the same root again
        put(kArmARoots + 4 * 3, graph_node(3)); // already under leg class 0
        // Slot 33 is at 0x2416AC, the last word before the arm A table at 0x2416B0. Node 4 has no
        // other parent or root, so a walk that stops a slot early loses nodes 4 and 5.
        put(kArmBRoots + 4 * 33, graph_node(4));
        // Node 1: children 2, 3 and a weapon mount; node 2 names node 1 again (a cycle).
        node(1, 7, 0x80000001, -1, {0.1f, -0.0f, 2.5f}, {1, 2, 3}, graph_list(1), {4, 5, 6, 7});
        // The weapon entry is a child without a node of its own. The 0 after it ends the list,
        // which keeps node 6 out.
        list(1, {graph_node(2), graph_node(3), kWeapon, 0, graph_node(6)});
        node(2, 1, 0, 3, {}, {}, graph_list(2), {0, 0, 0, 0});
        list(2, {graph_node(1)});
        // A child list address of 0 means no children and must print like node 5, whose list
        // exists but begins with 0.
        node(3, 2, 0, 4, {}, {}, 0, {-1, -2, -3, -4});
        // Node 4: 64 entries, none 0, and node 6 as a 65th that is never read.
        std::vector<std::uint32_t> long_list(64, kWeapon);
        // Node 5 can be reached through this entry alone; the other 63 that count print as weapon.
        long_list[0] = graph_node(5);
        long_list.push_back(graph_node(6));
        node(4, 3, 0, 5, {}, {}, graph_list(3), {0, 0, 0, 0});
        list(3, long_list);
        node(5, 4, 0, 6, {}, {}, graph_list(4), {0, 0, 0, 0});
        list(4, {0, graph_node(6)}); // a list that begins with 0
    }
    // The address must be kGraphStart or above and the four bytes must end inside kGraphSpan,
    // because the copy has no bounds check.
    void put(std::uint32_t address, std::uint32_t v)
    {
        std::memcpy(xbe.bytes.data() + (address - kGraphStart), &v, 4);
    }
    void putf(std::uint32_t address, float v)
    {
        std::memcpy(xbe.bytes.data() + (address - kGraphStart), &v, 4);
    }
    // Writes one record, with translate at 0x0C, rotate at 0x18 and the last words in the order
    // matrix, spheres, remap, f34. An empty t leaves both vectors at zero. The loop runs over the
    // size of t and uses the same index for r, so r must be at least as long.
    void node(int n, std::int32_t type, std::uint32_t flags, std::int32_t track, std::vector<float> t,
              std::vector<float> r, std::uint32_t children, std::vector<std::int32_t> words)
    {
        const std::uint32_t a = graph_node(n);
        put(a, static_cast<std::uint32_t>(type));
        put(a + 4, flags);
        put(a + 8, static_cast<std::uint32_t>(track));
        for (std::size_t i = 0; i < t.size(); ++i) {
            putf(a + 0x0C + 4 * static_cast<std::uint32_t>(i), t[i]);
            putf(a + 0x18 + 4 * static_cast<std::uint32_t>(i), r[i]);
        }
        put(a + 0x24, children);
        for (std::size_t i = 0; i < words.size(); ++i) {
            put(a + 0x28 + 4 * static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(words[i]));
        }
    }
    // Adds no closing 0 of its own; the zeroed image supplies it.
    void list(int n, const std::vector<std::uint32_t>& entries)
    {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            put(graph_list(n) + 4 * static_cast<std::uint32_t>(i), entries[i]);
        }
    }
};

struct SkeletonRun {
    bool result = false;
    std::string out;
    std::string err;
    FamilyManifest manifest;
};

// Runs the extractor into out_dir and hands back its result, both output streams and the manifest,
// so a test can compare the streams whole. The captures must be collected before returning, since
// gtest allows one capture per stream at a time.
SkeletonRun skeletons_run(GameDisc& disc, const std::filesystem::path& out_dir)
{
    SkeletonRun run;
    ExtractContext context;
    context.out_dir = out_dir.string();
    context.asset_filter = {3}; // ignored: the table is written whole
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_skeletons(disc, context, run.manifest);
    // Pushes out text still held in the C stream buffers before the captures are read.
    std::fflush(stdout);
    std::fflush(stderr);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

} // namespace

TEST(Skeletons, WritesEachNodeOnceDepthFirstInTableOrder)
{
    GraphXbe graph;
    std::size_t nodes = 0;
    const std::string text = extract::sv_graphs_text(graph.xbe, nodes);
    EXPECT_EQ(nodes, 5u) << "distinct nodes, not roots";
    // Floats print with up to nine significant digits, enough to read the same float back, so 0.1f
    // is 0.100000001. The sign of -0 is kept, flags are hex and track is signed.
    const std::string first = "(node 0x241840 (type 7) (flags 0x80000001) (track -1)\n"
                              "  (translate 0.100000001 -0 2.5) (rotate 1 2 3)\n"
                              "  (matrix 4) (spheres 5) (remap 6) (f34 7)\n"
                              "  (children 0x241880 0x2418c0 weapon))\n";
    const std::size_t at = text.find(first);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(0, 3), ";; ");
    // Two newlines before node 1 mean two lines stand ahead of the nodes.
    EXPECT_EQ(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'), 2);
    // Node 1, its children 2 and 3, then node 4 of arm B and its child 5; node 6 never.
    std::vector<std::size_t> order;
    for (int n : {1, 2, 3, 4, 5}) {
        char id[32];
        // The leading "(node " skips the places where the address is just a child, and the closing
        // space stops a match on part of a longer number. If an id is missing, npos + 1 wraps to 0
        // and the second search finds nothing either, so only the first check fails.
        std::snprintf(id, sizeof id, "(node 0x%x ", graph_node(n));
        order.push_back(text.find(id));
        EXPECT_NE(order.back(), std::string::npos) << n;
        EXPECT_EQ(text.find(id, order.back() + 1), std::string::npos) << "node " << n << " written twice";
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    char six[32];
    std::snprintf(six, sizeof six, "(node 0x%x ", graph_node(6));
    EXPECT_EQ(text.find(six), std::string::npos);
    EXPECT_NE(text.find("(f34 0)\n  (children 0x241840))\n"), std::string::npos)
        << "the cycle's child is named";
    EXPECT_NE(text.find("(f34 -4)\n  (children))\n"), std::string::npos) << "no child list";
    EXPECT_NE(
        text.find("(track 6)\n  (translate 0 0 0) (rotate 0 0 0)\n  (matrix 0) (spheres 0) (remap 0) (f34 "
                  "0)\n  (children))\n"),
        std::string::npos)
        << "a list that begins with 0";
    // 0x241940 is node 5. With 63 weapons after it the list has 64 entries, and the brackets that
    // follow at once show that the 65th was not taken.
    std::string long_list = "(children 0x241940";
    for (int i = 1; i < 64; ++i) {
        long_list += " weapon";
    }
    EXPECT_NE(text.find(long_list + "))\n"), std::string::npos) << "64 entries and no more";
}

TEST(Skeletons, FamilyFileIsReadBackWithEveryChildResolved)
{
    GraphXbe graph;
    GameDisc disc;
    disc.xbe = graph.xbe;
    qt_test::TempDir dir;
    const SkeletonRun run = skeletons_run(disc, dir / "data");
    ASSERT_TRUE(run.result) << run.err;
    EXPECT_EQ(run.out, "skeletons: 5 nodes\n");
    ASSERT_EQ(run.manifest.entries.size(), 1u);
    // rfind from position 0 can match at the start alone, so a result of 0 means that the entry
    // begins with this text.
    EXPECT_EQ(
        run.manifest.entries[0].rfind("(table (name sv-graphs) (file \"tables/sv_graphs.sexp\") (xbe ", 0),
        0u);
    EXPECT_NE(run.manifest.entries[0].find(" 0x2415d0 "), std::string::npos);
    EXPECT_NE(run.manifest.entries[0].find(" 0x2416b0 "), std::string::npos);
    EXPECT_NE(run.manifest.entries[0].find(" 0x241628))"), std::string::npos);

    FighterTable table;
    SvGraphIdMap ids;
    std::string error;
    // The reader gets the same directory the extractor wrote to, so this also ties the two to one
    // file name and format.
    ASSERT_TRUE(read_sv_graphs((dir / "data").string(), table, error, ids)) << error;
    ASSERT_EQ(table.graph_nodes.size(), 5u);
    const GraphNode& root = table.graph_nodes[0];
    EXPECT_EQ(root.id, static_cast<std::int32_t>(graph_node(1)));
    EXPECT_EQ(root.type, 7);
    EXPECT_EQ(root.flags, 0x80000001u);
    EXPECT_EQ(root.track, -1);
    EXPECT_FLOAT_EQ(root.translate[0], 0.1f);
    EXPECT_FLOAT_EQ(root.translate[2], 2.5f);
    EXPECT_EQ(root.f34, 7);
    // Child addresses come back as indexes into graph_nodes, which keeps the written order: nodes
    // 2 and 3 become 1 and 2. Node 2's link back to node 1 becomes 0 on the next line.
    EXPECT_EQ(root.children, (std::vector<std::int32_t>{1, 2, -1}));
    EXPECT_EQ(table.graph_nodes[1].children, (std::vector<std::int32_t>{0}));
    ASSERT_EQ(table.graph_nodes[3].children.size(), 64u);
    EXPECT_EQ(table.graph_nodes[3].children[0], 4);
    for (const GraphNode& node : table.graph_nodes) {
        for (std::size_t c = 0; c < node.children.size(); ++c) {
            // A negative child is accepted at entry 2 of node 1 and at entries 1 to 63 of node 4,
            // the weapon mounts. Anywhere else it fails the test.
            const bool weapon =
                &node == &table.graph_nodes[0] ? c == 2 : &node == &table.graph_nodes[3] && c > 0;
            EXPECT_EQ(node.children[c] < 0, weapon) << "node " << node.id << " child " << c;
        }
    }
}

TEST(Skeletons, AnUnwritableFileFailsWithoutAManifestLine)
{
    GameDisc disc;
    disc.xbe = GraphXbe().xbe;
    qt_test::TempDir dir;
    // A directory that already has the file's name makes opening the file for writing fail.
    std::filesystem::create_directories(dir / "data/tables/sv_graphs.sexp");
    const SkeletonRun run = skeletons_run(disc, dir / "data");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.err, "skeletons: can't write tables/sv_graphs.sexp\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.manifest.entries.empty());
}

TEST(Skeletons, TheSameBytesUnderACommaDecimalLocale)
{
    GameDisc disc;
    disc.xbe = GraphXbe().xbe;
    qt_test::TempDir dir;
    // This run must come before the comma object exists, so that the file is written under the
    // usual locale.
    ASSERT_TRUE(skeletons_run(disc, dir / "plain").result);
    qt_test::CommaDecimalLocale comma;
    // Without such a locale both runs would be alike and the comparison would prove nothing, so
    // the test is skipped.
    if (!comma.active()) {
        GTEST_SKIP() << "no comma locale could be made";
    }
    ASSERT_TRUE(skeletons_run(disc, dir / "comma").result);
    EXPECT_EQ(qt_test::read_file(dir / "plain/tables/sv_graphs.sexp"),
              qt_test::read_file(dir / "comma/tables/sv_graphs.sexp"));
}

// The route-graph reader over the file's edge cases, each against the Python model of the
// same bytes.

#include "extract/nav/enpt_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enpt_fixture.h"

namespace {

using enpt_test::build_enpt;
using enpt_test::EnptLayout;
using enpt_test::EnptNode;

struct EnptCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;              // empty: accepted (or no nodes, when text is empty)
    std::vector<std::string> holds; // pieces of the accepted text
};

EnptNode enpt_node(std::vector<int> links, std::uint32_t segments = 0)
{
    EnptNode node;
    node.links = std::move(links);
    node.segments = segments;
    for (std::uint32_t k = 0; k < 3 * (3 * segments + 1); ++k)
        node.points.push_back(static_cast<float>(k) * 0.25f - 1.0f);
    return node;
}

std::vector<EnptCase> enpt_cases()
{
    std::vector<EnptCase> cases;
    std::vector<std::uint8_t> empty = build_enpt({});
    cases.push_back({"12 bytes and no nodes", empty, "", {}});
    std::vector<std::uint8_t> eleven = empty;
    eleven.pop_back();
    cases.push_back({"11 bytes", eleven, "no ENPT magic", {}});
    std::vector<std::uint8_t> magic = build_enpt({enpt_node({})});
    magic[3] = 'X';
    cases.push_back({"another magic", magic, "no ENPT magic", {}});
    cases.push_back({"nothing at all", {}, "no ENPT magic", {}});

    // The record of node 1 (two links) ends the file one byte short of its second link.
    {
        EnptLayout layout;
        std::vector<EnptNode> nodes = {enpt_node({1}), enpt_node({0, 1})};
        std::vector<std::uint8_t> bytes = build_enpt(nodes, &layout);
        // Move node 1's record to the end and cut its last byte.
        nav_disc_test::LeBytes record{
            std::vector<std::uint8_t>(bytes.begin() + layout.nodes[1], bytes.begin() + layout.nodes[1] + 20)};
        record.put_u32(16, static_cast<std::uint32_t>(bytes.size()));
        nav_disc_test::LeBytes b{bytes};
        b.put_u32(16, static_cast<std::uint32_t>(bytes.size()));
        b.bytes.insert(b.bytes.end(), record.bytes.begin(), record.bytes.end() - 1);
        // Node 0's link still names node 1's new place.
        b.put_u32(layout.nodes[0] + 12, static_cast<std::uint32_t>(bytes.size()));
        cases.push_back({"link count 2 one byte short", b.bytes, "node 1 runs past the file", {}});
        b.bytes.push_back(record.bytes.back());
        cases.push_back({"link count 2 exactly", b.bytes, "", {"(links 1)", "(links 0 1)"}});
    }
    // S = 1 with the spline last: 52 bytes from its offset close the file.
    {
        EnptLayout layout;
        std::vector<std::uint8_t> bytes = build_enpt({enpt_node({0}, 1)}, &layout);
        EXPECT_EQ(bytes.size(), layout.splines[0] + 52u);
        cases.push_back(
            {"S = 1 ending exactly 52 bytes on",
             bytes,
             "",
             {"(segments 1)", "\n      -1 -0.75 0.5  -0.25 0 -0.25  0.5 0.75 -1\n      1.25 1.5 -1.75))"}});
        bytes.pop_back();
        cases.push_back({"S = 1 one byte short", bytes, "node 0's spline runs past the file", {}});
        // The count word itself past the end.
        std::vector<std::uint8_t> word = build_enpt({enpt_node({})}, &layout);
        nav_disc_test::LeBytes w{word};
        w.put_u32(layout.nodes[0] + 8, static_cast<std::uint32_t>(word.size()) - 3);
        cases.push_back({"spline count word past the end", w.bytes, "node 0 runs past the file", {}});
    }
    // A link into the middle of node 0's record.
    {
        EnptLayout layout;
        std::vector<std::uint8_t> bytes = build_enpt({enpt_node({}), enpt_node({0})}, &layout);
        nav_disc_test::LeBytes b{bytes};
        b.put_u32(layout.nodes[1] + 12, layout.nodes[0] + 4);
        cases.push_back({"a link into a node's middle", b.bytes, "node 1 links to no node", {}});
    }
    cases.push_back({"links 0 and 3, and no links",
                     build_enpt({enpt_node({}), enpt_node({0, 3}), enpt_node({}), enpt_node({2})}),
                     "",
                     {"(node (index 0) (id 0 0) (kind 3)\n    (links)\n    (segments 0)",
                      "(node (index 1) (id 0 0) (kind 3)\n    (links 0 3)",
                      "(index 3) (id 0 0) (kind 3)\n    (links 2)"}});
    {
        EnptNode two = enpt_node({}, 2);
        two.id[0] = 201;
        two.id[1] = 7;
        two.kind = 255;
        two.points[2] = -0.0f;
        two.points[3] = -0.0f;
        cases.push_back(
            {"S = 2: seven points on three lines",
             build_enpt({two}),
             "",
             {"(node (index 0) (id 201 7) (kind 255)\n    (links)\n    (segments 2)\n    (points\n"
              "      -1 -0.75 0  -0 0 -0.25  0.5 0.75 -1\n"
              "      1.25 1.5 -1.75  2 2.25 -2.5  2.75 3 -3.25\n"
              "      3.5 3.75 -4))"}});
    }
    // A repeated offset names the later node: node 0's link to the shared record reads 2.
    {
        EnptLayout layout;
        std::vector<std::uint8_t> bytes = build_enpt({enpt_node({1}), enpt_node({}), enpt_node({})}, &layout);
        nav_disc_test::LeBytes b{bytes};
        b.put_u32(12 + 4 * 2, layout.nodes[1]);
        cases.push_back(
            {"a repeated offset", b.bytes, "", {"(index 0) (id 0 0) (kind 3)\n    (links 2)", "(index 2)"}});
    }
    // An offset table that runs past the end: every entry that fits names one record at 20
    // (whose spline is itself), and node 197's entry reads 0, the header, whose spline
    // offset lies far past the file.
    {
        std::vector<std::uint8_t> bytes = build_enpt({});
        bytes[11] = 255;
        nav_disc_test::LeBytes b{bytes};
        while (b.bytes.size() < 800)
            b.u32(20);
        cases.push_back({"an offset table past the end", b.bytes, "node 197 runs past the file", {}});
    }
    // The file ends two bytes into node 2's entry, whose bytes would name the record at 4 that
    // nodes 0 and 1 share: an entry not wholly in the file reads as 0, the header, and its
    // link count 'T' (84) runs past the 22 bytes.
    {
        const std::vector<std::uint8_t> bytes = {'E', 'N', 'P', 'T', 0, 0, 0, 0, 0, 0, 0,
                                                 3,   4,   0,   0,   0, 4, 0, 0, 0, 4, 0};
        cases.push_back({"an entry cut by the file's end", bytes, "node 2 runs past the file", {}});
    }
    // Offsets near 2^32 wrap a 32-bit sum back into the file.
    {
        std::vector<std::uint8_t> bytes = build_enpt({enpt_node({})});
        nav_disc_test::LeBytes node{bytes};
        node.put_u32(12, 0xFFFFFFF8u);
        cases.push_back({"a node offset near 2^32", node.bytes, "node 0 runs past the file", {}});
        EnptLayout layout;
        nav_disc_test::LeBytes spline{build_enpt({enpt_node({})}, &layout)};
        spline.put_u32(layout.nodes[0] + 8, 0xFFFFFFFEu);
        cases.push_back({"a spline offset near 2^32", spline.bytes, "node 0 runs past the file", {}});
        nav_disc_test::LeBytes count{build_enpt({enpt_node({})}, &layout)};
        count.put_u32(layout.splines[0], 0x40000000u);
        cases.push_back(
            {"a segment count whose size wraps", count.bytes, "node 0's spline runs past the file", {}});
    }
    return cases;
}

TEST(EnptGraph, EdgeCasesAgreeWithThePythonModel)
{
    for (const EnptCase& c : enpt_cases()) {
        std::string error = "kept";
        const std::string text = extract::read_enpt_graph(c.bytes, error);
        if (!c.error.empty()) {
            EXPECT_EQ(text, "") << c.name;
            EXPECT_EQ(error, c.error) << c.name;
            EXPECT_EQ(enpt_test::model_enpt_text(c.bytes), "ERROR " + c.error) << c.name;
            continue;
        }
        if (c.holds.empty()) {
            EXPECT_EQ(text, "") << c.name;
            EXPECT_EQ(error, "") << c.name;
        } else {
            EXPECT_EQ(error, "kept") << c.name;
        }
        for (const std::string& piece : c.holds)
            EXPECT_NE(text.find(piece), std::string::npos) << c.name << ": " << piece << "\n" << text;
        EXPECT_EQ(text, enpt_test::model_enpt_text(c.bytes)) << c.name;
    }
}

TEST(EnptGraph, EveryNodeStartsOnALineOfItsOwn)
{
    const std::vector<std::uint8_t> bytes = build_enpt({enpt_node({1}, 1), enpt_node({0}, 0)});
    std::string error;
    const std::string text = extract::read_enpt_graph(bytes, error);
    EXPECT_TRUE(text.starts_with("\n  (node (index 0) (id 0 0) (kind 3)\n    (links 1)\n    (segments 1)\n"))
        << text;
    EXPECT_NE(text.find("))\n  (node (index 1)"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n    (points\n      -1 -0.75 0.5))")) << text;
    EXPECT_EQ(extract::enpt_node_count(bytes), 2u);
}

} // namespace

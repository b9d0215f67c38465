// The family "nav" on a made-up copy: its files, selectors, messages and records, the asked
// list, the cancel and a write failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enpt_fixture.h"
#include "extract/families.h"
#include "extract/nav/enpt_graph.h"
#include "nav_disc.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using enpt_test::build_enpt;
using enpt_test::EnptNode;
using nav_disc_test::AssetRun;
using nav_disc_test::NavDisc;

// Address of the selector table's first word. It has to lie between kXbeBase and kXbeEnd, or
// NavDisc::xbe_u32 fails its assertion; the eight words written below end at 0x20616C, well
// inside.
constexpr std::uint32_t kRouteGraphTable = 0x20614C;

// The kind follows from the id, so graphs differ without another argument: id 11 gives kind 3, ids
// 12 and 40 give kind 0. The links are node indices within the same graph, which build_enpt turns
// into offsets.
EnptNode nav_node(std::uint8_t id, std::vector<int> links, std::uint32_t segments, float base)
{
    EnptNode node;
    node.id[0] = 9;
    node.id[1] = id;
    node.kind = static_cast<std::uint8_t>(id % 4);
    node.links = std::move(links);
    node.segments = segments;
    // Three floats a point and 3 x segments + 1 points: 12 values for one segment, and still 3 for
    // none. Steps of 0.5 print exactly, so the expected text can be compared as a string.
    for (std::uint32_t k = 0; k < 3 * (3 * segments + 1); ++k)
        node.points.push_back(base + 0.5f * static_cast<float>(k));
    return node;
}

// The two nodes link to each other and node 1 also to itself, with splines of 1 and 2 segments.
std::vector<std::uint8_t> graph_a()
{
    return build_enpt({nav_node(11, {1}, 1, -3.0f), nav_node(12, {0, 1}, 2, 10.0f)});
}

std::vector<std::uint8_t> graph_b()
{
    return build_enpt({nav_node(40, {}, 0, 0.0f)});
}

// Assets 0 to 6: graph A (selectors 2 and 3), a collision grid, a graph without nodes, an
// empty graph asset, graph B loose (no selector), a graph under a name that would leave
// nav/, and a graph whose node 1 links into node 0's record.
struct NavFamilyDisc {
    NavDisc d;

    // The order of these calls fixes the asset numbers that the expected messages, file names and
    // manifest entries spell out, so a new asset belongs after the last one.
    NavFamilyDisc()
    {
        d.contained(10, graph_a());
        d.contained(1, std::vector<std::uint8_t>(32, 1));
        d.contained(10, build_enpt({}));
        d.contained(10, {});
        d.loose(10, "d:\\media\\nav\\b01.enp", "media/nav/b01.enp", graph_b());
        // contained() files the record under container 0; moving it to container 1 gives a valid
        // graph a name with slashes in it, so only the name can cause the refusal.
        const int odd = d.contained(10, graph_b());
        d.disc.assets[static_cast<std::size_t>(odd)].binlink = 1;
        d.disc.binlinks[1] = "a/../b";
        enpt_test::EnptLayout layout;
        // Node 0's record starts at 12 + 2 x 4 = 20 and the link is the word 12 bytes into node
        // 1's record. It now reads 21, which is no record's start.
        nav_disc_test::LeBytes broken{
            build_enpt({nav_node(1, {}, 0, 0.0f), nav_node(2, {0}, 0, 0.0f)}, &layout)};
        broken.put_u32(layout.nodes[1] + 12, layout.nodes[0] + 1);
        d.contained(10, broken.bytes);
        // The word at index s holds an asset number: 2 and 3 name asset 0, the others 99, past the
        // last asset, 6. Graph B at asset 4 is therefore left without a selector.
        for (std::uint32_t s = 0; s < 8; ++s)
            d.xbe_u32(kRouteGraphTable + 4 * s, s == 2 || s == 3 ? 0 : 99);
        // Must follow every contained() call, since it writes the container gathered so far to
        // disk. It also sets out_dir, which the tests read.
        d.open();
    }
};

// In asset order. Asset 2's reason is blank because the reader returns no text and an empty error
// for a graph without nodes, while asset 3 has no bytes and so fails on the magic.
const char* const kNavRefusals =
    "nav: asset 2: \nnav: asset 3: no ENPT magic\nnav: asset 5: not a plain file "
    "name\nnav: asset 6: node 1 links to no node\n";

const char* const kNavHeader =
    ", see tools/extract/nav\n"
    ";; node: table index, the id bytes (+0, +1), kind (+2), links as node indices,\n"
    ";; the spline's segment count and its points (start, then control, control, end a\n"
    ";; segment), port frame\n";

// The node text comes from the reader itself, so a comparison with this checks the wrapping, label
// and counts around it. Selectors carry their own leading space: " 2 3" gives (selectors 2 3), ""
// gives (selectors).
std::string nav_file_text(int asset, const std::string& label, const std::string& selectors,
                          const std::vector<std::uint8_t>& bytes)
{
    std::string error;
    return ";; ENPT route graph " + std::to_string(asset) + " (" + label + ")" + kNavHeader +
           "(enpt (asset " + std::to_string(asset) + ") (selectors" + selectors + ") (nodes " +
           std::to_string(extract::enpt_node_count(bytes)) + ")" + extract::read_enpt_graph(bytes, error) +
           ")\n";
}

TEST(ExtractNav, WritesEachGraphWithItsSelectors)
{
    NavFamilyDisc n;
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = n.d.out_dir;
    context.progress = &progress;
    FamilyManifest manifest;
    const AssetRun run = nav_disc_test::run_asset_family(extract::extract_nav, n.d, context, manifest);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.out, "nav: 2 graphs\n");
    EXPECT_EQ(run.err, kNavRefusals);
    // Six of the seven assets are graphs, and the refused ones count as done too; the collision
    // grid does not.
    EXPECT_EQ(progress.done, 6);
    EXPECT_EQ(manifest.entries,
              (std::vector<std::string>{
                  "(nav-graph (asset 0) (source \"stage+0x0\") (nodes 2) (selectors 2 3) (file "
                  "\"nav/0000_stage.sexp\"))",
                  "(nav-graph (asset 4) (source \"media/nav/b01.enp\") (nodes 1) (selectors) (file "
                  "\"nav/0004_b01.sexp\"))"}));
    const fs::path out = n.d.out_dir;
    EXPECT_EQ(qt_test::read_file(out / "nav/0000_stage.sexp"),
              nav_file_text(0, "stage+0x0", " 2 3", graph_a()));
    EXPECT_EQ(qt_test::read_file(out / "nav/0004_b01.sexp"),
              nav_file_text(4, "media/nav/b01.enp", "", graph_b()));
    // Literal numbers, independent of the reader call in nav_file_text. The third value of each
    // point changes sign on the way out: the first point goes in as -3 -2.5 -2 and comes out as -3
    // -2.5 2.
    EXPECT_TRUE(
        qt_test::read_file(out / "nav/0000_stage.sexp")
            .find("\n(enpt (asset 0) (selectors 2 3) (nodes 2)\n  (node (index 0) (id 9 11) (kind 3)\n"
                  "    (links 1)\n    (segments 1)\n    (points\n      -3 -2.5 2  -1.5 -1 0.5  0 0.5 -1\n"
                  "      1.5 2 -2.5))\n  (node (index 1)") != std::string::npos)
        << qt_test::read_file(out / "nav/0000_stage.sexp");
    EXPECT_TRUE(qt_test::read_file(out / "nav/0000_stage.sexp").ends_with("))\n"));
}

TEST(ExtractNav, AskedAssetsCancelAndNoProgressRecord)
{
    struct AskCase {
        const char* name;
        std::vector<std::int32_t> asked;
        bool progress;
        bool cancel;
        const char* out;
        const char* err;
        std::size_t rows;
        int done;
    };
    // An empty asked list means all assets. Done stays 6 when graphs are filtered out or the run
    // is cancelled, and 0 in the last row only because the family never gets the record.
    const AskCase cases[] = {
        // Asset 1 is a collision grid: asked, and ignored without a word.
        {"asked 1 and 4", {1, 4}, true, false, "nav: 1 graphs\n", "", 1, 6},
        {"asked 2", {2}, true, false, "nav: 0 graphs\n", "nav: asset 2: \n", 0, 6},
        {"cancelled", {}, true, true, "nav: 0 graphs\n", "", 0, 6},
        {"no progress record", {}, false, false, "nav: 2 graphs\n", kNavRefusals, 2, 0},
    };
    for (const AskCase& k : cases) {
        // A new temporary folder for each case; files left by an earlier one would upset the check
        // on the nav folder below.
        NavFamilyDisc n;
        ExtractProgress progress;
        progress.cancel = k.cancel;
        ExtractContext context;
        context.out_dir = n.d.out_dir;
        context.asset_filter = k.asked;
        context.progress = k.progress ? &progress : nullptr;
        FamilyManifest manifest;
        const AssetRun run = nav_disc_test::run_asset_family(extract::extract_nav, n.d, context, manifest);
        EXPECT_TRUE(run.result) << k.name;
        EXPECT_EQ(run.out, k.out) << k.name;
        EXPECT_EQ(run.err, k.err) << k.name;
        EXPECT_EQ(manifest.entries.size(), k.rows) << k.name;
        EXPECT_EQ(progress.done, k.done) << k.name;
        // The nav folder appears only with the first graph written, so a run that writes none
        // leaves no empty folder.
        EXPECT_EQ(fs::exists(fs::path(n.d.out_dir) / "nav"), k.rows > 0) << k.name;
    }
}

TEST(ExtractNav, AWriteFailureEndsTheFamilyAndKeepsWhatWasWritten)
{
    struct FailCase {
        const char* name;
        const char* blocker;
        bool folder;
        std::size_t rows;
        const char* err;
    };
    // The messages show where the run stops. In the first case asset 0 can't be written, so assets
    // 2 and 3 are never reported; in the second they are refused before asset 4 fails, and assets
    // 5 and 6 are not reached.
    const FailCase cases[] = {
        {"a regular file named nav", "nav", false, 0, "nav: can't write nav/0000_stage.sexp\n"},
        {"a folder where the second file goes", "nav/0004_b01.sexp", true, 1,
         "nav: asset 2: \nnav: asset 3: no ENPT magic\nnav: can't write nav/0004_b01.sexp\n"},
    };
    for (const FailCase& k : cases) {
        NavFamilyDisc n;
        const fs::path blocker = fs::path(n.d.out_dir) / k.blocker;
        // create_directories also makes nav itself, so asset 0 can still be written before the
        // folder in asset 4's place stops the run.
        if (k.folder)
            fs::create_directories(blocker);
        else
            qt_test::write_file(blocker, "x");
        ExtractContext context;
        context.out_dir = n.d.out_dir;
        FamilyManifest manifest;
        const AssetRun run = nav_disc_test::run_asset_family(extract::extract_nav, n.d, context, manifest);
        EXPECT_FALSE(run.result) << k.name;
        // The closing count of graphs is not printed after a write failure, even when one was
        // written.
        EXPECT_EQ(run.out, "") << k.name;
        EXPECT_EQ(run.err, k.err) << k.name;
        EXPECT_EQ(manifest.entries.size(), k.rows) << k.name;
        if (k.rows == 1) {
            EXPECT_TRUE(fs::is_regular_file(fs::path(n.d.out_dir) / "nav/0000_stage.sexp"));
        }
    }
}

} // namespace

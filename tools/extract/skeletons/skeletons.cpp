/*
 * Writes the node graphs found in the executable to one text file and records that file in the
 * manifest. sv_graphs_text feeds the roots of three tables to write_sv_node, which prints a node
 * and then what hangs below it. One set of written addresses is shared by all roots, so a node
 * reached from several of them appears once, under the first. The manifest entry is added after
 * the file is written, so a failed write leaves none.
 */
#include "extract/skeletons/skeletons.h"

#include <cstdio>
#include <vector>

#include <SDL3/SDL_log.h>

#include "extract/families.h"
#include "extract/tables/float_format.h"
#include "setup/extract_write.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// Where a table of root node addresses starts and how many 4-byte entries it has.
struct SvRootTable {
    std::uint32_t address;
    std::uint32_t entries;
};

// Leg, arm A, arm B: the order the graphs are written in.
constexpr SvRootTable kSvRootTables[] = {{0x2415D0, 21}, {0x2416B0, 34}, {0x241628, 34}};
// Most entries read from one child list, so a list with no closing zero still ends.
constexpr std::uint32_t kSvChildLimit = 64;
// A child list entry that is a marker, not an address: it prints as "weapon" and must not be
// followed.
constexpr std::uint32_t kSvWeaponMount = 0xFFFFFFFF;
constexpr const char* kSvGraphsFile = "tables/sv_graphs.sexp";

std::string sv_hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string sv_floats(const XbeImage& xbe, std::uint32_t address)
{
    return format_float_g9(xbe_read_f32(xbe, address)) + " " +
           format_float_g9(xbe_read_f32(xbe, address + 4)) + " " +
           format_float_g9(xbe_read_f32(xbe, address + 8));
}

// One node's text; its children, in list order, go to children.
void sv_node_text(const XbeImage& xbe, std::uint32_t a, std::string& text,
                  std::vector<std::uint32_t>& children)
{
    text += "(node " + sv_hex(a) + " (type " + std::to_string(xbe_read_i32(xbe, a)) + ") (flags " +
            sv_hex(xbe_read_u32(xbe, a + 0x04)) + ") (track " + std::to_string(xbe_read_i32(xbe, a + 0x08)) +
            ")\n  (translate " + sv_floats(xbe, a + 0x0C) + ") (rotate " + sv_floats(xbe, a + 0x18) +
            ")\n  (matrix " + std::to_string(xbe_read_i32(xbe, a + 0x28)) + ") (spheres " +
            std::to_string(xbe_read_i32(xbe, a + 0x2C)) + ") (remap " +
            std::to_string(xbe_read_i32(xbe, a + 0x30)) + ") (f34 " +
            std::to_string(xbe_read_i32(xbe, a + 0x34)) + ")\n  (children";
    // The node holds the address of its child list, not the children; zero means no list and
    // prints "(children)".
    const std::uint32_t list = xbe_read_u32(xbe, a + 0x24);
    if (list != 0) {
        for (std::uint32_t i = 0; i < kSvChildLimit; ++i) {
            const std::uint32_t entry = xbe_read_u32(xbe, list + 4 * i);
            if (entry == 0) {
                break;
            }
            if (entry == kSvWeaponMount) {
                text += " weapon";
            } else {
                text += " " + sv_hex(entry);
                children.push_back(entry);
            }
        }
    }
    text += "))\n";
}

} // namespace

void write_sv_node(const XbeImage& xbe, std::uint32_t address, std::set<std::uint32_t>& written,
                   std::string& text)
{
    // A stack in place of recursion, so a long chain can't use up the job thread's stack:
    // children go on in reverse, so each child's subtree is done before the next child.
    std::vector<std::uint32_t> pending{address};
    std::vector<std::uint32_t> children;
    while (!pending.empty()) {
        const std::uint32_t a = pending.back();
        pending.pop_back();
        // The insert tests and marks in one step. It is done on popping because a node with two
        // parents can be waiting on the stack twice; it also ends any loop in the graph.
        if (a == 0 || !written.insert(a).second) {
            continue;
        }
        // sv_node_text only appends, so without this the previous node's children would be pushed
        // again.
        children.clear();
        sv_node_text(xbe, a, text, children);
        // Children B, C go on as C, B, so B is popped first and its own children land above C.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

std::string sv_graphs_text(const XbeImage& xbe, std::size_t& nodes)
{
    std::string text =
        ";; sv_graphs: SV articulation graph nodes (the records the pose walk reads), port frame; "
        "see docs/extracted-assets.md\n"
        ";; written by gs_extract (tools/extract/skeletons); the roots by class are in "
        "fighter_assets.sexp\n";
    std::set<std::uint32_t> written;
    for (const SvRootTable& table : kSvRootTables) {
        for (std::uint32_t i = 0; i < table.entries; ++i) {
            write_sv_node(xbe, xbe_read_u32(xbe, table.address + 4 * i), written, text);
        }
    }
    nodes = written.size();
    return text;
}

bool extract_skeletons(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    std::size_t nodes = 0;
    const std::string text = sv_graphs_text(disc.xbe, nodes);
    std::string error;
    if (write_extract_file(context.out_dir, kSvGraphsFile, text, error) != ExtractWrite::written) {
        SDL_Log("skeletons: can't write %s", kSvGraphsFile);
        return false;
    }
    // The addresses in this string repeat those in kSvRootTables by hand, so the two must change
    // together.
    manifest.entries.push_back("(table (name sv-graphs) (file " + bsexp::sexp_quote_string(kSvGraphsFile) +
                               ") (xbe sv_leg_graph_roots 0x2415d0 sv_arm_a_graph_roots 0x2416b0 "
                               "sv_arm_b_graph_roots 0x241628))");
    std::printf("skeletons: %zu nodes\n", nodes);
    return true;
}

} // namespace extract

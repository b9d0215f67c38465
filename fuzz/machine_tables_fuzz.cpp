// The fighters and skeletons builders over an executable of one section: the input's first
// four bytes place it among the machine tables, the rest are its bytes. Both texts are
// balanced, the graph text is held to a size its node count gives, and the cook reads both
// files back, with one graph node for each node written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cook/readers/fighter_assets_reader.h"
#include "extract/fighters/fighters.h"
#include "extract/skeletons/skeletons.h"
#include "fuzz_check.h"
#include "fuzz_quiet.h"
#include "fuzz_support.h"
#include "packs/fighter_table.h"
#include "setup/game_disc.h"

namespace {

// Every address of the section can be a node naming 64 more, so the graph text grows with
// the section's size.
constexpr std::size_t kMachineFuzzMaxInput = 4096;
// From the builds table up to past the weapon block tables.
constexpr std::uint32_t kMachineFuzzFirst = 0x19F000;
constexpr std::uint32_t kMachineFuzzSpan = 0xC0000;
// A node's longest text: ten-digit fields, six floats and 64 children.
constexpr std::uint64_t kMachineFuzzNodeText = 400 + 64 * 11;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4 || size > kMachineFuzzMaxInput) {
        return 0;
    }
    const std::uint32_t place = data[0] | (std::uint32_t{data[1]} << 8) | (std::uint32_t{data[2]} << 16) |
                                (std::uint32_t{data[3]} << 24);
    GameDisc disc;
    disc.xbe.bytes.assign(data + 4, data + size);
    const auto raw = static_cast<std::uint32_t>(disc.xbe.bytes.size());
    disc.xbe.sections.push_back({".data", kMachineFuzzFirst + place % kMachineFuzzSpan, raw, 0, raw});

    std::size_t nodes = 0;
    std::string graphs;
    std::string fighters;
    {
        const qt_fuzz::QuietOutput quiet;
        graphs = extract::sv_graphs_text(disc.xbe, nodes);
        fighters = extract::fighter_assets_text(disc);
    }
    // 89 roots, and 64 children for each address inside the section.
    CHECK(nodes <= 89 + 64 * std::uint64_t{raw});
    CHECK(graphs.size() <= 512 + nodes * kMachineFuzzNodeText);
    CHECK(qt_fuzz::parens_balanced(graphs));
    CHECK(qt_fuzz::parens_balanced(fighters));

    const std::string folder = qt_fuzz::scratch_folder() + "/machines";
    qt_fuzz::write_plain(folder + "/tables/sv_graphs.sexp", graphs);
    qt_fuzz::write_plain(folder + "/tables/fighter_assets.sexp", fighters);
    FighterTable table;
    std::string error;
    CHECK(read_fighter_assets(folder, table, error));
    CHECK(table.graph_nodes.size() == nodes);
    return 0;
}

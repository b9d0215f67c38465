// The family "nav": every ENPT route graph of the catalogue as a text file under nav/, with
// the stage selectors that use it, and one nav-graph record per file for the cook plan.

#include <cstdio>
#include <string>
#include <vector>

#include <SDL3/SDL_log.h>

#include "extract/families.h"
#include "extract/nav/enpt_graph.h"
#include "extract/stages/stage_scene.h"
#include "setup/asset_file_name.h"
#include "setup/asset_source.h"
#include "setup/extract_write.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr std::uint32_t kRouteGraphKind = 10;
// One asset number per stage selector (stage * 2 + night).
constexpr std::uint32_t kStageRouteGraphs = 0x20614C;

std::string nav_selectors(const XbeImage& xbe, std::int32_t asset)
{
    std::string text;
    for (std::uint32_t s = 0; s < std::uint32_t{kStageSelectors}; ++s) {
        if (xbe_read_u32(xbe, kStageRouteGraphs + 4 * s) == static_cast<std::uint32_t>(asset))
            text += " " + std::to_string(s);
    }
    return text;
}

} // namespace

bool extract_nav(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    int graphs = 0;
    for (std::size_t n = 0; n < disc.assets.size(); ++n) {
        if (disc.assets[n].kind != kRouteGraphKind)
            continue;
        const auto asset = static_cast<std::int32_t>(n);
        if (!extract_asset_wanted(context, asset))
            continue;
        // The name comes from the executable: one that would leave nav/ is refused before
        // anything is read or made.
        std::string name;
        std::string refusal;
        if (!asset_file_name(disc, asset, name, refusal)) {
            SDL_Log("nav: asset %d: not a plain file name", asset);
            continue;
        }
        const std::vector<std::uint8_t> bytes = read_asset_source(disc, asset);
        std::string error;
        const std::string nodes = read_enpt_graph(bytes, error);
        if (nodes.empty()) {
            SDL_Log("nav: asset %d: %s", asset, error.c_str());
            continue;
        }
        const std::string count = std::to_string(enpt_node_count(bytes));
        const std::string selectors = nav_selectors(disc.xbe, asset);
        const std::string relative = "nav/" + name + ".sexp";
        const std::string label = asset_label(disc, asset);
        const std::string text =
            ";; ENPT route graph " + std::to_string(asset) + " (" + label +
            "), see tools/extract/nav\n"
            ";; node: table index, the id bytes (+0, +1), kind (+2), links as node indices,\n"
            ";; the spline's segment count and its points (start, then control, control, end a\n"
            ";; segment), port frame\n"
            "(enpt (asset " +
            std::to_string(asset) + ") (selectors" + selectors + ") (nodes " + count + ")" + nodes + ")\n";
        std::string write_error;
        if (write_extract_file(context.out_dir, relative, text, write_error) != ExtractWrite::written) {
            SDL_Log("nav: can't write %s", relative.c_str());
            return false;
        }
        manifest.entries.push_back("(nav-graph (asset " + std::to_string(asset) + ") (source " +
                                   bsexp::sexp_quote_string(label) + ") (nodes " + count + ") (selectors" +
                                   selectors + ") (file " + bsexp::sexp_quote_string(relative) + "))");
        ++graphs;
    }
    std::printf("nav: %d graphs\n", graphs);
    return true;
}

} // namespace extract

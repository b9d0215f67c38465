// The family "collision": every stage collision grid of the catalogue as a text file under
// collision/, with one collision-grid record per file for the cook plan.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <SDL3/SDL_log.h>

#include "extract/collision/collision_grid_text.h"
#include "extract/families.h"
#include "setup/asset_file_name.h"
#include "setup/asset_source.h"
#include "setup/extract_write.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

constexpr std::uint32_t kCollisionGridKind = 1;

std::array<std::uint32_t, kGridSurfaceWords> collision_surface_bits(const XbeImage& xbe)
{
    // Eleven words in a row, 4 bytes apart: the first at 0x2056F8, the last at 0x205720.
    std::array<std::uint32_t, kGridSurfaceWords> words{};
    for (std::size_t k = 0; k < words.size(); ++k)
        words[k] = xbe_read_u32(xbe, kGridSurfaceBits + static_cast<std::uint32_t>(4 * k));
    return words;
}

} // namespace

// Walks the catalogue, where an asset's position is its number. A bad name or a refused grid is
// logged and skipped, so one odd asset doesn't stop the rest. Only a failed write returns false,
// and the records pushed before it stay in the manifest.
bool extract_collision(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    // Read once before the loop, since every grid file repeats the same words.
    const std::array<std::uint32_t, kGridSurfaceWords> surface_bits = collision_surface_bits(disc.xbe);
    int grids = 0;
    for (std::size_t n = 0; n < disc.assets.size(); ++n) {
        if (disc.assets[n].kind != kCollisionGridKind)
            continue;
        const auto asset = static_cast<std::int32_t>(n);
        if (!extract_asset_wanted(context, asset))
            continue;
        // The name comes from the executable: one that would leave collision/ is refused
        // before anything is read or made.
        std::string name;
        std::string refusal;
        if (!asset_file_name(disc, asset, name, refusal)) {
            SDL_Log("collision: asset %d: not a plain file name", asset);
            continue;
        }
        // An empty result needs no test of its own here: it is shorter than the fixed part, so the
        // text builder refuses it as not_a_grid.
        const std::vector<std::uint8_t> bytes = read_asset_source(disc, asset);
        const std::string label = asset_label(disc, asset);
        CollisionGridText grid;
        const GridRefusal refused = collision_grid_text(bytes, asset, label, surface_bits, grid);
        if (refused == GridRefusal::not_a_grid) {
            SDL_Log("collision: asset %d isn't a 32x4x32 grid", asset);
            continue;
        }
        if (refused == GridRefusal::wrong_close) {
            SDL_Log("collision: asset %d doesn't close at its size", asset);
            continue;
        }
        // The same relative path serves the write and the manifest record, so the two can't drift
        // apart.
        const std::string relative = "collision/" + name + ".sexp";
        std::string error;
        if (write_extract_file(context.out_dir, relative, grid.text, error) != ExtractWrite::written) {
            SDL_Log("collision: can't write %s", relative.c_str());
            return false;
        }
        // Pushed only after the write succeeded, so a record never names a file that failed. The
        // label and the path are quoted because they are text from outside this function, while
        // the numbers go in bare.
        manifest.entries.push_back(
            "(collision-grid (asset " + std::to_string(asset) + ") (source " +
            bsexp::sexp_quote_string(label) + ") (triangles " + std::to_string(grid.triangles) + ") (floor " +
            std::to_string(grid.floor_triangles) + ") (file " + bsexp::sexp_quote_string(relative) + "))");
        // Counts written files only; the total printed at the end leaves out skipped and refused
        // assets.
        ++grids;
    }
    std::printf("collision: %d grids\n", grids);
    return true;
}

} // namespace extract

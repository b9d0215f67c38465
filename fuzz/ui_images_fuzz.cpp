// libFuzzer target for the menu family's sprite cutting, its image index and its screen
// layouts, one of the two a run. Input: a step byte, then a 2-byte length and that many bytes
// of a texture set (a loose file of a game folder in scratch space, catalogued as asset 0),
// its first slot and slot count (a signed byte each), then the made-up executable's patches
// (fuzz_patched_xbe.h: registry rows, sheet records, portrait records, layout tables). An even
// step byte cuts the pictures of the registry's first 8 to 135 rows (its other bits) into a
// scratch data folder after the code's own sprite uses (no layout table): every sprite the
// index names is a PNG that was written, and the index lists every row read. An odd one
// writes the layouts of four catalogue rows from the row its other bits name.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "extract/ui/layout_catalogue.h"
#include "extract/ui/screen_layouts.h"
#include "extract/ui/ui_asset_uses.h"
#include "extract/ui/ui_images.h"
#include "extract/ui/ui_timelines_text.h"
#include "fuzz_check.h"
#include "fuzz_patched_xbe.h"
#include "fuzz_quiet.h"
#include "fuzz_support.h"
#include "setup/extract_context.h"
#include "setup/game_disc.h"

namespace {

std::string ui_images_fuzz_dir;

GameDisc& ui_images_fuzz_disc()
{
    static GameDisc disc = [] {
        GameDisc made;
        made.source.root = ui_images_fuzz_dir + "/game";
        made.xbe = qt_fuzz::patched_xbe_base();
        AssetRecord set;
        set.path = "d:\\media\\ui\\menu.xpr";
        set.kind = 3;
        set.values = {0, 1};
        made.assets.push_back(set);
        return made;
    }();
    return disc;
}

std::string ui_images_fuzz_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t ui_images_fuzz_count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ui_images_fuzz_dir = qt_fuzz::scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t step = data[0];
    ++data;
    --size;
    const std::size_t set_size =
        size >= 2 ? std::min<std::size_t>(std::size_t(data[0]) | std::size_t(data[1]) << 8, size - 2) : 0;
    const std::string_view set(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 2),
                               set_size);
    GameDisc& disc = ui_images_fuzz_disc();
    qt_fuzz::write_plain(ui_images_fuzz_dir + "/game/Media/ui/menu.xpr", set);
    disc.assets[0].size = std::uint32_t(set.size());
    std::size_t at = std::min<std::size_t>(size, 2) + set_size;
    disc.assets[0].values = {0, 1};
    if (size - at >= 2) {
        disc.assets[0].values = {std::int8_t(data[at]), std::int8_t(data[at + 1])};
        at += 2;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + at, size - at);
    const qt_fuzz::XbePatches patches(disc.xbe, reinterpret_cast<const std::uint8_t*>(rest.data()),
                                      rest.size());

    ExtractContext context;
    context.out_dir = ui_images_fuzz_dir + "/data";
    std::error_code ignored;
    const std::span<const extract::LayoutCatalogueRow> catalogue = extract::layout_catalogue();
    FamilyManifest manifest;
    extract::UiAssetUses uses;
    if ((step & 1) != 0) {
        std::filesystem::create_directories(context.out_dir + "/ui/layouts", ignored);
        const std::size_t first = std::size_t(step >> 1) % catalogue.size();
        const std::size_t rows = std::min<std::size_t>(4, catalogue.size() - first);
        qt_fuzz::QuietOutput quiet;
        CHECK(extract::write_screen_layouts(disc, context, catalogue.subspan(first, rows), uses, manifest));
        return 0;
    }
    const std::int32_t rows = 8 + (step >> 1);
    std::filesystem::remove_all(context.out_dir + "/ui/images", ignored);
    std::filesystem::create_directories(context.out_dir + "/ui/images", ignored);
    bool written = false;
    {
        qt_fuzz::QuietOutput quiet;
        CHECK(extract::write_screen_layouts(disc, context, catalogue.first(0), uses, manifest));
        written = extract::write_ui_images(disc, context, uses, manifest, rows);
    }
    CHECK(written);
    const std::string index = ui_images_fuzz_read(context.out_dir + "/ui/images.sexp");
    CHECK(ui_images_fuzz_count(index, "(image (id ") == std::size_t(rows));
    for (std::size_t at = index.find("(file \""); at != std::string::npos;
         at = index.find("(file \"", at + 1)) {
        const std::size_t end = index.find('"', at + 7);
        CHECK(end != std::string::npos);
        CHECK(std::filesystem::is_regular_file(context.out_dir + "/ui/images/" +
                                               index.substr(at + 7, end - at - 7)));
    }
    return 0;
}

/*
 * Builds the Ui that the glyph tests draw into and turns its queued sprites into plain records
 * that can be compared.
 */
#include "glyph_fixture.h"

#include <gtest/gtest.h>

#include "frontend/pc_config/gs_art.h"
#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "support/core_pack.h"
#include "ui/sprites/texture_keys.h"

namespace pc_test {

// The order matters: the pack is written to disk first, then the library opens it, and only then
// does the Ui point at the library. Without a manifest the pack is still written, just with no
// such entry, so that loading the art can fail on its own.
GsArtUi::GsArtUi(const std::optional<std::string>& manifest, int textures)
{
    PackBuilder builder;
    if (manifest) {
        builder.add_entry(pack_kind_sexp, kPackNoId, kGsArtFile,
                          std::vector<std::uint8_t>(manifest->begin(), manifest->end()));
    }
    const std::filesystem::path packs = dir_ / "packs";
    std::string error;
    EXPECT_TRUE(qt_test::write_core_pack(builder, packs, dir_ / "data", error)) << error;
    std::filesystem::create_directories(dir_ / "data");
    opened_ = library_.open((dir_ / "data").string(), packs.string(), error);
    EXPECT_TRUE(opened_) << error;
    ui_.packs = &library_;
    ui_.file_packs[kGsArtFile] = "core";
    SheetImage image;
    image.rect = {0.0f, 0.0f, 200.0f, 64.0f};
    ui_.sheets.images.assign(std::size_t(textures), image);
}

std::vector<DrawnPiece> drawn_pieces(const Ui& ui)
{
    std::vector<DrawnPiece> out;
    for (const SpriteQuad& s : ui.draw_list)
        out.push_back({s.key - kSpriteKeyBase, s.src_x0, s.src_y0, s.src_x1, s.src_y1, s.x, s.y, s.w, s.h});
    return out;
}

} // namespace pc_test

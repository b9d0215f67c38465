// Runs the story library's readers of the data folder over files from the input: cut at
// NUL bytes, the pieces become text/font.sexp, ui/images.sexp, ui/layouts/portraits.sexp
// and manifest.sexp, and the last piece is a text encoded with the font read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "story/font_atlas.h"
#include "story/game_text.h"
#include "story/image_catalogue.h"
#include "story/textures_in_use.h"

namespace {

constexpr std::string_view kStoryFiles[] = {
    "text/font.sexp",
    "ui/images.sexp",
    "ui/layouts/portraits.sexp",
    "manifest.sexp",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, std::size(kStoryFiles) + 1);
    auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string_view(); };
    const std::string folder = qt_fuzz::scratch_folder() + "/story";
    for (std::size_t i = 0; i < std::size(kStoryFiles); ++i) {
        qt_fuzz::write_plain(folder + "/" + std::string(kStoryFiles[i]), piece(i));
    }
    FontAtlas font;
    std::string error;
    const bool font_read = read_font_atlas(font, folder, error);
    if (font.left.size() != font.advance.size() || font_read == font.left.empty() ||
        font.left.size() > std::size_t(kFontMaxGlyph) + 1) {
        std::abort();
    }
    const GameText text = encode_game_text(font, piece(std::size(kStoryFiles)));
    if (text.empty() || text.back() != kGameTextEnd ||
        text.size() > piece(std::size(kStoryFiles)).size() + 1) {
        std::abort();
    }

    ImageCatalogue catalogue;
    if (read_image_sheets(catalogue, folder, error) &&
        (catalogue.actors.size() != kPortraitActors || catalogue.sprites.size() != kPortraitSprites)) {
        std::abort();
    }
    if (catalogue.images.size() > std::size_t(kCatalogueMaxIndex) + 1) {
        std::abort();
    }
    TexturesInUse in_use;
    for (const auto& [id, set] : catalogue.texture_sets) {
        if (set.files.size() > std::size_t(kCatalogueMaxIndex) + 1 ||
            !texture_set_use(in_use, catalogue, id, -1)) {
            std::abort();
        }
    }
    return 0;
}

// Runs the story library's readers of the data folder over files from the input: cut at
// NUL bytes, the pieces become text/font.sexp, ui/images.sexp, ui/layouts/portraits.sexp,
// manifest.sexp, text/fuzz.sexp and scripts/fuzz.sexp, and the last piece is a text encoded
// with the font read, whose bytes are also the input of the compiled talk's updates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "story/compile_talk_script.h"
#include "story/font_atlas.h"
#include "story/game_text.h"
#include "story/image_catalogue.h"
#include "story/talk_context.h"
#include "story/talk_player.h"
#include "story/talk_run.h"
#include "story/talk_script.h"
#include "story/textures_in_use.h"

namespace {

// Writes the pieces into a scratch folder and runs the readers in the order their results are
// needed. The font comes first, as both the plain text and the talk script are encoded with it;
// the image catalogue follows, since the player's context points to it. A script that compiles is
// then played for a bounded number of updates, and a broken promise aborts the process.
constexpr std::string_view kStoryFiles[] = {
    "text/font.sexp", "ui/images.sexp", "ui/layouts/portraits.sexp",
    "manifest.sexp",  "text/fuzz.sexp", "scripts/fuzz.sexp",
};

// Caps a script that never reaches its end, which would otherwise keep the run going forever.
constexpr int kTalkUpdates = 2000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, std::size(kStoryFiles) + 1);
    auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string_view(); };
    const std::string folder = qt_fuzz::scratch_folder() + "/story";
    // Missing pieces are written as empty files, so nothing of an earlier input is read again.
    for (std::size_t i = 0; i < std::size(kStoryFiles); ++i) {
        qt_fuzz::write_plain(folder + "/" + std::string(kStoryFiles[i]), piece(i));
    }
    FontAtlas font;
    std::string error;
    const bool font_read = read_font_atlas(font, folder, error);
    // A failed read must leave the font empty, and a good one must give at least one glyph. Glyph
    // numbers start at 0, hence the one added to the bound.
    if (font.left.size() != font.advance.size() || font_read == font.left.empty() ||
        font.left.size() > std::size_t(kFontMaxGlyph) + 1) {
        std::abort();
    }
    const GameText text = encode_game_text(font, piece(std::size(kStoryFiles)));
    // At most one value per byte plus the end mark: 5 bytes give no more than 6, even when no font
    // was read.
    if (text.empty() || text.back() != kGameTextEnd ||
        text.size() > piece(std::size(kStoryFiles)).size() + 1) {
        std::abort();
    }

    ImageCatalogue catalogue;
    // The exact sizes are promised only after a good read, the bound on images below in either
    // case.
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

    TalkScript script;
    if (compile_talk_script(script, font, folder, "fuzz_talk", error)) {
        if (script.ops.empty() || script.ops.back().type != kTalkOpEnd)
            std::abort();
        for (const TalkOp& op : script.ops) {
            // An index of -1 passes; with 3 texts, so do 0 to 2.
            if (op.text_index < -1 || op.text_index >= std::int32_t(script.texts.size()))
                std::abort();
        }
        TalkContext context;
        context.atlas = &font;
        context.catalogue = &catalogue;
        TalkPlayer player;
        talk_reset(player, 0, 1);
        const std::string_view bytes = piece(std::size(kStoryFiles));
        std::vector<SpriteQuad> draws;
        std::vector<std::uint32_t> events;
        for (int u = 0; u < kTalkUpdates; ++u) {
            // The bytes repeat: with 3 of them, update 3 takes the first again.
            const std::uint8_t b = bytes.empty() ? 0 : std::uint8_t(bytes[std::size_t(u) % bytes.size()]);
            draws.clear();
            events.clear();
            const bool running = talk_run(player, script, context,
                                          TalkInput{std::uint8_t(b & 1), std::uint8_t(b & 2)}, draws, events);
            // Checked before the loop may end, so the last update too must leave pc on an op.
            if (player.pc < 0 || player.pc >= std::int32_t(script.ops.size()))
                std::abort();
            if (!running)
                break;
        }
    }
    return 0;
}

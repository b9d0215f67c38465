/*
 * Builds the text of each screen's layout file in memory, then writes the files and their manifest
 * lines. The catalogue pass groups tables by first screen and fills the use record; the uses made
 * by the game's code are added after it. Because writing starts only once that pass is done, a
 * cancel leaves no layout file and no manifest line behind.
 */
#include "extract/ui/screen_layouts.h"

#include <cstdio>
#include <map>
#include <string>

#include <SDL3/SDL_log.h>

#include "extract/text/text_file.h"
#include "extract/ui/code_asset_uses.h"
#include "extract/ui/layout_table_text.h"
#include "extract/ui/ui_sjis.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

std::string screen_header(const std::string& screen)
{
    return ";; " + screen +
           ": the game's layout tables that this screen's code reads (gs_extract ui family, "
           "docs/ui-assets.md).\n"
           ";; Positions are 640x480 pixels, colours ARGB, sprite ids are render registry rows "
           "(data/ui/images.sexp).\n";
}

} // namespace

bool write_screen_layouts(const GameDisc& disc, const ExtractContext& context,
                          std::span<const LayoutCatalogueRow> catalogue, UiAssetUses& uses,
                          FamilyManifest& manifest)
{
    const std::map<std::string, LayoutType> types = layout_types_by_name();
    // Every range exists before the first table is written, so a pointer into a later table
    // is named too.
    const LayoutLabels labels = make_layout_labels(catalogue, layout_address_names(), types);
    // One map serves all tables of the run.
    UiSjisMap sjis;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::int32_t> counts;
    std::size_t tables = 0;
    for (const LayoutCatalogueRow& row : catalogue) {
        if (extract_cancelled(context))
            return false;
        const std::string screens = row.screens;
        // With a single name find gives npos, and substr then takes the whole string.
        const std::string screen = screens.substr(0, screens.find(' '));
        std::string& text = texts[screen];
        // An empty text means the screen is new. The header is added before the placed check
        // below, so a screen with no placed table still gets a file, listed with 0 tables.
        if (text.empty())
            text = screen_header(screen);
        counts.try_emplace(screen, 0);
        const auto type = types.find(row.type);
        // A table not placed yet keeps its screen's file but gives no form.
        if (!layout_row_placed(row) || type == types.end())
            continue;
        text += write_layout_table(disc.xbe, labels, sjis, row, type->second, uses);
        ++counts[screen];
        ++tables;
    }
    // Added after the tables, so in each sprite's list these follow the layout uses; the "code:"
    // prefix tells them apart.
    for (const CodeSpriteUse& use : code_sprite_uses())
        uses.sprite_uses[use.sprite].push_back({use.screen, std::string("code:") + use.function});
    for (const CodeSetLoad& load : code_set_loads())
        uses.set_loaders[load.asset].push_back({load.screen, load.function});
    for (const auto& [screen, text] : texts) {
        const std::string relative = "ui/layouts/" + screen + ".sexp";
        const std::string path = context.out_dir + "/" + relative;
        // Checked through the close, so a cut file never counts as written.
        if (!write_text_file(path, text)) {
            SDL_Log("ui: can't write %s", path.c_str());
            return false;
        }
        // Added only once its file is written. After a failure the lines of earlier screens stay
        // in the manifest.
        manifest.entries.push_back("(ui-layouts (screen " + screen + ") (file " +
                                   bsexp::sexp_quote_string(relative) + ") (tables " +
                                   std::to_string(counts[screen]) + "))");
    }
    std::printf("ui: %zu layout tables in %zu screen files\n", tables, texts.size());
    return true;
}

} // namespace extract

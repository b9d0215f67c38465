// One PC CONFIG page a frame: the eleven PICTURE rows' texts through options_value_text,
// each name on a button plate and each value in label text, and the help line, into a Ui
// that only records. No peer does the same work: the goal is a budget, under 0.05 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/options_items.h"
#include "frontend/pc_config/pc_config_help.h"
#include "pc/settings/pc_settings.h"
#include "ui/ui.h"

namespace {

// Every letter, digit and sign the rows use, each 9 texels wide, in both sets.
GlyphArt bench_glyph_art()
{
    GlyphArt art;
    art.loaded = true;
    const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWXY0123456789:,.'-;";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto x0 = std::int32_t(i % 20) * 9;
        const Glyph g{100 + std::int32_t(i / 20), x0, x0 + 9, 18, 22};
        art.thin.glyphs[std::int8_t(letters[i])] = g;
        art.button.glyphs[std::int8_t(letters[i])] = g;
    }
    for (const char c : std::string("abcdefghijklmnopqrstuvwxyz"))
        art.thin.glyphs[std::int8_t(c)] = Glyph{110, 0, 7, 18, 22};
    art.thin.baseline = 20;
    art.thin.space = 6;
    art.button.baseline = 10;
    art.button.space = 8;
    art.lit[100] = 101;
    return art;
}

void BM_PcConfigPage(benchmark::State& state)
{
    const GlyphArt art = bench_glyph_art();
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 256.0f, 64.0f};
    ui.sheets.images.assign(4000, image);
    PcSettings settings;
    constexpr int kPage = 1;
    const int rows = options_item_count(kPage);
    const int cursor = 4;
    for (auto _ : state) {
        ui.draw_list.clear();
        std::string help;
        for (int row = 0; row < rows; ++row) {
            const OptionsItemText text = options_value_text(settings, kPage, row);
            const auto y = float(80 + row * 32);
            glyph_label_draw(ui, art, text.name, row == cursor, 300, 0, 40, y);
            glyph_text_draw(ui, art, text.value, 300, 0xFFFFFFFFu, 0, 420, y + 10);
            if (row == cursor)
                help = text.help;
        }
        glyph_text_draw(ui, art, help, 300, 0xFFFFFFFFu, 0, 40, 440);
        benchmark::DoNotOptimize(ui.draw_list.data());
    }
    state.counters["sprites"] = double(ui.draw_list.size());
}
BENCHMARK(BM_PcConfigPage)->Unit(benchmark::kMicrosecond);

// The same page's help line in the game's full-width form.
void BM_FullwidthHelpLine(benchmark::State& state)
{
    const std::string help = pc_config_page_help(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(fullwidth_help_line(help, 34));
}
BENCHMARK(BM_FullwidthHelpLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

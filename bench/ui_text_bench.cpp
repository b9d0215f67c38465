// One update's text of a busy menu screen on a 16:9 window: the help ticker, an open message box
// of six lines, twenty money-sized numbers and the song caption, queued into the draw list.
// The budget is 50 us an update on one core, and no allocation after the first.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation_count.h"
#include "audio/audio.h"
#include "render/renderer.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/text/song_caption.h"
#include "ui/text/text_block.h"
#include "ui/text/ticker_box.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

constexpr int kBenchNumbers = 20;
constexpr std::int32_t kBenchTrack = 3;

void bench_font(Ui& ui)
{
    // The 95 printable ASCII characters get glyphs 0 to 94.
    for (std::uint32_t c = 0x20; c < 0x7F; ++c)
        ui.font.glyphs[c] = std::int32_t(c - 0x20);
    // C++17 evaluates the right side of an assignment first, so size() is read before glyphs[c]
    // can add an entry.
    for (const std::uint32_t c : {0x300Au, 0x3000u, 0xFF1Au, 0x300Bu})
        ui.font.glyphs[c] = std::int32_t(ui.font.glyphs.size());
    ui.font.advance.assign(200, 14);
    ui.font.left.assign(200, 2);
    LayoutTable fonts;
    fonts.name = kNumberFontTable;
    fonts.layout = "NumberFontEntry";
    for (int k = 0; k < 5 * kNumberFontGlyphs; ++k)
        fonts.font_rows.push_back(NumberFontEntry{100 + k, 12});
    // Put straight into the loaded layouts, since this bench gives the Ui no packs to read the
    // table from.
    ui.layouts[kNumberFontLayout] = LayoutFile{fonts};
    SheetImage image;
    image.rect = {0.0f, 0.0f, 16.0f, 16.0f};
    ui.sheets.images.assign(4000, image);
}

void BM_UiMenuText(benchmark::State& state)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    std::unique_ptr<Audio> audio = audio_start("", AudioStartOptions{false, false});
    Ui ui;
    ui.renderer = &renderer;
    bench_font(ui);
    // audio_start may return null; the bench then runs without a playing song, and the clean-up at
    // the end is guarded in the same way.
    if (audio) {
        audio->music_stream = 0;
        audio->streams[0].busy_id = 1;
        // The track number is the key of the one song entered below, which ties the stream marked
        // busy by hand to its title and band.
        audio->streams[0].track = kBenchTrack;
        ui.audio = audio.get();
    }
    ui.song_table.built = true;
    ui.song_table.songs[kBenchTrack] = {"Slow Morning Over The Pit", "The Test Band"};

    TickerBox help;
    ui_help_line(ui, help, "Choose a part to fit, then press the button to buy it or back to leave.");
    TextBlock box;
    for (int i = 0; i < kTextBlockLines; ++i)
        for (int k = 0; k < 30; ++k)
            box.lines[std::size_t(i)].push_back(std::int16_t(33 + (i * 7 + k) % 60));
    box.x = 120;
    box.y = 180;
    box.active = true;
    box.done = true;
    box.sx = 1.0f;
    box.sy = 1.0f;
    SongCaption caption;
    ui_show_song(ui, caption, 0, 419, 23);

    const auto update = [&] {
        ui_begin_frame(ui);
        ui_draw_text_box(ui, help, 0xFFF0F0F0u, 263);
        ui_draw_text_block_choice(ui, box, true);
        // The values run from 1234567 to 1312448, so each has seven digits, and the rows from 100
        // to 404 fit the 720-line target. The last argument goes through 0 to 3 in turn.
        for (int n = 0; n < kBenchNumbers; ++n)
            ui_draw_number_field(ui, kNumberRightEdge | kNumberSeparators, 1234567 + n * 4099, 600,
                                 100 + n * 16, 264, 0.0f, 0xFFFFFFFFu, 9, 0, 1, n % 4);
        ui_update_song(ui, caption);
    };
    update(); // the draw list takes its size
    // Counted from after the warm-up call, so the growth of the draw list in the first update is
    // left out.
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        update();
        benchmark::DoNotOptimize(ui.draw_list.data());
    }
    // The total over all iterations, not a mean, so even a single late allocation shows.
    state.counters["allocations"] = double(qt_bench::allocation_count() - before);
    state.counters["sprites"] = double(ui.draw_list.size());
    if (audio) {
        // Takes back the busy mark set by hand before the audio is shut down. The Ui still holds
        // the plain pointer, so it must not be drawn after this.
        audio->streams[0].busy_id = 0;
        audio_stop(std::move(audio));
    }
}
BENCHMARK(BM_UiMenuText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

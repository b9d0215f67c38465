// One update of the PC CONFIG screen on its fullest page of settings (PICTURE, eleven
// rows, ten shown): the input step with the cursor moving down each update, then the
// whole page drawn into a Ui that only records. No peer does the same work: the goal is a
// budget, under 0.1 ms. Beside it, one update and drawing of the bug note screen over it
// with a full note of 180 letters: the goal is at most the page's time.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_repeat.h"
#include "frontend/front_end.h"
#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/options_screen.h"
#include "frontend/pc_config/options_services.h"
#include "frontend/pc_config/report_overlay.h"
#include "frontend/pc_config/report_screen_draw.h"
#include "frontend/pc_config/report_services.h"
#include "pc/pads/pad_state.h"
#include "pc/settings/pc_settings.h"
#include "save/game_options.h"
#include "story/sheet_image.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

// Fills both fonts with the same 41 invented glyphs, so no art has to be loaded. Characters
// outside the string, Q and Z among them, get no entry.
GlyphArt options_bench_glyph_art()
{
    GlyphArt art;
    art.loaded = true;
    const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWXY0123456789:,.'-;x";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Twenty glyphs share each leading number, nine units apart. Character 25, the '1', gets
        // 100 + 25 / 20 = 101 and the span 45 to 54; the last, 'x' at 40, gets 102 and 0 to 9.
        const auto x0 = std::int32_t(i % 20) * 9;
        const Glyph g{100 + std::int32_t(i / 20), x0, x0 + 9, 18, 22};
        art.thin.glyphs[std::int8_t(letters[i])] = g;
        art.button.glyphs[std::int8_t(letters[i])] = g;
    }
    art.thin.baseline = 20;
    art.thin.space = 6;
    art.button.baseline = 10;
    art.button.space = 8;
    return art;
}

void BM_OptionsScreenUpdate(benchmark::State& state)
{
    OptionsServices quiet;
    // These callbacks do nothing or answer with a constant, which keeps saving and applying
    // settings out of the timing.
    quiet.save = [](PcSettings&) {};
    quiet.apply = [](PcSettings&, bool) {};
    quiet.reports_configured = [] { return true; };
    quiet.consent_state = [] { return 1; };
    quiet.set_consent = [](bool) {};
    set_options_services(&quiet);

    Ui ui;
    {
        SheetImage image;
        image.rect = {0.0f, 0.0f, 256.0f, 64.0f};
        // Indices 0 to 3999 all give the same 256 by 64 rectangle, so no sheet has to be read.
        ui.sheets.images.assign(4000, image);
    }
    PcSettings settings;
    GameOptions options;
    FrontEnd front_end;
    front_end.pc_settings = &settings;
    front_end.game_options = &options;
    front_end.glyph_art = options_bench_glyph_art();
    // The fields below put the front end on the screen directly instead of walking the menus. They
    // are set once: front_end lives through the whole loop, so the cursor carries over from pass
    // to pass.
    front_end.state = 160;
    front_end.entered = true;
    screen_head(front_end.screen).step = 2;
    front_end.options.page = 1;
    front_end.options.items_focus = true;
    for (auto _ : state) {
        ui_begin_frame(ui);
        // Set again on each pass, after ui_begin_frame, so that no update depends on input left
        // from the one before.
        ui.pads[0].pressed = kPadDown;
        ui.pads[0].repeat = kPadDown;
        options_state_update(front_end, ui);
        benchmark::DoNotOptimize(ui.draw_list.data());
    }
    // Counts the draw list as the last pass left it; it is not an average.
    state.counters["sprites"] = double(ui.draw_list.size());
    // quiet is a local whose address was handed over above, so it is withdrawn before it goes out
    // of scope.
    set_options_services(nullptr);
}
BENCHMARK(BM_OptionsScreenUpdate)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

void BM_ReportNoteScreen(benchmark::State& state)
{
    ReportServices quiet;
    quiet.configured = [] { return true; };
    quiet.consent_state = [] { return 1; };
    quiet.should_ask_consent = [] { return false; };
    quiet.set_consent = [](bool) {};
    quiet.queue_player_report = [](const std::string&, const std::string&, const std::string&) {
        return std::string();
    };
    quiet.shot_path = [] { return std::string(); };
    quiet.fight_snapshot = [](const World*) { return std::string(); };
    quiet.set_game_state = [](std::int32_t, bool, const std::string&) {};
    quiet.start_text_input = [](SDL_Window*) { return false; };
    quiet.stop_text_input = [](SDL_Window*) {};
    // The clock stands still at zero, so nothing timed by it advances between passes.
    quiet.ticks_ms = [] { return std::uint64_t(0); };
    quiet.crash_now = [] {};
    set_report_services(&quiet);

    Ui ui;
    {
        SheetImage image;
        image.rect = {0.0f, 0.0f, 256.0f, 64.0f};
        ui.sheets.images.assign(4000, image);
    }
    FrontEnd front_end;
    front_end.glyph_art = options_bench_glyph_art();
    front_end.state = 160;
    front_end.report.screen = 2;
    std::string note;
    // Groups of five letters and a space, by the length so far: "ABCDE GHIJK MNOPQ ". Thirty
    // groups of six end at exactly 180, the last character being a space.
    while (note.size() < 180)
        note += note.size() % 6 == 5 ? ' ' : char('A' + note.size() % 26);
    front_end.report.note = note;
    for (auto _ : state) {
        ui_begin_frame(ui);
        ui.pads[0].pressed = kPadRight;
        ui.pads[0].repeat = kPadRight;
        // Input and drawing are two calls here, while the options loop makes one call for both.
        report_screen_update(front_end, ui);
        draw_report_screen(front_end, ui);
        benchmark::DoNotOptimize(ui.draw_list.data());
    }
    state.counters["sprites"] = double(ui.draw_list.size());
    set_report_services(nullptr);
}
BENCHMARK(BM_ReportNoteScreen)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();

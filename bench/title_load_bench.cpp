// The title's entry (it reads the three slots to place the small menu's cursor) and the
// load screen's set-up (it reads them into its record and picks the newest), each over
// three full-size saves, beside the s-expression parse of the same three files alone. Both
// should stay within 1.5 times the parse and under one 16.7 ms frame.
// Run a Release build: build/release/bench/bench_title_load

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include <unistd.h>

#include "bench_repeat.h"
#include "frontend/front_end.h"
#include "frontend/system/save_load_screen.h"
#include "frontend/title/title_screen.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "sexp/sexp_parser.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"

namespace {

std::string full_save_text(std::int64_t written)
{
    auto s = std::make_unique<SaveSnapshot>();
    s->in_use = true;
    s->written = written;
    for (int slot = 0; slot < kOwnedPartSlotCount; ++slot) {
        OwnedPart& part = s->garages.owned[std::size_t(slot)];
        part = OwnedPart{
            std::int8_t(slot % 10), std::int8_t(slot % 99), std::int16_t(slot % 6), std::int16_t(slot), {}};
        part.name.fill(-1);
        part.name[0] = std::int16_t(100 + slot % 50);
    }
    for (RumbleContext& c : s->rumble) {
        for (RumbleQueue& q : c.queues) {
            q.count = RumbleQueue::kTickets;
            for (int t = 0; t < RumbleQueue::kTickets; ++t)
                q.tickets[t] = RumbleTicket{t, t % 3, (t * 7) % 272, t % 4 == 0 ? -1 : t % 8, -1};
        }
    }
    return save_serialise(*s);
}

// A save folder with three full slots, removed at the end of the run.
struct SaveFolder {
    SaveFolder()
    {
        path = std::filesystem::temp_directory_path() / ("bench_title_load-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        for (int slot = 0; slot < 3; ++slot)
            std::ofstream(save_slot_path(SaveSlots{path.string(), {}}, slot))
                << full_save_text(1700000000 + slot);
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

const SaveFolder& folder()
{
    static const SaveFolder f;
    return f;
}

void BM_TitleEnter(benchmark::State& state)
{
    Ui ui;
    FrontEnd front_end;
    front_end.saves.folder = folder().path.string();
    for (auto _ : state) {
        front_end.screen = TitleScreen{};
        title_enter(front_end, ui);
        benchmark::DoNotOptimize(std::get<TitleScreen>(front_end.screen).sub_cursor);
    }
}
BENCHMARK(BM_TitleEnter)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_LoadScreenSetUp(benchmark::State& state)
{
    Ui ui;
    FrontEnd front_end;
    front_end.saves.folder = folder().path.string();
    for (auto _ : state) {
        front_end.screen = SaveLoadScreen{};
        ui.fade_phase = 2;
        save_load_update(front_end, ui);
        save_load_update(front_end, ui);
        benchmark::DoNotOptimize(std::get<SaveLoadScreen>(front_end.screen).slots.cursor);
    }
}
BENCHMARK(BM_LoadScreenSetUp)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_SexpParseOfTheThreeFiles(benchmark::State& state)
{
    for (auto _ : state) {
        for (int slot = 0; slot < 3; ++slot) {
            std::ifstream in(save_slot_path(SaveSlots{folder().path.string(), {}}, slot));
            std::stringstream text;
            text << in.rdbuf();
            const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text.str());
            benchmark::DoNotOptimize(doc.ok);
        }
    }
}
BENCHMARK(BM_SexpParseOfTheThreeFiles)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The story save reader on a full-size save (every owned slot used, every queue holding
// 72 tickets, every roster entry set: about 1,500 forms and 864 tickets), beside the
// s-expression parse of the same text alone. The reader should stay within twice the
// parse and under 5 ms a slot: the title screen reads three slots.
// Run a Release build: build/release/bench/bench_save_parse

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench_repeat.h"
#include "save/save_parse.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "sexp/sexp_parser.h"

namespace {

std::string full_save_text()
{
    auto s = std::make_unique<SaveSnapshot>();
    s->written = 1700000000;
    for (int i = 0; i < 210; ++i)
        s->story.songs[i] = std::uint8_t(i % 3);
    for (int slot = 0; slot < kOwnedPartSlotCount; ++slot) {
        OwnedPart& part = s->garages.owned[std::size_t(slot)];
        part = OwnedPart{
            std::int8_t(slot % 10), std::int8_t(slot % 99), std::int16_t(slot % 6), std::int16_t(slot), {}};
        part.name.fill(-1);
        part.name[0] = std::int16_t(100 + slot % 50);
    }
    for (int k = 0; k < 4; ++k) {
        RumbleContext& c = s->rumble[std::size_t(k)];
        c.regular_quota = 3;
        for (RumbleQueue& q : c.queues) {
            q.count = RumbleQueue::kTickets;
            for (int t = 0; t < RumbleQueue::kTickets; ++t)
                q.tickets[t] =
                    RumbleTicket{t, t % 3, (t * 7) % 272, t % 4 == 0 ? -1 : t % 8, t % 5 == 0 ? t : -1};
        }
        for (int j = 0; j < 6; ++j) {
            BattleSlotEntry& e = c.roster[j];
            e.player = std::int16_t(j < 1 ? 0 : -1);
            std::memcpy(e.name, "Opponent", 8);
            e.level = std::int16_t(10 + j);
            e.destruction_base = 1000.0f * float(j);
            e.ticket = RumbleTicket{j, 1, j * 3, -1, -1};
        }
    }
    return save_serialise(*s);
}

const std::string& text()
{
    static const std::string t = full_save_text();
    return t;
}

void BM_SaveParse(benchmark::State& state)
{
    auto snapshot = std::make_unique<SaveSnapshot>();
    std::string error;
    for (auto _ : state) {
        const bool ok = save_parse(text(), *snapshot, error);
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text().size()));
}
BENCHMARK(BM_SaveParse)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

void BM_SexpParseOfTheSameText(benchmark::State& state)
{
    for (auto _ : state) {
        const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text());
        benchmark::DoNotOptimize(doc.ok);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text().size()));
}
BENCHMARK(BM_SexpParseOfTheSameText)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

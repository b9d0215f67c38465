// The front end's start and tick. The start's table reads (states, songs, the six
// schedule files and the roster files, full-size and made up) beside the landed s-expression
// parse of the same texts, its peer: goal within 1.5x. The whole start also needs a Ui on a
// renderer and a core pack, so the readers it runs are timed here. Then one tick on a screen
// that does nothing: no allocation (counted by a counting operator new) and under 2 us.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "allocation_count.h"
#include "bench_repeat.h"
#include "frontend/front_end.h"
#include "frontend/screen_table.h"
#include "frontend/states_table.h"
#include "music/songs.h"
#include "sexp/sexp_parser.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

namespace fs = std::filesystem;

// Builds 161 states, with the boot id 158 among them. Music ids cycle through 0 to 39, all of
// which exist in the 81 songs of songs_text.
std::string states_text()
{
    std::string text = "(boot (id 158))\n";
    for (int id = 0; id <= 160; ++id)
        text += "(state (id " + std::to_string(id) + ") (name \"state_" + std::to_string(id) +
                "\") (entry 0x1c3e00) (cadence 60) (pause_allowed 0) (restart 0x28) (music " +
                std::to_string(id % 40) + ") (pad_pause 1))\n";
    return text;
}

// Ids run from 0 to 80 and waves from 100 to 180, so no two songs share either.
std::string songs_text()
{
    std::string text;
    for (int id = 0; id < 81; ++id)
        text += "(song (id " + std::to_string(id) + ") (wave " + std::to_string(100 + id) +
                ") (title \"Song " + std::to_string(id) +
                "\") (artist \"Artist\") (jacket_sprite 12) (chart_sprite 13))\n";
    return text;
}

// The schedule and roster files at the sizes the game's tables have.
std::vector<std::pair<std::string, std::string>> table_files()
{
    // Pairs of file name and text. StartTables writes them to disk, and the parse peer walks the
    // same list to read them back, so a file added here reaches both.
    std::vector<std::pair<std::string, std::string>> files;
    std::string t;
    // The triggers' states run from 48 to 157, inside the 0 to 160 that states_text defines.
    for (int i = 0; i < 110; ++i)
        t += "(trigger (id " + std::to_string(i) + ") (state " + std::to_string(48 + i) +
             ") (src 21) (dst 17) " +
             "(prereq 0 0) (repeat 1) (predicate \"always\") (tournament 56) (stage 4) (rule 28) (night 2) " +
             "(enabled 1) (background 6) (cast -1 -1 -1 -1 -1 -1) (music -1) (volume 100))\n";
    files.push_back({"event_triggers.sexp", t});
    t.clear();
    // The rule number wraps at 28 to stay within the rules written below: cup 30 uses rule 2.
    // Change both counts together.
    for (int i = 0; i < 56; ++i)
        t += "(tournament (id " + std::to_string(i) + ") (name \"Cup " + std::to_string(i) + "\") (rule " +
             std::to_string(i % 28) + ") (night " + std::to_string(i % 2) + ") (fixed_opponent 3))\n";
    files.push_back({"tournaments.sexp", t});
    t.clear();
    for (int i = 0; i < 28; ++i)
        t += "(rule (id " + std::to_string(i) +
             ") (name \"Rule\") (entry_fee 1000) (weight_min 0) (weight_max 99) "
             "(body_class 7) (leg_classes 8 8 8 8) (extra 0))\n";
    files.push_back({"tournament_rules.sexp", t});
    t.clear();
    for (int i = 0; i < 60; ++i)
        t += "(day (id " + std::to_string(i) +
             ") (tournaments 1 2 3 4) (dealer 0 1 2) (stock 0 0 0 0 0 0 0 0))\n";
    files.push_back({"day_schedule.sexp", t});
    t.clear();
    for (int i = 0; i < 272; ++i)
        t += "(pool (id " + std::to_string(i) + ") (opponents 1 2 3 4 5 6 7 8 9))\n";
    files.push_back({"opponent_pools.sexp", t});
    files.push_back({"tournament_groups.sexp", "(first_ranker_tournaments 14 31 48)\n"});
    t.clear();
    // Pilots wrap at 100 and loadouts at 88, the row counts of the pilot and gantrek files below.
    // Opponent 150 gets pilot 50 and loadout 62.
    for (int i = 0; i < 400; ++i)
        t += "(opponent (id " + std::to_string(i) + ") (pilot " + std::to_string(i % 100) + ") (loadout " +
             std::to_string(i % 88) + ") (ai_profile 2) (level 3))\n";
    files.push_back({"opponents.sexp", t});
    t.clear();
    for (int i = 0; i < 100; ++i)
        t += "(pilot (id " + std::to_string(i) +
             ") (identity 3) (gantrek_identity 4) (team 5) (reaction 2))\n";
    files.push_back({"pilots.sexp", t});
    t.clear();
    for (int i = 0; i < 88; ++i)
        t += "(gantrek (id " + std::to_string(i) +
             ") (name \"Machine\") (body 0 0) (leg 0 0) "
             "(weapon (arm_a 0 0) (arm_b 0 0)) (chip 0 0))\n";
    files.push_back({"gantreks.sexp", t});
    // These two hold only a comment, so they can be opened and parsed but yield no rows.
    for (const char* name : {"identities.sexp", "teams.sexp"})
        files.push_back({name, ";; empty\n"});
    // File name and the word that opens its rows. The two weapon files share one word, so it
    // cannot be derived from the name.
    const std::pair<const char*, const char*> parts[] = {
        {"bodies.sexp", "body"},         {"legs.sexp", "leg"},   {"arm_weapons.sexp", "weapon"},
        {"back_weapons.sexp", "weapon"}, {"chips.sexp", "chip"}, {"options.sexp", "option"}};
    for (const auto& [file, word] : parts) {
        t.clear();
        for (int i = 0; i < 60; ++i)
            t += std::string("(") + word + " (id " + std::to_string(i) +
                 ") (weight (curve 10 20 30 50 -1)) (price (curve 1000 2000 3000 50 -1)))\n";
        files.push_back({file, t});
    }
    return files;
}

// Owns the files on disk for one benchmark run: the constructor writes them and the destructor
// removes the whole folder. The members are filled in before the constructor's body runs, so the
// texts are ready when it writes them.
struct StartTables {
    fs::path folder = fs::temp_directory_path() / "quarrytide_front_end_bench";
    std::vector<std::pair<std::string, std::string>> files = table_files();
    std::string states = states_text();
    std::string songs = songs_text();

    StartTables()
    {
        fs::create_directories(folder / "tables");
        // The stream is a temporary, closed at the end of the statement, so each file is flushed
        // before a reader opens it.
        for (const auto& [name, text] : files)
            std::ofstream(folder / "tables" / name) << text;
    }
    ~StartTables()
    {
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the program.
        fs::remove_all(folder, ignored);
    }
};

void BM_FrontEndStartTables(benchmark::State& state)
{
    // Built before the loop, so making the texts and writing the files stays out of the time.
    StartTables tables;
    for (auto _ : state) {
        // The targets are made anew in each iteration, so no load finds rows left by the one
        // before. Making and destroying them is part of the measured time.
        std::array<StateInfo, kFrontEndStateCount> states{};
        states_table_apply(bsexp::sexp_parse(tables.states), states);
        Jukebox jukebox;
        std::string error;
        read_songs_document(jukebox, bsexp::sexp_parse(tables.songs), error);
        ScheduleTables schedule;
        RosterTables roster;
        // The loaders get the folder itself, while the files lie in its tables subfolder.
        load_schedule_tables(schedule, tables.folder.string(), error);
        load_roster_tables(roster, tables.folder.string(), error);
        benchmark::DoNotOptimize(states);
        benchmark::DoNotOptimize(roster);
    }
}
BENCHMARK(BM_FrontEndStartTables)->Apply(qt_bench::repeated);

// The peer: reading the same files and parsing their texts, nothing more.
void BM_FrontEndStartTablesParsePeer(benchmark::State& state)
{
    StartTables tables;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bsexp::sexp_parse(tables.states));
        benchmark::DoNotOptimize(bsexp::sexp_parse(tables.songs));
        // Each file is opened and read again in every iteration, because the loaders' time
        // includes their file reads too.
        for (const auto& file : tables.files) {
            std::ifstream in(tables.folder / "tables" / file.first, std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            benchmark::DoNotOptimize(bsexp::sexp_parse(text));
        }
    }
}
BENCHMARK(BM_FrontEndStartTablesParsePeer)->Apply(qt_bench::repeated);

// Does nothing, so the time that remains is that of beginning the frame and of the tick itself.
void bench_stub_screen(FrontEnd&, Ui&)
{
}

ScreenRecord bench_stub_record()
{
    return FallbackScreen{};
}

void BM_FrontEndTickStubScreen(benchmark::State& state)
{
    // A copy of the real table, so the stubs replace its screens here only. It is static and
    // filled once; later repetitions write the same stubs over it again.
    static std::array<ScreenRow, kStateIdCount> rows = screen_table();
    for (ScreenRow& row : rows) {
        row.enter = row.update = row.leave = bench_stub_screen;
        row.fresh_record = bench_stub_record;
    }
    Ui ui;
    FrontEnd front_end;
    // Only a pointer is kept, so the rows must outlive the front end.
    front_end.screens = &rows;
    front_end.slot_loaded = true;
    // Set before the warm-up ticks, so that entering the state is neither timed nor counted.
    front_end.pending_state = 21;
    for (int i = 0; i < 4; ++i) {
        ui_begin_frame(ui);
        front_end_tick(front_end, ui); // entered, and the draw list grown once
    }
    // Read after the warm-up, since one-time growth would otherwise show up as allocations of the
    // steady tick.
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        // Beginning the frame is inside the timed loop, so the goal covers it together with the
        // tick.
        ui_begin_frame(ui);
        front_end_tick(front_end, ui);
    }
    // The counter is divided by the iterations: one allocation in each tick reads 1, and a single
    // one in 1,000 ticks reads 0.001, so only an exact 0 means none.
    state.counters["allocations"] =
        benchmark::Counter(double(qt_bench::allocation_count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrontEndTickStubScreen)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();

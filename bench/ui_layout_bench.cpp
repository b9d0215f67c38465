// First reads of 50 layout files of about 40 KB each from a pack (parse and table build)
// beside sexp_parse of the same texts, the floor of a read; and ui_find_table by name and
// by address in a 200-table file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "packs/cook_plan_entry.h"
#include "packs/pack_file_path.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "sexp/sexp.h"
#include "ui/layouts/ui_layout.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLayoutFiles = 50;
constexpr int kTablesPerFile = 200;

// The addresses lie 0x100 apart, so no two tables share one: table 5 is at 0x00190500 and the
// last, 199, at 0x0019C700. The layout text and the lookups by address both take them from here
// and so agree.
std::uint32_t table_address(int table)
{
    return 0x00190000u + std::uint32_t(table) * 0x100u;
}

std::string table_name(int table)
{
    return "table_" + std::to_string(table);
}

// About 40 KB: sprite tables, int tables, message boxes and Words_ rows in turn.
std::string layout_text(int file)
{
    std::string text = ";; positions are 640x480 pixels, colours are ARGB words\n";
    // Only the short pieces pass through this buffer, and snprintf would cut a longer one off
    // without overrunning it; the long literals are appended straight to the text.
    char line[256];
    for (int t = 0; t < kTablesPerFile; ++t) {
        std::snprintf(line, sizeof line, "(table %s (va 0x%08x)", table_name(t).c_str(), table_address(t));
        text += line;
        // Each case leaves the table's own parenthesis open for the shared line after the switch
        // to close. With 200 tables each of the four shapes comes up 50 times.
        switch (t % 4) {
        case 0:
            text += " (layout SpriteSlot) (count 2)";
            for (int r = 0; r < 2; ++r) {
                // The sprite number is the only thing that sets one file's text apart from
                // another's: file 3 has sprites 30 and 31 in each of its sprite tables.
                std::snprintf(
                    line, sizeof line,
                    "\n  (row (sprite %d) (x %d.5) (y %d) (blend 257) (color 0xff808080) (z 1) (flags 0x8))",
                    file * 10 + r, t, r * 20);
                text += line;
            }
            break;
        case 1:
            text += " (layout int) (count 8) (values";
            // Table 5 gets 0 5 10 and so on up to 35, so the numbers grow longer towards the end
            // of the file.
            for (int v = 0; v < 8; ++v) {
                text += " " + std::to_string(v * t);
            }
            text += ")";
            break;
        case 2:
            // One row with six strings, of which only the first has text.
            text += " (layout MsgBox) (count 1)\n  (row (lines \"Hello {c:ff808080}there\" \"\" \"\" \"\" "
                    "\"\" \"\")"
                    " (x 40) (y 300) (text_layer 2) (size 18) (step 18) (color 0xffffffff) (cx 320) (cy 240)"
                    " (sx 0.1) (sy 0.1) (done 0))";
            break;
        default:
            text += " (layout Words_pi) (count 2)\n  (row (f_00 D_0019AC18) (f_04 7))\n  (row (f_00 "
                    "D_0019AC20) (f_04 8))";
            break;
        }
        text += ")\n";
    }
    return text;
}

struct LayoutPack {
    fs::path root = fs::temp_directory_path() / ("quarrytide-bench-ui-" + std::to_string(::getpid()));
    std::vector<std::string> texts;
    PackLibrary library;

    LayoutPack()
    {
        // Clears what an earlier process with the same id may have left, so the pack is built in
        // an empty folder.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "packs");
        CookPlan plan;
        plan.packs.push_back(PackPlan{"core", {}});
        PackBuilder builder;
        for (int f = 0; f < kLayoutFiles; ++f) {
            texts.push_back(layout_text(f));
            // The entry gets its own copy of the bytes, while the string stays in texts for the
            // bare parse. The path has to match the one index() builds.
            builder.add_entry(pack_kind_sexp, kPackNoId, "ui/layouts/l" + std::to_string(f) + ".sexp",
                              std::vector<std::uint8_t>(texts.back().begin(), texts.back().end()));
        }
        // The plan goes into the pack as an entry, and the hash of the same plan is handed to the
        // writer below, so the plan must be finished before either.
        builder.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        std::uint64_t size = 0;
        std::string error;
        // The library is opened only if the write succeeded, as || stops at the first failure;
        // either way error holds the text to print.
        if (!write_pack_file(builder, pack_file_path((root / "packs").string(), "core"),
                             (root / "data").string(), pack_plan_hash(plan, plan.packs[0]), size, error) ||
            !library.open((root / "data").string(), (root / "packs").string(), error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            // Without a pack there is nothing to time. abort skips the destructors, so the
            // temporary folder stays behind.
            std::abort();
        }
    }
    ~LayoutPack() { fs::remove_all(root); }

    // Points the Ui at this pack's library without giving it ownership, so the pack must outlive
    // each Ui; the static in layout_pack() sees to that. No layout is read here, only where to
    // find it.
    void index(Ui& ui)
    {
        ui.packs = &library;
        for (int f = 0; f < kLayoutFiles; ++f) {
            ui.file_packs["ui/layouts/l" + std::to_string(f) + ".sexp"] = "core";
        }
    }
};

LayoutPack& layout_pack()
{
    static LayoutPack pack;
    return pack;
}

void BM_UiLayoutFirstReads(benchmark::State& state)
{
    LayoutPack& pack = layout_pack();
    std::size_t bytes = 0;
    for (const std::string& text : pack.texts) {
        bytes += text.size();
    }
    // Names are made ahead of the loop, so building strings isn't timed with the reads.
    std::vector<std::string> names;
    for (int f = 0; f < kLayoutFiles; ++f) {
        names.push_back("l" + std::to_string(f));
    }
    for (auto _ : state) {
        // A new Ui for each iteration has no layouts yet, which makes all 50 reads first reads.
        // Filling its index is timed too, but is small beside the parsing.
        auto ui = std::make_unique<Ui>();
        pack.index(*ui);
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(ui_layout(*ui, name).size());
        }
        // The parsed documents are dropped inside the reads; the tables' freeing is not a read.
        state.PauseTiming();
        // Freed by hand while the clock stands still; left to the end of the scope, it would run
        // after ResumeTiming and be counted.
        ui.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_UiLayoutFirstReads)->Unit(benchmark::kMillisecond);

void BM_SexpParseOfTheSameTexts(benchmark::State& state)
{
    LayoutPack& pack = layout_pack();
    std::size_t bytes = 0;
    for (const std::string& text : pack.texts) {
        bytes += text.size();
    }
    for (auto _ : state) {
        for (const std::string& text : pack.texts) {
            // The parse result is a temporary, so freeing it is part of this time, just as the
            // reads above include dropping their documents.
            benchmark::DoNotOptimize(bsexp::sexp_parse_text(text).ok);
        }
    }
    // The same byte total as in the first reads, so the two rates compare directly.
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_SexpParseOfTheSameTexts)->Unit(benchmark::kMillisecond);

void find_tables(benchmark::State& state, bool by_address)
{
    LayoutPack& pack = layout_pack();
    Ui ui;
    pack.index(ui);
    std::vector<std::string> names;
    for (int t = 0; t < kTablesPerFile; ++t) {
        char address[16];
        // Eight upper-case hex digits: table 5 becomes D_00190500, eleven bytes with the ending
        // zero.
        std::snprintf(address, sizeof address, "D_%08X", table_address(t));
        names.push_back(by_address ? address : table_name(t));
    }
    // Reads the file ahead of the loop, so that the lookups alone are timed and not the parse.
    ui_layout(ui, "l0");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui_find_table(ui, "l0", names[i]));
        // Walks through all 200 tables and starts over, so the result is a mean over places in the
        // file and not the cost of one lucky entry.
        i = (i + 1) % names.size();
    }
}

void BM_UiFindTableByName(benchmark::State& state)
{
    find_tables(state, false);
}
BENCHMARK(BM_UiFindTableByName);

void BM_UiFindTableByAddress(benchmark::State& state)
{
    find_tables(state, true);
}
BENCHMARK(BM_UiFindTableByAddress);

} // namespace

BENCHMARK_MAIN();

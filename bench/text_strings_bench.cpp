// The message table: the first lookup, which reads and builds the whole table from a
// 20,000-record strings file, beside the landed s-expression parse of the same text (its
// peer: goal within 1.5x); then a lookup in the built table (goal under 1 us).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_repeat.h"
#include "frontend/message_texts.h"
#include "sexp/sexp_parser.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 20000;

std::string strings_text()
{
    std::string text = "(text-strings (file \"text/strings.sexp\") (strings 20000))\n";
    char line[160];
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(line, sizeof line,
                      "(string str.%06x \"Message number %d, a line of text\" (used-by (data 0x%06x) (code "
                      "0x%06x)))\n",
                      0x200000 + i * 48, i, 0x300000 + i * 4, 0x100000 + i * 8);
        text += line;
    }
    return text;
}

// A data folder holding the strings file, for as long as the program runs.
const fs::path& strings_folder()
{
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / "quarrytide_bench_text_strings";
        fs::create_directories(dir / "text");
        std::ofstream(dir / "text/strings.sexp") << strings_text();
        return dir;
    }();
    return folder;
}

void BM_TextStringsFirstLookup(benchmark::State& state)
{
    const std::string folder = strings_folder().string();
    for (auto _ : state) {
        Ui ui;
        ui.data_folder = folder;
        benchmark::DoNotOptimize(read_text_strings(ui, 0x300000u + 4u * 777u));
    }
}
BENCHMARK(BM_TextStringsFirstLookup)->Apply(qt_bench::repeated);

void BM_TextStringsParsePeer(benchmark::State& state)
{
    const std::string text = strings_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(bsexp::sexp_parse_text(text));
}
BENCHMARK(BM_TextStringsParsePeer)->Apply(qt_bench::repeated);

void BM_TextStringsLaterLookup(benchmark::State& state)
{
    Ui ui;
    ui.data_folder = strings_folder().string();
    read_text_strings(ui, 0);
    std::uint32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_text_strings(ui, 0x200000u + 48u * (i % kRecords)));
        ++i;
    }
}
BENCHMARK(BM_TextStringsLaterLookup)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();

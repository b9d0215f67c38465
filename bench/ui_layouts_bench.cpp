// The UI layouts file of 100 layouts of 80 objects (about 1 MiB): its load beside the
// bare parse of the same bytes (goal: within 2x), and its writer beside a bare loop
// of the float texts and label copies that it is made of (goal: within 1.5x).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_repeat.h"
#include "brindle/layouts/ui_layouts_file.h"
#include "brindle/settings/float_text.h"
#include "sexp/sexp_parser.h"

namespace {

std::vector<UiLayout> bench_layouts()
{
    std::vector<UiLayout> layouts;
    for (int i = 0; i < 100; ++i) {
        UiLayout layout;
        // Ids count up from 10000000, so no two layouts share one.
        layout.id = 10000000 + i;
        layout.label = "layout number " + std::to_string(i);
        layout.width = 1920;
        layout.height = 1080;
        // The factors have six significant digits and the products more, so the float writer has
        // real rounding to do: object 79 has x near 0.97531 and y near 0.780247. Each layout gets
        // the same 80 objects, 8000 in the file.
        for (int k = 0; k < 80; ++k)
            layout.objects.push_back(UiLayoutObject{k + 1, "object label " + std::to_string(k),
                                                    k * 0.0123457f, k * 0.00987654f, 0.123457f + k * 1e-4f,
                                                    0.0456789f});
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

struct BenchFile {
    // Members are set in the order they are declared: the text is written from the layouts and the
    // constructor then saves it to the path, so this order must stay.
    std::vector<UiLayout> layouts = bench_layouts();
    std::string text = write_ui_layouts(layouts);
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("quarrytide-layouts-bench-" + std::to_string(::getpid()) + ".lisp");

    // Binary mode keeps the file byte for byte equal to text, which the bare parse reads and both
    // rates are counted from. The unnamed stream closes here, so the file is complete before the
    // first load.
    BenchFile() { std::ofstream(path, std::ios::binary) << text; }
    ~BenchFile()
    {
        // With an error code, remove reports a failure without throwing, which a destructor must
        // not do.
        std::error_code error;
        std::filesystem::remove(path, error);
    }
};

BenchFile& bench_file()
{
    static BenchFile file;
    return file;
}

void BM_LoadUiLayoutsFile(benchmark::State& state)
{
    BenchFile& file = bench_file();
    for (auto _ : state)
        benchmark::DoNotOptimize(load_ui_layouts_file(file.path.string()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.text.size()));
}

void BM_SexpParseSameBytes(benchmark::State& state)
{
    BenchFile& file = bench_file();
    for (auto _ : state)
        benchmark::DoNotOptimize(bsexp::sexp_parse(file.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.text.size()));
}

void BM_WriteUiLayouts(benchmark::State& state)
{
    BenchFile& file = bench_file();
    for (auto _ : state)
        benchmark::DoNotOptimize(write_ui_layouts(file.layouts));
}

void BM_FloatTextsAndLabels(benchmark::State& state)
{
    BenchFile& file = bench_file();
    for (auto _ : state) {
        // Adding up the lengths gives each text and copy a use, so the compiler can't drop the
        // work as dead. One iteration makes 8100 label copies and 32000 float texts.
        std::size_t bytes = 0;
        for (const UiLayout& layout : file.layouts) {
            std::string label = layout.label;
            bytes += label.size();
            for (const UiLayoutObject& object : layout.objects) {
                std::string copy = object.label;
                bytes += copy.size() + float_text_g6(object.x).size() + float_text_g6(object.y).size() +
                         float_text_g6(object.w).size() + float_text_g6(object.h).size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(BM_LoadUiLayoutsFile)->Apply(qt_bench::repeated);
BENCHMARK(BM_SexpParseSameBytes)->Apply(qt_bench::repeated);
BENCHMARK(BM_WriteUiLayouts)->Apply(qt_bench::repeated);
BENCHMARK(BM_FloatTextsAndLabels)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();

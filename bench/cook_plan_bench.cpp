// build_cook_plan over a made-up data folder at the game's scale (1,500 texture sets of
// three pictures, 300 model sets, 200 motion sets, 160 route graphs, 600 UI images, the
// stage and fighter tables naming them) beside read_sexp_file of the same five files
// alone, in milliseconds. The goal: the plan takes at most twice the parse. The plan's
// four readers alone are timed too, to tell their share from the placing's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_repeat.h"
#include "cook/driver/build_cook_plan.h"
#include "cook/readers/cook_manifest_reader.h"
#include "cook/readers/fighter_assets_reader.h"
#include "cook/readers/stage_table_reader.h"
#include "cook/readers/ui_image_list.h"
#include "sexp/sexp_file.h"

namespace {

// The ids of each kind run without gaps: texture sets 2000 to 3499, model sets 100 to 399, motion
// sets 1000 to 1199. The stage and fighter tables below pick their ids from these ranges by fixed
// offsets, so lowering a count or moving a start can leave a table naming a set the manifest no
// longer has.
constexpr int kTextureSets = 1500;
constexpr int kModelSets = 300;
constexpr int kMotionSets = 200;
constexpr int kRouteGraphs = 160;
constexpr int kUiImages = 600;
constexpr int kFirstTextureSet = 2000;
constexpr int kFirstModelSet = 100;
constexpr int kFirstMotionSet = 1000;

std::string manifest_text()
{
    std::string out = ";; manifest (bench)\n";
    char line[512];
    for (int i = 0; i < 40; ++i) {
        std::snprintf(line, sizeof line,
                      "(table (file \"tables/t%02d.sexp\") (decomp \"x\") (xbe 0x%x) (rows 9))\n", i,
                      0x1000 + i);
        out += line;
    }
    for (int i = 0; i < 60; ++i) {
        std::snprintf(line, sizeof line, "(ui-layouts (file \"ui/layouts/screen%02d.sexp\"))\n", i);
        out += line;
        std::snprintf(line, sizeof line, "(ui-timeline (file \"ui/timelines/t%02d.sexp\"))\n", i);
        out += line;
        std::snprintf(line, sizeof line, "(text-lines (file \"text/lines%02d.sexp\"))\n", i);
        out += line;
    }
    out += "(font (file \"font/font.png\") (map \"font/map.sexp\"))\n";
    for (int i = 0; i < kTextureSets; ++i) {
        const int id = kFirstTextureSet + i;
        // The form is left open here. The three pictures go inside it and the lone ")" after the
        // inner loop closes it, so the brackets balance only over the whole pass.
        std::snprintf(
            line, sizeof line,
            "(texture-set (asset %d) (dir \"textures/%04d_tex\") (source \"Media/binlink/tex%d.bin+0x%x\")\n",
            id, id, i % 40, i * 4096);
        out += line;
        for (int t = 0; t < 3; ++t) {
            // The width follows the picture and the height also turns with the set, so shapes
            // differ between sets: set i = 1 gets 64x128, 128x256 and 256x64.
            std::snprintf(
                line, sizeof line,
                "  (texture (index %d) (file \"%02d.png\") (format %s) (size %d %d) (disc-levels 7))\n", t, t,
                t == 0 ? "DXT1" : "DXT5", 64 << (t % 3), 64 << ((t + i) % 3));
            out += line;
        }
        out += ")\n";
    }
    for (int i = 0; i < kModelSets; ++i) {
        const int id = kFirstModelSet + i;
        // Model sets name every third texture set, 2000 up to 2000 + 299 * 3 = 2897. That stays
        // inside the manifest's range and just below 2900, where the fighters' paints begin.
        std::snprintf(
            line, sizeof line,
            "(model-set (asset %d) (file \"models/%04d_model/model.gltf\") (source \"Media/model%d.bin\") "
            "(slots %d 4) (texture-set %d))\n",
            id, id, i, i * 4, kFirstTextureSet + i * 3);
        out += line;
    }
    for (int i = 0; i < kMotionSets; ++i) {
        const int id = kFirstMotionSet + i;
        std::snprintf(line, sizeof line,
                      "(motion-set (asset %d) (file \"motions/%04d.sexp\") (source \"Media/motion%d.bin\") "
                      "(slots %d 2))\n",
                      id, id, i, i * 2);
        out += line;
    }
    // These eight ids, 1300 to 1307, are the ones stages_text gives its stages as collision.
    for (int i = 0; i < 8; ++i) {
        std::snprintf(line, sizeof line, "(collision-grid (asset %d) (file \"collision/%d.sexp\"))\n",
                      1300 + i, i);
        out += line;
    }
    for (int i = 0; i < kRouteGraphs; ++i) {
        // The first selector stays within the eight stages of stages_text, while the second also
        // reaches 8 and 9, which have no stage row there: graph i = 5 gets selectors 5 and 8.
        std::snprintf(line, sizeof line, "(nav-graph (file \"nav/%04d_route.sexp\") (selectors %d %d))\n",
                      1600 + i, i % 8, (i + 3) % 10);
        out += line;
    }
    return out;
}

std::string images_text()
{
    std::string out;
    char line[256];
    for (int i = 0; i < kUiImages; ++i) {
        const char* head = i % 10 == 0 ? "standard-image" : "image";
        // Every third image names no screens, independently of the choice of head. Image 30 is a
        // standard-image without screens, image 10 a standard-image with s10 and s17, and image 35
        // a plain image with s35 and s2, as (35 + 7) % 40 wraps.
        if (i % 3 == 0) {
            std::snprintf(line, sizeof line, "(%s (id %d) (file \"group%d/img%03d.png\"))\n", head, i, i % 12,
                          i);
        } else {
            std::snprintf(line, sizeof line,
                          "(%s (id %d) (file \"group%d/img%03d.png\") (screens s%d s%d))\n", head, i, i % 12,
                          i, i % 40, (i + 7) % 40);
        }
        out += line;
    }
    return out;
}

std::string stages_text()
{
    std::string out;
    char line[128];
    for (int s = 0; s < 8; ++s) {
        // The stages take model sets 390 to 397, the ones right after the last fighter model in
        // fighters_text.
        std::snprintf(line, sizeof line,
                      "(stage (selector %d) (name \"s%d\") (model-set %d) (collision %d))\n", s, s,
                      kFirstModelSet + 290 + s, 1300 + s);
        out += line;
    }
    return out;
}

// One form with consecutive ids: head "x", first 5 and count 3 give "(x 5 6 7)" and a line end.
std::string id_list(const char* head, int first, int count)
{
    std::string out = std::string("(") + head;
    for (int i = 0; i < count; ++i) {
        out += " " + std::to_string(first + i);
    }
    return out + ")\n";
}

std::string fighters_text()
{
    // The lists lie end to end without sharing an id. Models cover 100 to 389, from the bodies up
    // to back-b at 365 to 389, and motions cover all of 1000 to 1199. When one count changes, the
    // offsets after it must move too, or lists overlap or leave a hole.
    std::string out =
        id_list("body-models", kFirstModelSet, 40) + id_list("body-sticker-models", kFirstModelSet + 40, 40) +
        id_list("body-motions", kFirstMotionSet, 40) + id_list("leg-models", kFirstModelSet + 80, 40) +
        id_list("leg-motions", kFirstMotionSet + 40, 40) + id_list("arm-a-models", kFirstModelSet + 120, 60) +
        id_list("arm-b-models", kFirstModelSet + 180, 60) +
        id_list("arm-a-motions", kFirstMotionSet + 80, 60) +
        id_list("arm-b-motions", kFirstMotionSet + 140, 60) +
        id_list("back-a-models", kFirstModelSet + 240, 25) +
        id_list("back-b-models", kFirstModelSet + 265, 25);
    out += "(part-paints";
    for (int p = 0; p < 100; ++p) {
        out += " (leg " + std::to_string(p);
        for (int k = 0; k < 4; ++k) {
            // Four texture sets per leg, none used twice: leg 0 gets 2900 to 2903 and leg 99 gets
            // 3296 to 3299. The remainder by 600 starts to repeat ids only from 150 legs on.
            out += " " + std::to_string(kFirstTextureSet + 900 + (p * 4 + k) % 600);
        }
        out += ")";
    }
    return out + ")\n";
}

// Paired by position with the texts in plan_dir, whose loop counts by this array: a path added
// here needs its text at the same place there.
const char* const kPlanFiles[] = {"manifest.sexp", "ui/images.sexp", "tables/stage_scene.sexp",
                                  "tables/fighter_assets.sexp", "tables/sv_graphs.sexp"};

// The folder is written on the first call and only looked up afterwards. The benchmarks call this
// before their timed loops, so making the data is never part of a result.
const std::filesystem::path& plan_dir()
{
    static const std::filesystem::path dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "qt_cook_plan_bench";
        // An ofstream does not create folders, so both subfolders must exist before the files are
        // written.
        std::filesystem::create_directories(d / "ui");
        std::filesystem::create_directories(d / "tables");
        const std::string texts[] = {manifest_text(), images_text(), stages_text(), fighters_text(), ""};
        for (std::size_t i = 0; i < std::size(kPlanFiles); ++i) {
            // The stream is a temporary that closes at the end of the statement, so each file is
            // complete before a reader opens it. Opening truncates, so a file left by an earlier
            // run is replaced.
            std::ofstream(d / kPlanFiles[i], std::ios::binary) << texts[i];
        }
        return d;
    }();
    return dir;
}

void bm_read_plan_files(benchmark::State& state)
{
    const std::string dir = plan_dir().string();
    for (auto _ : state) {
        for (const char* name : kPlanFiles) {
            // A new document per file keeps the cost of building and freeing the tree in the time,
            // as the plan pays it too.
            bsexp::SexpDocument doc;
            std::string error;
            if (!bsexp::read_sexp_file(dir + "/" + name, doc, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            benchmark::DoNotOptimize(doc);
        }
    }
}

void bm_build_cook_plan(benchmark::State& state)
{
    CookOptions options;
    options.data_folder = plan_dir().string();
    // The tables die with each pass, so the count is carried out of the loop for the counter.
    std::size_t packs = 0;
    for (auto _ : state) {
        // Fresh tables on each pass, so no plan is built on top of the one before.
        CoreTables tables;
        std::string error;
        if (!build_cook_plan(options, tables, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        packs = tables.packs.size();
        benchmark::DoNotOptimize(tables);
    }
    state.counters["packs"] = static_cast<double>(packs);
}

void bm_plan_readers(benchmark::State& state)
{
    CookOptions options;
    options.data_folder = plan_dir().string();
    for (auto _ : state) {
        CookManifest manifest;
        std::vector<UiImageEntry> images;
        CoreTables tables;
        std::string error;
        // The same folder as the full plan, but the results stay apart in locals and nothing
        // places them into packs. Subtracting this row from bm_build_cook_plan's gives roughly the
        // share of the placing.
        read_cook_manifest(options, manifest, error);
        read_stage_table(tables.stages, options.data_folder, error);
        read_fighter_assets(options.data_folder, tables.fighters, error);
        read_ui_image_list(options, images, error);
        benchmark::DoNotOptimize(manifest);
    }
}

} // namespace

BENCHMARK(bm_plan_readers)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(bm_read_plan_files)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK(bm_build_cook_plan)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();

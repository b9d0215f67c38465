// The talk's hot paths: skipping a talk state (talk_skip_count) beside the floor of a run
// that draws one record, laying a page out beside appending its records, and the
// conversation tool's CPU canvas beside the numpy model of its blend.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "story/draw_talk_text.h"
#include "story/font_atlas.h"
#include "story/talk_canvas.h"
#include "story/talk_context.h"
#include "story/talk_player.h"
#include "story/talk_run.h"
#include "story/talk_script.h"

namespace {

// Sets the type and the argument only; the other fields keep TalkOp's defaults until the caller
// fills them.
TalkOp bench_op(std::uint8_t type, std::int32_t arg = 0)
{
    TalkOp op;
    op.type = type;
    op.arg = arg;
    return op;
}

// The wait of -1 keeps the end op from being reached, so a skip goes on up to kTalkRunLimit, the
// count that the floor benchmark below loops over.
TalkScript endless_talk()
{
    TalkScript script;
    script.ops = {bench_op(kTalkOpWait, -1), bench_op(kTalkOpEnd)};
    return script;
}

// 40 pages of a 60-character text at speed 3, each ended by a wait of 120 updates.
TalkScript forty_pages()
{
    TalkScript script;
    for (int page = 0; page < 40; ++page) {
        TalkOp text = bench_op(kTalkOpText);
        text.speed = 3;
        text.colour = 0xffffffffu;
        // Read before the push_back below, so it is the index the new text is about to get: 0 for
        // the first page, 39 for the last.
        text.text_index = static_cast<std::int32_t>(script.texts.size());
        // Round brackets make 60 copies of the value 200; braces could be read as a list of two
        // values.
        GameText t(60, 200);
        t.push_back(kGameTextEnd);
        script.texts.push_back(t);
        script.ops.push_back(text);
        script.ops.push_back(bench_op(kTalkOpWait, 120));
    }
    // The script comes to 81 ops: a text and a wait for each of the 40 pages, then this end.
    script.ops.push_back(bench_op(kTalkOpEnd));
    return script;
}

// A font of widths without a picture. Its tables have 388 entries, more than the value 200 that
// the texts here repeat, and every advance is 16.
FontAtlas bench_font()
{
    FontAtlas font;
    font.left.assign(388, 1);
    font.advance.assign(388, 16);
    return font;
}

void BM_SkipEndlessTalk(benchmark::State& state)
{
    const TalkScript script = endless_talk();
    const FontAtlas font = bench_font();
    TalkContext context;
    // The context keeps a pointer, so the font has to outlive it; the same holds wherever a
    // context is set up here.
    context.atlas = &font;
    for (auto _ : state)
        benchmark::DoNotOptimize(talk_skip_count(script, context, 0));
}
BENCHMARK(BM_SkipEndlessTalk)->Unit(benchmark::kMillisecond);

void BM_SkipFortyPages(benchmark::State& state)
{
    const TalkScript script = forty_pages();
    const FontAtlas font = bench_font();
    TalkContext context;
    context.atlas = &font;
    for (auto _ : state)
        benchmark::DoNotOptimize(talk_skip_count(script, context, 0));
}
BENCHMARK(BM_SkipFortyPages)->Unit(benchmark::kMicrosecond);

// The floor: as many runs as the endless talk makes, each clearing a list and adding one record.
void BM_ClearAndPushFloor(benchmark::State& state)
{
    std::vector<SpriteQuad> draws;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kTalkRunLimit; ++i) {
            // clear keeps the capacity, so only the first push allocates and the rest of the loop
            // is the bare cost of a clear and a push.
            draws.clear();
            draws.push_back(SpriteQuad{});
            benchmark::DoNotOptimize(draws.data());
        }
    }
}
BENCHMARK(BM_ClearAndPushFloor)->Unit(benchmark::kMillisecond);

void BM_DrawTalkTextPage(benchmark::State& state)
{
    const FontAtlas font = bench_font();
    TalkContext context;
    context.atlas = &font;
    TalkPlayer player;
    GameText page(400, 200);
    page.push_back(kGameTextEnd);
    std::vector<SpriteQuad> draws;
    // Room for one record per character of the page, so that growing the list is not timed as part
    // of the layout.
    draws.reserve(400);
    std::vector<std::uint32_t> events;
    for (auto _ : state) {
        draws.clear();
        benchmark::DoNotOptimize(draw_talk_text(player, context, page, 0, 40, 300, 0, 0xffffffffu, 0x7fffffff,
                                                0, TalkInput{}, draws, events));
    }
}
BENCHMARK(BM_DrawTalkTextPage);

void BM_AppendPrebuiltPage(benchmark::State& state)
{
    // As many records as the page above has characters, so the gap between the two benchmarks is
    // the price of the layout itself.
    const std::vector<SpriteQuad> built(400);
    std::vector<SpriteQuad> draws;
    draws.reserve(400);
    for (auto _ : state) {
        draws.clear();
        draws.insert(draws.end(), built.begin(), built.end());
        benchmark::DoNotOptimize(draws.data());
    }
}
BENCHMARK(BM_AppendPrebuiltPage);

// 50 full-screen rectangles and 200 glyph-sized ones: the tool's frame without picture files.
std::vector<SpriteQuad> canvas_frame()
{
    std::vector<SpriteQuad> frame;
    for (int i = 0; i < 50; ++i) {
        SpriteQuad q;
        q.w = 640;
        q.h = 480;
        q.color = 0x20ffffffu;
        q.blend = 0x7fff;
        frame.push_back(q);
    }
    for (int i = 0; i < 200; ++i) {
        SpriteQuad q;
        // Rows of 30 with a step of 18 both ways: quad 31 is at x 58, y 318, and the last, 199, at
        // x 382, y 408. All of them lie inside 640 x 480, so none is clipped.
        q.x = static_cast<float>(40 + (i % 30) * 18);
        q.y = static_cast<float>(300 + (i / 30) * 18);
        q.w = 16;
        q.h = 18;
        q.color = 0xc0ffee66u;
        q.blend = 257;
        frame.push_back(q);
    }
    return frame;
}

void BM_CanvasBuild(benchmark::State& state)
{
    const std::vector<SpriteQuad> frame = canvas_frame();
    TalkCanvas canvas;
    const TexturesInUse in_use;
    for (auto _ : state) {
        // talk_canvas_build gets a list it may change, so each pass starts from a fresh copy of
        // the same frame. The copy is timed too, but 250 records are little beside 50 full screens
        // of pixels.
        std::vector<SpriteQuad> draws = frame;
        talk_canvas_build(canvas, in_use, draws, 0xff000000u);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_CanvasBuild)->Unit(benchmark::kMillisecond);

// The peer: the tests' numpy model of the same blend over the same frame, timed by itself
// from its quads in memory to its finished pixels.
void BM_CanvasNumpyModel(benchmark::State& state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qt_bench_canvas";
    std::filesystem::create_directories(dir);
    const std::filesystem::path quads = dir / "quads.txt";
    {
        std::ofstream out(quads);
        // Nine significant digits bring any float back exactly when it is read: 0.1f is written as
        // 0.100000001. With the stream's default of six the model could blend slightly different
        // quads.
        out.precision(9);
        for (const SpriteQuad& q : canvas_frame())
            out << q.key << ' ' << q.x << ' ' << q.y << ' ' << q.w << ' ' << q.h << ' ' << q.src_x0 << ' '
                << q.src_y0 << ' ' << q.src_x1 << ' ' << q.src_y1 << ' ' << q.sheet_w << ' ' << q.sheet_h
                << ' ' << q.color << ' ' << q.alpha << ' ' << q.blend << '\n';
    }
    // The two macros are joined to the quoted text at compile time, so the build has to define
    // both as string literals.
    const std::string command = "'" QT_SYSTEM_PYTHON3 "' '" QT_CANVAS_MODEL "' '" + quads.string() + "' - '" +
                                (dir / "pixels.bin").string() + "' --seconds";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        // The time is the number the model prints, not the life of the process, so the
        // interpreter's start and the reading of the quads stay out of it.
        const bool read = pipe != nullptr && std::fscanf(pipe, "%lf", &seconds) == 1;
        // pclose also waits for the child to end, so one pass cannot run into the next. It is
        // called even when no number could be read.
        if (pipe != nullptr)
            pclose(pipe);
        if (!read) {
            state.SkipWithError("the numpy model failed");
            // break rather than return, so the folder is removed after a failure as well.
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
}
// The fixed count keeps the library from choosing its own number of passes, each of which starts a
// Python process.
BENCHMARK(BM_CanvasNumpyModel)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

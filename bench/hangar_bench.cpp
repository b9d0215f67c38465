// The hangar's steady updates on the game thread while the menus' stand loads five machines
// in the background, beside the same updates once all five are loaded. After the entry and
// the fade-in the cursor walks the cards from garage 0 to 9 and back, one card each time
// the slide comes to rest, so the stand keeps showing new garages; every update is paced
// to 60 a second. The loading run lasts until the fifth machine is in; the loaded run
// replays exactly as many updates of the same walk on a new hangar over the filled stand.
// The argument is the objects (of 1500 vertices) in each machine's body and leg sets; the
// packs are real files, opened and checked as the game does, and the machines upload to a
// recording renderer.
// Counters: both runs' mean, median and longest update in ms, the ratios of the means
// (goal: within 1.5) and of the medians, the longest update while loading (goal: under
// 4 ms), and the updates timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/scene/stand_scene_draw_calls.h"
#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/hangar/hangar_screen.h"
#include "made_up_models.h"
#include "packs/asset_manifest.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_recorder.h"
#include "save/save_snapshot.h"
#include "story/sheet_image.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_table.h"
#include "ui/stand/model_stand_scene.h"
#include "ui/stand/model_stand_state.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHbMachines = 5;
constexpr int kHbFirstMachineGarage = 3; // garages 3..7; the cursor starts on 0 with none in sight
constexpr int kHbVertices = 1500;
constexpr int kHbPaintSize = 256;
constexpr std::uint16_t kHbRight = 0x08;
constexpr std::uint16_t kHbLeft = 0x04;
constexpr auto kHbFrame = std::chrono::microseconds(16667);
constexpr int kHbMaxUpdates = 6000; // 100 s: a load that never ends fails the run
constexpr int kHbStepFadeIn = 1;

// A made-up hangar layout: the help lines of every mode, the eight message boxes and the
// panel's sprite rows.
LayoutFile hb_hangar_layout()
{
    LayoutTable lines;
    lines.name = "hangar_list_lines";
    lines.layout = "string";
    lines.count = 26;
    for (int i = 0; i < lines.count; ++i)
        lines.strings.push_back("help line " + std::to_string(i));
    LayoutTable boxes;
    boxes.name = "hangar_boxes";
    boxes.count = 8;
    for (int i = 0; i < boxes.count; ++i) {
        TextLayer layer;
        layer.lines[0] = {1, 2, 3, 4, 5, 6, 7, 8};
        layer.lines[1] = {9, 10, 11, 12};
        boxes.text_layers.push_back(layer);
    }
    LayoutTable panel;
    panel.name = "hangar_garage_card_sprites";
    for (int i = 0; i < 15; ++i) {
        LayoutSprite row;
        row.sprite = 1533 + i;
        row.x = 280.0f;
        row.y = 170.0f + 21.0f * float(i % 5);
        panel.sprites.push_back(row);
    }
    LayoutTable keep = panel;
    keep.name = "hangar_garage_card_sprites_2";
    return {lines, boxes, panel, keep};
}

// Eight number fonts of 16 glyphs, each 12 wide.
LayoutFile hb_font_layout()
{
    LayoutTable fonts;
    fonts.name = "number_fonts";
    for (int i = 0; i < 8 * 16; ++i)
        fonts.font_rows.push_back(NumberFontEntry{2000 + i, 12});
    return {fonts};
}

// A core pack with the manifest and a fighter table of five bodies and legs (each class in
// a pack of its own, with its motions and paint) and one arm weapon.
struct HangarBenchPacks {
    fs::path root;
    std::string data;
    std::string packs;

    explicit HangarBenchPacks(int objects)
        : root(fs::temp_directory_path() /
               ("quarrytide-bench-hangar-" + std::to_string(::getpid()) + "-" + std::to_string(objects))),
          data((root / "data").string()), packs((root / "packs").string())
    {
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(packs);
        FighterTable table;
        AssetManifest manifest;
        std::vector<std::pair<std::string, PackBuilder>> parts;
        // Body class 2 would carry a back weapon: the bodies take classes 0, 1, 3, 4, 5.
        table.body_models.assign(kHbMachines + 1, -1);
        table.body_motions.assign(kHbMachines + 1, -1);
        table.body_sticker_models.assign(kHbMachines + 1, -1);
        for (std::int32_t c = 0; c < kHbMachines; ++c) {
            const std::int32_t base = 1000 + 100 * c;
            const std::int32_t body_class = c < 2 ? c : c + 1;
            table.body_classes.push_back(body_class);
            table.leg_classes.push_back(c);
            table.body_models[std::size_t(body_class)] = base;
            table.body_motions[std::size_t(body_class)] = base + 3;
            table.leg_models.push_back(base + 1);
            table.leg_motions.push_back(base + 2);
            table.leg_graphs.push_back(-1);
            table.part_paints.push_back({base + 4});
            manifest[base + 4] = {"texture-set", "paint" + std::to_string(c), "", -1, 1, -1};

            PackBuilder body;
            body.add_entry(
                pack_kind_model_set, base, "models/" + std::to_string(base),
                qt_bench::made_up_payload(encode_model_set_payload,
                                          qt_bench::made_up_model_set(base, objects, kHbVertices)));
            body.add_entry(
                pack_kind_motion_set, base + 3, "motions/" + std::to_string(base + 3),
                qt_bench::made_up_payload(encode_motion_set_payload, qt_bench::made_up_motion_set(base + 3)));
            parts.emplace_back("body_" + std::to_string(body_class), std::move(body));
            PackBuilder leg;
            leg.add_entry(
                pack_kind_model_set, base + 1, "models/" + std::to_string(base + 1),
                qt_bench::made_up_payload(encode_model_set_payload,
                                          qt_bench::made_up_model_set(base + 1, objects, kHbVertices)));
            leg.add_entry(
                pack_kind_motion_set, base + 2, "motions/" + std::to_string(base + 2),
                qt_bench::made_up_payload(encode_motion_set_payload, qt_bench::made_up_motion_set(base + 2)));
            parts.emplace_back("leg_" + std::to_string(c), std::move(leg));
            PackBuilder paint;
            PackBuilderEntry& picture = paint.add_entry(
                pack_kind_texture, kPackNoId, "paint" + std::to_string(c) + "/00.png",
                std::vector<std::uint8_t>(kHbPaintSize / 4 * kHbPaintSize / 4 * 8, std::uint8_t(0x50 + c)));
            picture.record.kind_words[0] = kPackTextureBc1;
            picture.record.kind_words[1] = kHbPaintSize;
            picture.record.kind_words[2] = kHbPaintSize;
            picture.record.kind_words[3] = 1;
            parts.emplace_back("paint_" + std::to_string(c), std::move(paint));
        }
        table.arm_classes = {0};
        table.arm_a_models = {900};
        table.arm_motion_class = {-1};
        table.arm_a_graphs = {-1};
        table.arm_b_graphs = {-1};
        PackBuilder arm;
        arm.add_entry(pack_kind_model_set, 900, "models/900",
                      qt_bench::made_up_payload(encode_model_set_payload,
                                                qt_bench::made_up_model_set(900, 4, kHbVertices)));
        parts.emplace_back("arm_a_0", std::move(arm));

        CookPlan plan;
        plan.packs.push_back(PackPlan{"core", {}});
        for (const auto& [name, pack] : parts)
            plan.packs.push_back(PackPlan{name, {}});
        PackBuilder core;
        core.add_entry(pack_kind_manifest, kPackNoId, "manifest",
                       qt_bench::made_up_payload(encode_manifest_payload, manifest));
        core.add_entry(pack_kind_fighter_table, kPackNoId, "fighters",
                       qt_bench::made_up_payload(encode_fighter_table_payload, table));
        core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        qt_bench::made_up_pack_write(core, plan, 0, packs, data);
        for (std::size_t k = 0; k < parts.size(); ++k)
            qt_bench::made_up_pack_write(parts[k].second, plan, k + 1, packs, data);
    }
    ~HangarBenchPacks() { fs::remove_all(root); }
    HangarBenchPacks(const HangarBenchPacks&) = delete;
    HangarBenchPacks& operator=(const HangarBenchPacks&) = delete;
};

TuneCurve hb_flat(double value)
{
    TuneCurve curve;
    curve.mode = 2;
    curve.base = value;
    return curve;
}

// Five complete machines, each of its own body and leg class, in garages 3..7; 0..2, 8
// and 9 open and empty.
void hb_garages(World& world, PartCatalogue& catalogue)
{
    catalogue.bodies.resize(kHbMachines);
    catalogue.legs.resize(kHbMachines);
    for (int c = 0; c < kHbMachines; ++c) {
        catalogue.bodies[std::size_t(c)].weight = hb_flat(10);
        catalogue.bodies[std::size_t(c)].body_class = c;
        catalogue.legs[std::size_t(c)].weight = hb_flat(5);
        catalogue.legs[std::size_t(c)].capacity = hb_flat(40);
    }
    catalogue.arm_weapons.resize(1);
    catalogue.arm_weapons[0].weight = hb_flat(5);
    catalogue.back_weapons.resize(1);
    catalogue.chips.resize(1);
    catalogue.options.resize(1);
    Garages& g = world.garages;
    g = save_default_garages();
    g.unlocked = 0x3ff;
    for (int c = 0; c < kHbMachines; ++c) {
        ResolvedBuild machine;
        machine.body = c;
        machine.leg = c;
        machine.chip = 0;
        machine.weapon_rows = {0, -1, -1, -1};
        machine.color = 0;
        machine.sticker = -1;
        const std::int32_t n = kHbFirstMachineGarage + c;
        garage_put_machine(g, machine, n);
        g.builds[std::size_t(n)].name = {std::int16_t(10 + c), -1, -1, -1, -1, -1, -1, -1, -1};
    }
    g.selected = kHbFirstMachineGarage;
}

struct HangarBenchRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
    RendererRecorder recorder;
    Renderer renderer;
    PackLibrary library;
    std::chrono::steady_clock::time_point next_frame;

    bool open(const HangarBenchPacks& packs, std::string& error)
    {
        if (!library.open(packs.data, packs.packs, error))
            return false;
        renderer.recorder = &recorder;
        ui.packs = &library;
        ui.renderer = &renderer;
        ui.cadence = 60;
        ui.layouts["model_viewer"] = qt_bench::made_up_viewer_layout();
        ui.layouts["hangar"] = hb_hangar_layout();
        ui.layouts["font"] = hb_font_layout();
        // Every interface image 16 x 16.
        SheetImage image;
        image.rect = {0.0f, 0.0f, 16.0f, 16.0f};
        ui.sheets.images.assign(4000, image);
        front_end.world = world.get();
        hb_garages(*world, *front_end.catalogue);
        model_stand_bind_scene(*front_end.stand, stand_scene_draw_calls());
        return true;
    }

    // One update at the frame's time with these pad presses; its length in ms.
    double step(std::uint16_t pressed)
    {
        std::this_thread::sleep_until(next_frame);
        next_frame = std::max(next_frame + kHbFrame, std::chrono::steady_clock::now());
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        const std::uint64_t start = perf_now_ns();
        hangar_screen_update(front_end, ui);
        const double ms = double(perf_now_ns() - start) * 1e-6;
        ui.pads[0] = SeatPad{};
        ++ui.tick;
        return ms;
    }

    // A new hangar screen through its entry and fade-in, from the garage menu.
    void enter()
    {
        front_end.screen = HangarScreen{};
        front_end.previous_state = 13;
        hangar_enter(front_end, ui);
        next_frame = std::chrono::steady_clock::now();
        step(0);
        while (std::get<HangarScreen>(front_end.screen).step == kHbStepFadeIn)
            step(0);
    }

    void leave()
    {
        hangar_leave(front_end, ui);
        // Each load on an empty record: the recording renderer's lists grow by copying,
        // which would make a later upload pay for the earlier ones.
        recorder = RendererRecorder{};
    }

    // Every machine on the hangar's list and no load running or queued.
    bool all_loaded()
    {
        const HangarScreen& s = std::get<HangarScreen>(front_end.screen);
        for (int c = 0; c < kHbMachines; ++c) {
            if (s.stand_models[std::size_t(kHbFirstMachineGarage + c)] == nullptr)
                return false;
        }
        return model_stand_idle(*front_end.stand);
    }
};

// The walk's press for this update: right until card 9, then left until card 0, a press
// whenever the slide has come to rest.
std::uint16_t hb_walk(HangarScreen& s, bool& rightward)
{
    if (s.slide_counter < hangar_slide_limit(60))
        return 0;
    if (s.cursor >= HangarScreen::kGarages - 1)
        rightward = false;
    else if (s.cursor <= 0)
        rightward = true;
    return rightward ? kHbRight : kHbLeft;
}

struct HbRun {
    double total_ms = 0.0;
    double longest_ms = 0.0;
    int updates = 0;
    std::vector<double> times;
};

void hb_time(HbRun& run, double ms)
{
    run.total_ms += ms;
    run.longest_ms = std::max(run.longest_ms, ms);
    ++run.updates;
    run.times.push_back(ms);
}

double hb_median(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

void BM_HangarLoadingBesideLoaded(benchmark::State& state)
{
    const int objects = int(state.range(0));
    // Written once per size, removed at exit.
    static std::map<int, std::unique_ptr<HangarBenchPacks>> written;
    std::unique_ptr<HangarBenchPacks>& packs = written[objects];
    if (packs == nullptr)
        packs = std::make_unique<HangarBenchPacks>(objects);

    HbRun loading, loaded;
    for (auto _ : state) {
        HangarBenchRig rig;
        std::string error;
        if (!rig.open(*packs, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        loading = HbRun{};
        loaded = HbRun{};
        rig.enter();
        bool rightward = true;
        while (!rig.all_loaded() && loading.updates < kHbMaxUpdates)
            hb_time(loading, rig.step(hb_walk(std::get<HangarScreen>(rig.front_end.screen), rightward)));
        if (!rig.all_loaded()) {
            state.SkipWithError("the stand did not load the five machines");
            return;
        }
        rig.leave();
        rig.enter();
        rightward = true;
        while (loaded.updates < loading.updates)
            hb_time(loaded, rig.step(hb_walk(std::get<HangarScreen>(rig.front_end.screen), rightward)));
        rig.leave();
    }
    const double loading_mean = loading.updates > 0 ? loading.total_ms / loading.updates : 0.0;
    const double loaded_mean = loaded.updates > 0 ? loaded.total_ms / loaded.updates : 0.0;
    state.counters["loading_mean_ms"] = loading_mean;
    state.counters["loaded_mean_ms"] = loaded_mean;
    state.counters["loading_over_loaded"] = loaded_mean > 0.0 ? loading_mean / loaded_mean : 0.0;
    const double loading_median = hb_median(loading.times);
    const double loaded_median = hb_median(loaded.times);
    state.counters["loading_median_ms"] = loading_median;
    state.counters["loaded_median_ms"] = loaded_median;
    state.counters["median_loading_over_loaded"] = loaded_median > 0.0 ? loading_median / loaded_median : 0.0;
    state.counters["loading_longest_ms"] = loading.longest_ms;
    state.counters["loaded_longest_ms"] = loaded.longest_ms;
    state.counters["updates"] = loading.updates;
}

void hb_repeated(benchmark::internal::Benchmark* b)
{
    b->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// 24 objects: body and leg sets of 36,000 vertices each; 240: ten times that, about the
// stand benchmark's machine.
BENCHMARK(BM_HangarLoadingBesideLoaded)
    ->Arg(24)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply(hb_repeated);

} // namespace

BENCHMARK_MAIN();

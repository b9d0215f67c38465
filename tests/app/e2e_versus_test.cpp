// A two-seat versus fight on a cooked copy of the sample data folder, played by a pad script
// and captured at fixed frames, as a player would see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/scene/view_layout.h"
#include "e2e_run.h"
#include "make_sample_data/sample_ui.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

bool versus_mentions(const std::string& text, const std::string& word)
{
    return text.find(word) != std::string::npos;
}

// Runs the program in a private home on the given data folder, the validation layer on.
e2e::E2eRun versus_program_run(const fs::path& root, std::vector<std::string> arguments,
                               e2e::E2eEnvironment extra)
{
    extra.emplace_back("GRAVELSTORM_VK_VALIDATION", "1");
    return e2e::e2e_run_program(root, std::move(arguments), extra);
}

// A view's fill in pixels of a width x height capture, widened to whole pixels.
std::string versus_view_pixels(const ViewLayout::Rect& r, int width, int height)
{
    const double sx = width / 640.0;
    const double sy = height / 480.0;
    const int x0 = int(std::floor(r.x * sx));
    const int y0 = int(std::floor(r.y * sy));
    const int x1 = int(std::ceil((r.x + r.w) * sx));
    const int y1 = int(std::ceil((r.y + r.h) * sy));
    return std::to_string(x0) + "," + std::to_string(y0) + "," + std::to_string(x1) + "," +
           std::to_string(y1);
}

constexpr int kVersusWidth = 320;
constexpr int kVersusHeight = 240;

// Seat 0 (the keyboard's seat) walks on, turns while walking, then stands and fires.
constexpr const char* kVersusWalkTurnFire =
    "24 0 1 0 0 0 # walk\n14 0 1 0.5 0 0 # turn\n10 0 0 0 0 8000 # fire\n";

// A cooked copy of the sample data folder and a pad script in a private home, and the command
// line of a versus fight on them at the tests' capture size.
struct VersusSample {
    qt_test::TempDir root;
    fs::path data = root / "data";
    fs::path script = root / "pad.txt";

    // False with the reason in error.
    bool make(const char* pad_script, std::string& error)
    {
        if (!e2e::e2e_cooked_sample(root.path(), error))
            return false;
        qt_test::write_file(script, pad_script);
        return true;
    }

    // Seats seats for frames frames, a hash line every hash_every steps, captured to capture
    // when it is given.
    std::vector<std::string> arguments(int seats, int frames, int hash_every,
                                       const fs::path& capture = {}) const
    {
        const std::string size = std::to_string(kVersusWidth) + "x" + std::to_string(kVersusHeight);
        std::vector<std::string> a = {"--data",
                                      data.string(),
                                      "--cooked",
                                      (root / "cooked").string(),
                                      "--vs",
                                      std::to_string(seats),
                                      "--size",
                                      size,
                                      "--frames",
                                      std::to_string(frames),
                                      "--hash",
                                      std::to_string(hash_every),
                                      "--battle-script",
                                      script.string()};
        if (!capture.empty()) {
            a.push_back("--capture");
            a.push_back(capture.string());
        }
        return a;
    }
};

// The battle state fades the fight in over 30 updates from its second one: the shot comes
// just after, while seat 0 turns, and the last frame while it fires.
constexpr int kVersusFrames = 44;
constexpr int kVersusShot = 34;

TEST(VersusFight, TwoSeatsCapturedAtFixedFrames)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    VersusSample fight;
    std::string error;
    ASSERT_TRUE(fight.make(kVersusWalkTurnFire, error)) << error;
    const fs::path capture = fight.root / "versus.png";
    const e2e::E2eRun run =
        versus_program_run(fight.root.path(), fight.arguments(2, kVersusFrames, 20, capture),
                           {{"GRAVELSTORM_DEV_SHOTS", std::to_string(kVersusShot)}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_FALSE(versus_mentions(run.out + run.err, "Validation")) << run.out << run.err;
    EXPECT_FALSE(versus_mentions(run.err, "ui: no texture  in its pack")) << run.err;

    // The battle state asked for the fight and the shell started it on the versus road:
    // both seats in, the stock machines, and steps simulated.
    EXPECT_TRUE(versus_mentions(run.out, "state 0x6 battle (update ")) << run.out;
    EXPECT_EQ(e2e::e2e_lines_starting(run.out, "vs: slot "),
              (std::vector<std::string>{"vs: slot 0 seat 0 build 1082", "vs: slot 1 seat 1 build 1081"}))
        << run.out;
    const std::vector<std::string> hashes = e2e::e2e_lines_starting(run.out, "hash ");
    ASSERT_GE(hashes.size(), 2u) << run.out;
    EXPECT_EQ(hashes[0].rfind("hash 20 ", 0), 0u) << hashes[0];
    EXPECT_NE(hashes[0].substr(8), hashes[1].substr(hashes[1].find(' ', 5) + 1)) << "the World moves on";

    // Each capture: the window's size, opaque, not flat, and the two seats' views where the
    // layout puts them with black between them (checked by Pillow and numpy).
    const ViewLayout layout = view_layout_build(0x3u, false);
    ASSERT_EQ(layout.views, 2);
    const std::string views = versus_view_pixels(layout.view[0].fill, kVersusWidth, kVersusHeight) + " " +
                              versus_view_pixels(layout.view[1].fill, kVersusWidth, kVersusHeight);
    const fs::path shot = fight.root / ("versus_" + std::to_string(kVersusShot) + ".png");
    for (const fs::path& picture : {shot, capture}) {
        ASSERT_TRUE(fs::exists(picture)) << picture;
        const fs::path report = fight.root / "check.txt";
        const std::string command = std::string(QT_APP_PYTHON) + " " + QT_VERSUS_CHECK + " '" +
                                    picture.string() + "' " + std::to_string(kVersusWidth) + " " +
                                    std::to_string(kVersusHeight) + " " + views + " > '" + report.string() +
                                    "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << picture << ": " << qt_test::read_file(report);
    }
}

// The lines of text that begin with start, each cut before its first " of ".
std::vector<std::string> versus_lines_cut(const std::string& text, const std::string& start)
{
    std::vector<std::string> lines = e2e::e2e_lines_starting(text, start);
    for (std::string& line : lines)
        line = line.substr(0, line.find(" of "));
    return lines;
}

// Both shots come early in the walk-in, the fighters standing on their entry points.
constexpr int kVersusFighterFrames = 20;
constexpr int kVersusFighterShot = 8;

// Each fighter is drawn where the camera of a view puts it: the views' cameras and the drawn
// fighters printed at each capture (GRAVELSTORM_DEV_VIEWS), the same fight drawn again without
// one fighter (GRAVELSTORM_DEV_HIDE, the drawing only), and a Python model of the cameras that
// projects the fighter and finds its pixels there and nowhere else.
TEST(VersusFight, EachFighterIsDrawnWhereItsViewsCameraPutsIt)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    VersusSample fight;
    std::string error;
    ASSERT_TRUE(fight.make(kVersusWalkTurnFire, error)) << error;
    // Drawn as it is, then without fighter 0, then without fighter 1.
    const std::vector<std::string> names = {"all", "hide_0", "hide_1"};
    std::vector<e2e::E2eRun> runs;
    for (std::size_t k = 0; k < names.size(); ++k) {
        e2e::E2eEnvironment extra = {{"GRAVELSTORM_DEV_SHOTS", std::to_string(kVersusFighterShot)},
                                     {"GRAVELSTORM_DEV_VIEWS", "1"}};
        if (k > 0)
            extra.emplace_back("GRAVELSTORM_DEV_HIDE", std::to_string(k - 1));
        runs.push_back(versus_program_run(
            fight.root.path(), fight.arguments(2, kVersusFighterFrames, 4, fight.root / (names[k] + ".png")),
            extra));
        ASSERT_EQ(runs[k].exit_code, 0) << runs[k].err;
        EXPECT_FALSE(versus_mentions(runs[k].out + runs[k].err, "Validation")) << runs[k].out << runs[k].err;
    }
    // Leaving a fighter out of the drawing changes neither the World nor the cameras.
    const std::vector<std::string> views = versus_lines_cut(runs[0].out, "views: ");
    ASSERT_EQ(views.size(), 2u * 4u) << runs[0].out; // two captures of two views and two fighters
    EXPECT_FALSE(e2e::e2e_lines_starting(runs[0].out, "hash ").empty()) << runs[0].out;
    for (std::size_t k = 1; k < runs.size(); ++k) {
        EXPECT_EQ(e2e::e2e_lines_starting(runs[k].out, "hash "),
                  e2e::e2e_lines_starting(runs[0].out, "hash "));
        EXPECT_EQ(versus_lines_cut(runs[k].out, "views: "), views);
    }
    const fs::path trace = fight.root / "views.txt";
    qt_test::write_file(trace, runs[0].out);
    for (const std::string& shot : {"_" + std::to_string(kVersusFighterShot) + ".png", std::string(".png")}) {
        for (int slot = 0; slot < 2; ++slot) {
            const fs::path drawn = fight.root / ("all" + shot);
            const fs::path without = fight.root / (names[std::size_t(slot) + 1] + shot);
            const fs::path report = fight.root / "check.txt";
            const std::string command = std::string(QT_APP_PYTHON) + " " + QT_VERSUS_FIGHTERS_CHECK + " '" +
                                        trace.string() + "' '" + drawn.string() + "' '" + drawn.string() +
                                        "' '" + without.string() + "' " + std::to_string(kVersusWidth) + " " +
                                        std::to_string(kVersusHeight) + " " + std::to_string(slot) + " > '" +
                                        report.string() + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << qt_test::read_file(report);
        }
    }
}

// The largest hud and effects means of the run's "perf: " lines; false when there is none
// or one can't be read.
bool versus_perf_shares(const std::string& err, double& hud, double& effects)
{
    const std::vector<std::string> lines = e2e::e2e_lines_starting(err, "perf: ");
    if (lines.empty())
        return false;
    hud = 0.0;
    effects = 0.0;
    for (const std::string& line : lines) {
        const std::size_t h = line.find(" hud ");
        const std::size_t e = line.find(", effects ");
        double line_hud = 0.0;
        double line_effects = 0.0;
        if (h == std::string::npos || e == std::string::npos ||
            std::sscanf(line.c_str() + h, " hud %lf", &line_hud) != 1 ||
            std::sscanf(line.c_str() + e, ", effects %lf", &line_effects) != 1)
            return false;
        hud = std::max(hud, line_hud);
        effects = std::max(effects, line_effects);
    }
    return true;
}

// The benchmarks' switch GRAVELSTORM_DEV_NO_HUD_FX: the same fight, seat 0 firing, steps the
// same World with it on, while its effects are never stepped (no effects trace line) and the
// HUD and effects spans of the timing report stay at zero; with it off they take time.
TEST(VersusFight, WithoutHudAndEffectsTheStepsStayTheSame)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    VersusSample fight;
    std::string error;
    ASSERT_TRUE(fight.make("20 0 1 0 0 0 # walk\n20 0.5 0.5 0 0 8000 # turn and fire\n20 0 0 0 0 0\n", error))
        << error;
    const std::vector<std::string> arguments = fight.arguments(2, 70, 1);
    // Reports as often as they come (a 1 ms interval), not one over the whole fight: the
    // HUD takes some 5 us a frame while the fighters walk in, which the whole fight's mean
    // (two decimals of a millisecond) can round to 0.00; the first frames' reports show it.
    const e2e::E2eEnvironment traces = {{"GRAVELSTORM_FX_TRACE", "1"}, {"GRAVELSTORM_PERF", "0.001"}};
    const e2e::E2eRun full = versus_program_run(fight.root.path(), arguments, traces);
    ASSERT_EQ(full.exit_code, 0) << full.err;
    e2e::E2eEnvironment bare_environment = traces;
    bare_environment.emplace_back("GRAVELSTORM_DEV_NO_HUD_FX", "1");
    const e2e::E2eRun bare = versus_program_run(fight.root.path(), arguments, bare_environment);
    ASSERT_EQ(bare.exit_code, 0) << bare.err;

    const std::vector<std::string> hashes = e2e::e2e_lines_starting(full.out, "hash ");
    ASSERT_GE(hashes.size(), 60u) << full.out;
    EXPECT_EQ(e2e::e2e_lines_starting(bare.out, "hash "), hashes);
    EXPECT_FALSE(e2e::e2e_lines_starting(full.out, "fx step ").empty()) << "the shot's muzzle event";
    EXPECT_FALSE(e2e::e2e_lines_starting(full.out, "fx update ").empty()) << full.out;
    EXPECT_EQ(e2e::e2e_lines_starting(bare.out, "fx "), std::vector<std::string>{});

    double hud = -1, effects = -1;
    ASSERT_TRUE(versus_perf_shares(full.err, hud, effects)) << full.err;
    EXPECT_GT(hud, 0.0);
    EXPECT_GT(effects, 0.0);
    ASSERT_TRUE(versus_perf_shares(bare.err, hud, effects)) << bare.err;
    EXPECT_EQ(hud, 0.0);
    EXPECT_EQ(effects, 0.0);
}

// The fighters walk in for 540 steps from their entry points and the HUD shows them only
// after: eight steps a frame (GRAVELSTORM_DEV_FAST) bring the last of 70 frames some 20 steps
// past.
constexpr int kVersusWalkInSteps = 540;
constexpr int kVersusHudStepsPerFrame = 8;
constexpr int kVersusHudFrames = 70;

// The data folder's HUD layout text with the sprites of table's rows taken out (-1, drawn as
// nothing), the rest as it was.
std::string versus_layout_without_sprites(std::string text, const std::string& table)
{
    const std::size_t start = text.find("(table " + table + " ");
    if (start == std::string::npos)
        return text;
    std::size_t end = text.find("(table ", start + 1);
    for (const int sprite : {kSampleHudFrameSprite, kSampleHudBarSprite}) {
        const std::string from = "(sprite " + std::to_string(sprite) + ")", to = "(sprite -1)";
        for (std::size_t at; (at = text.find(from, start)) != std::string::npos && at < end;) {
            text.replace(at, from.size(), to);
            end = end - from.size() + to.size();
        }
    }
    return text;
}

// The packs in a packs folder (each has its check file beside it).
int versus_pack_count(const fs::path& cooked)
{
    int packs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(cooked))
        packs += entry.path().extension() == ".pack" ? 1 : 0;
    return packs;
}

// A versus fight of a number of seats whose HUD gauges are checked against its layout table.
struct VersusHudCase {
    int seats;
    std::uint32_t seat_mask;
    const char* table; // the table the HUD takes for that many views
};

// Runs the case's fight past the walk-in on a cooked copy of the sample folder, as made and
// again with the table's gauge sprites taken out, and checks the two captures.
void versus_hud_check_case(const VersusHudCase& c)
{
    VersusSample fight;
    std::string error;
    ASSERT_TRUE(fight.make(kVersusWalkTurnFire, error)) << error;
    const fs::path layout = fight.data / "ui/layouts/hud.sexp";
    const fs::path drawn_layout = fight.root / "hud_drawn.sexp";
    qt_test::write_file(drawn_layout, qt_test::read_file(layout));

    const std::vector<std::string> names = {"drawn", "bare"};
    std::vector<e2e::E2eRun> runs;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k == 1) {
            const std::string bare = versus_layout_without_sprites(qt_test::read_file(drawn_layout), c.table);
            ASSERT_NE(bare, qt_test::read_file(drawn_layout));
            qt_test::write_file(layout, bare);
        }
        runs.push_back(versus_program_run(fight.root.path(),
                                          fight.arguments(c.seats, kVersusHudFrames, kVersusHudStepsPerFrame,
                                                          fight.root / (names[k] + ".png")),
                                          {{"GRAVELSTORM_DEV_FAST", std::to_string(kVersusHudStepsPerFrame)},
                                           {"GRAVELSTORM_DEV_VIEWS", "1"}}));
        ASSERT_EQ(runs[k].exit_code, 0) << runs[k].err;
        EXPECT_FALSE(versus_mentions(runs[k].out + runs[k].err, "Validation")) << runs[k].out << runs[k].err;
    }
    EXPECT_EQ(e2e::e2e_lines_starting(runs[0].out, "vs: slot ").size(), std::size_t(c.seats)) << runs[0].out;
    // The first run found every pack of the cooked copy current; the second cooked the one pack
    // that holds the layout again, of as many as the copy holds.
    EXPECT_EQ(e2e::e2e_lines_starting(runs[0].out, "cook: "), std::vector<std::string>{}) << runs[0].out;
    const std::vector<std::string> recooked = e2e::e2e_lines_starting(runs[1].out, "cook: ");
    ASSERT_FALSE(recooked.empty()) << runs[1].out;
    const std::string of = std::to_string(versus_pack_count(fight.root / "cooked"));
    EXPECT_EQ(recooked[0].rfind("cook: 1 of " + of + " packs to ", 0), 0u) << recooked[0];

    // The same World step by step, past the walk-in, and the same cameras at the capture.
    const std::vector<std::string> hashes = e2e::e2e_lines_starting(runs[0].out, "hash ");
    ASSERT_FALSE(hashes.empty()) << runs[0].out;
    EXPECT_GT(std::stoll(hashes.back().substr(5)), kVersusWalkInSteps) << hashes.back();
    EXPECT_EQ(e2e::e2e_lines_starting(runs[1].out, "hash "), hashes);
    const std::vector<std::string> views = versus_lines_cut(runs[0].out, "views: ");
    EXPECT_EQ(views.size(), 2u * std::size_t(c.seats)) << runs[0].out; // a view and a fighter a seat
    EXPECT_EQ(versus_lines_cut(runs[1].out, "views: "), views);

    // The gauges' ratios at the capture: the energy gauge is the cloak's, and the sample
    // machines carry none, so it shows empty (its bar is not drawn); no one has been hit, so
    // durability is full.
    const ViewLayout view_layout = view_layout_build(c.seat_mask, false);
    ASSERT_EQ(view_layout.views, c.seats);
    std::string frames;
    for (int v = 0; v < view_layout.views; ++v) {
        const ViewLayout::Rect& r = view_layout.view[v].frame;
        char rect[96];
        std::snprintf(rect, sizeof rect, " %g,%g,%g,%g", double(r.x), double(r.y), double(r.w), double(r.h));
        frames += rect;
    }
    const fs::path report = fight.root / "check.txt";
    const fs::path images = fight.data / "ui";
    const std::string command = std::string(QT_APP_PYTHON) + " " + QT_VERSUS_HUD_CHECK + " '" +
                                drawn_layout.string() + "' '" + (images / "images.sexp").string() + "' '" +
                                (images / "images").string() + "' '" + (fight.root / "drawn.png").string() +
                                "' '" + (fight.root / "bare.png").string() + "' " +
                                std::to_string(kVersusWidth) + " " + std::to_string(kVersusHeight) + " 0 1" +
                                frames + " > '" + report.string() + "'";
    const int status = std::system(command.c_str());
    std::printf("%s", qt_test::read_file(report).c_str());
    EXPECT_EQ(status, 0) << command;
}

// The HUD's gauges of every seat are drawn where the layout table of the fight's views puts
// them: the same fight captured past the walk-in as made and again with that table's gauge
// sprites taken out of the data folder (which cooks that one pack again), the World and cameras
// the same in both (the hash and GRAVELSTORM_DEV_VIEWS lines), and a Python model of the rows'
// placement on the view frames that finds the changed pixels in the rows' rectangles and
// nowhere else. One seat's view is the whole safe area, two seats split it in halves, four in
// quarters.
TEST(VersusFight, TheHudsGaugesAreWhereItsLayoutTablePutsThem)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display";
    const VersusHudCase cases[] = {
        {1, 0x1u, "hud_layout_1p"}, {2, 0x3u, "hud_layout_2p"}, {4, 0xFu, "hud_layout_4p"}};
    for (const VersusHudCase& c : cases) {
        SCOPED_TRACE(c.table);
        versus_hud_check_case(c);
    }
}

} // namespace

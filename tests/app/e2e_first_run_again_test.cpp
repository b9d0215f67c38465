// The first run from each of the made-up disc's three forms gives one data folder, byte for
// byte, whose files readers other than ours accept; a second start skips the setup and cooks nothing, as does
// one after a picture was only touched; a start after one extracted picture was edited cooks only that
// picture's pack again; and a start run on long enough reaches the title, captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e_gltf_judge.h"
#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A start's frames to the title: the boot's logo screens and the attract movie (none on the
// made-up disc: each waits its fixed length) give way to it a little before.
constexpr const char* kAgainTitleFrames = "520";

// Each pack's modification time, by name.
std::map<std::string, fs::file_time_type> again_pack_times(const fs::path& cooked)
{
    std::map<std::string, fs::file_time_type> times;
    std::error_code error;
    for (fs::recursive_directory_iterator it(cooked, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".pack")
            times[fs::relative(it->path(), cooked).string()] = it->last_write_time();
    }
    return times;
}

// The names of the files present in both folders whose bytes differ, and of those in one only.
std::vector<std::string> again_differences(const std::map<std::string, std::string>& a,
                                           const std::map<std::string, std::string>& b)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        if (other == b.end())
            names.push_back("only in the first: " + name);
        else if (other->second != bytes)
            names.push_back("differs: " + name);
    }
    for (const auto& [name, bytes] : b) {
        if (a.find(name) == a.end())
            names.push_back("only in the second: " + name);
    }
    return names;
}

// The packs but the core one (whose plan names every source) that hold the name.
std::vector<std::string> again_packs_naming(const fs::path& cooked, const std::string& name)
{
    std::vector<std::string> packs;
    for (const auto& [pack, time] : again_pack_times(cooked)) {
        if (pack != "core.pack" && qt_test::read_file(cooked / pack).find(name) != std::string::npos)
            packs.push_back(pack);
    }
    return packs;
}

std::vector<std::string> again_cook_lines(const std::string& out)
{
    std::vector<std::string> lines;
    for (const std::string& line : e2e::e2e_lines_starting(out, "cook: "))
        if (line.find(" packs to ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

TEST(E2eFirstRunAgain, OneDataFolderFromEveryFormThenOnlyWhatChangedIsCooked)
{
    if (!e2e::disc_display_here())
        GTEST_SKIP() << "no X display";
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    ASSERT_FALSE(disc.key.empty()) << disc.tool_out;

    const char* forms[] = {"game", "disc.xiso", "disc-full.iso"};
    std::vector<std::unique_ptr<qt_test::TempDir>> roots;
    double first_seconds = 0.0;
    for (const char* form : forms) {
        roots.push_back(std::make_unique<qt_test::TempDir>());
        const auto start = std::chrono::steady_clock::now();
        const e2e::E2eRun run =
            e2e::disc_run(roots.back()->path(), disc.key, disc.folder() / form, e2e::kDiscQuitFrame);
        if (first_seconds == 0.0)
            first_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(run.exit_code, 0) << form << "\n" << e2e::disc_setup_log(run.err);
        ASSERT_EQ(e2e::e2e_lines_starting(run.err, "setup: ").back(), "setup: data ready, starting the game")
            << form << "\n"
            << e2e::disc_setup_log(run.err);
    }
    const fs::path root = roots[0]->path();
    const std::map<std::string, std::string> data = e2e::disc_tree(root / "data");
    ASSERT_GT(data.size(), 50u);
    for (std::size_t i = 1; i < roots.size(); ++i)
        EXPECT_EQ(again_differences(data, e2e::disc_tree(roots[i]->path() / "data")),
                  std::vector<std::string>{})
            << forms[i];

    // Every extracted file read by a reader that is not ours.
    std::string judged;
    const int judged_status = e2e::e2e_shell(
        std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_EXTRACTED_CHECK + "' '" + (root / "data").string() +
            "' '" + QT_GLTF_VALIDATE + "' '" + QT_GLTF_VALIDATOR_MODULES + "'",
        judged);
    EXPECT_EQ(judged_status, 0) << judged;
    for (const char* kind : {"sexp ", "png ", "glyph "})
        EXPECT_EQ(e2e::e2e_lines_starting(judged, kind).size(), 1u) << judged;
    EXPECT_EQ(judged.find("png 0\n"), std::string::npos) << judged;
    // Every model also by cgltf, which must count the files the script counted.
    const e2e::GltfJudgement models = e2e::judge_gltf_files(root / "data");
    EXPECT_EQ(models.faults, std::vector<std::string>{});
    EXPECT_EQ(e2e::e2e_lines_starting(judged, "gltf "),
              std::vector<std::string>{"gltf " + std::to_string(models.files)})
        << judged;

    // The values the maker placed in the executable, where its own record says they land.
    std::string placed;
    const int placed_status = e2e::e2e_shell(
        std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_PLACEMENT_CHECK + "' '" +
            (disc.folder() / "placements.sexp").string() + "' '" + (root / "data").string() + "'",
        placed);
    EXPECT_EQ(placed_status, 0) << placed;
    EXPECT_EQ(e2e::e2e_lines_starting(placed, "placements: ").size(), 1u) << placed;

    // Started again without a copy given: no setup, every pack current.
    const auto packs_before = again_pack_times(root / "cooked");
    ASSERT_FALSE(packs_before.empty());
    const auto second_start = std::chrono::steady_clock::now();
    const e2e::E2eRun second = e2e::disc_run(root, disc.key, {}, nullptr);
    const double second_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - second_start).count();
    EXPECT_EQ(second.exit_code, 0) << second.err;
    EXPECT_EQ(e2e::e2e_lines_starting(second.err, "setup: "), std::vector<std::string>{}) << second.err;
    EXPECT_EQ(again_cook_lines(second.out), std::vector<std::string>{}) << second.out;
    EXPECT_EQ(again_pack_times(root / "cooked"), packs_before);
    EXPECT_LT(second_seconds, first_seconds);
    EXPECT_EQ(e2e::disc_tree(root / "data"), data) << "a start changes nothing extracted";

    // A picture a stage pack is made of (the start reads every stage pack, for the data
    // hash); only touched, it keeps its pack: the stamp's time moves, its bytes do not.
    std::string picture;
    std::string picture_pack;
    for (const auto& [name, bytes] : data) {
        if (!name.starts_with("textures/") || !name.ends_with(".png"))
            continue;
        const std::vector<std::string> packs = again_packs_naming(root / "cooked", name);
        if (packs.size() == 1 && packs[0].starts_with("stage_")) {
            picture = name;
            picture_pack = packs[0];
            break;
        }
    }
    ASSERT_FALSE(picture.empty());
    const fs::path touched = root / "data" / picture;
    fs::last_write_time(touched, fs::last_write_time(touched) + std::chrono::seconds(5));
    const e2e::E2eRun touched_run = e2e::disc_run(root, disc.key, {}, nullptr);
    EXPECT_EQ(touched_run.exit_code, 0) << touched_run.err;
    EXPECT_EQ(again_cook_lines(touched_run.out), std::vector<std::string>{}) << touched_run.out;

    // Edited (one pixel, by Pillow): its pack alone is cooked again.
    std::string edited;
    ASSERT_EQ(e2e::e2e_shell(std::string(QT_APP_PYTHON) +
                                 " -c 'import sys; from PIL import Image; p = sys.argv[1]; "
                                 "im = Image.open(p); im.load(); px = im.load(); "
                                 "c = px[0, 0]; px[0, 0] = tuple(255 - v for v in c) if "
                                 "isinstance(c, tuple) else 255 - c; im.save(p)' '" +
                                 touched.string() + "'",
                             edited),
              0)
        << edited;
    const e2e::E2eRun third = e2e::disc_run(root, disc.key, {}, nullptr);
    EXPECT_EQ(third.exit_code, 0) << third.err;
    const std::vector<std::string> cooked = again_cook_lines(third.out);
    ASSERT_EQ(cooked.size(), 1u) << third.out;
    EXPECT_TRUE(cooked[0].starts_with("cook: 1 of ")) << cooked[0];
    const auto packs_after = again_pack_times(root / "cooked");
    std::vector<std::string> changed;
    for (const auto& [name, time] : packs_after) {
        const auto before = packs_before.find(name);
        if (before == packs_before.end() || before->second != time)
            changed.push_back(name);
    }
    EXPECT_EQ(changed, std::vector<std::string>{picture_pack}) << picture;

    // Started once more, long enough to reach the title: its last state is the title's, and
    // its last frame is a picture other readers open (the made-up disc registers only letter
    // and digit pictures, so the title itself draws little).
    const fs::path title = root / "title.png";
    const e2e::E2eRun to_title = e2e::disc_run_with_arguments(
        root, disc.key, {}, nullptr, {}, {"--frames", kAgainTitleFrames, "--capture", title.string()});
    EXPECT_EQ(to_title.exit_code, 0) << to_title.err;
    const std::vector<std::string> states = e2e::e2e_lines_starting(to_title.out, "state 0x");
    ASSERT_FALSE(states.empty()) << to_title.out;
    EXPECT_EQ(states.back().substr(0, states.back().find(" (update")), "state 0x28 title_return")
        << to_title.out;
    std::string size;
    ASSERT_EQ(e2e::e2e_shell(std::string(QT_APP_PYTHON) +
                                 " -c 'import sys; from PIL import Image; "
                                 "print(\"%dx%d\" % Image.open(sys.argv[1]).size)' '" +
                                 title.string() + "'",
                             size),
              0)
        << size;
    EXPECT_NE(size.find('x'), std::string::npos) << size;
}

} // namespace

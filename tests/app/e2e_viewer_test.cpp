// The viewer's pose-file fight on an uncooked copy of the sample data folder, end to end:
// the program cooks the folder at its first start and draws the fight with the validation
// layer on; its captures are checked by a Python model of the pose camera (e2e_viewer_check.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_run.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kE2eViewerWidth = 640;
constexpr int kE2eViewerHeight = 480;
// The sample stage's prop stands at the origin; the fighters stand beside it.
constexpr const char* kE2eViewerInView = "steps 3\n"
                                         "fighter 0 4 3 30 still\n"
                                         "fighter 0 -5 4 200 still\n"
                                         "eye -1 0 6 -14\n"
                                         "look -1 0 2 8\n";
// The same camera with both fighters behind it.
constexpr const char* kE2eViewerOutOfView = "steps 3\n"
                                            "fighter 0 6 -30 30 still\n"
                                            "fighter 0 -6 -30 200 still\n"
                                            "eye -1 0 6 -14\n"
                                            "look -1 0 2 8\n";
constexpr const char* kE2eViewerShots = "1,2";
// The sample legs' picture: the fighters' lower boxes are drawn with it.
constexpr const char* kE2eViewerLegsPicture = "textures/0102_legs/00.png";

// A copy of the sample data folder, its packs folder, a private home and the validation layer's
// log.
class E2eViewerFolder {
public:
    fs::path data() const { return root_ / "data"; }
    fs::path cooked() const { return root_ / "cooked"; }
    fs::path path(const char* name) const { return root_ / name; }

    bool make(std::string& error)
    {
        if (!qt_test::copy_shared_sample_data(data(), error))
            return false;
        fs::create_directories(root_ / "home");
        // Every message of the layer, warnings too, goes to one file the test reads; its
        // information line at each start shows that the layer ran.
        qt_test::write_file(path("layer_settings.txt"),
                            "khronos_validation.debug_action = VK_DBG_LAYER_ACTION_LOG_MSG\n"
                            "khronos_validation.log_filename = " +
                                path("layer.log").string() +
                                "\n"
                                "khronos_validation.report_flags = error,warn,info\n");
        return true;
    }

    // The program's viewer on the folder, with the arguments after the folders.
    e2e::E2eRun run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(),
                         {"--data", data().string(), "--cooked", cooked().string(), "--viewer", "--size",
                          std::to_string(kE2eViewerWidth) + "x" + std::to_string(kE2eViewerHeight)});
        const e2e::E2eEnvironment environment = {
            {"GRAVELSTORM_VK_VALIDATION", "1"},
            {"VK_LAYER_SETTINGS_PATH", path("layer_settings.txt").string()},
            {"GRAVELSTORM_DEV_SHOTS", kE2eViewerShots},
        };
        const e2e::E2eRun result = e2e::e2e_run_program(root_.path(), std::move(arguments), environment);
        take_layer_log();
        return result;
    }

    // What the validation layer said over every run so far, but its information lines.
    const std::vector<std::string>& validation_messages() const { return messages_; }
    // How many starts the layer announced.
    int validation_starts() const { return starts_; }

private:
    // The layer writes its log afresh at every start: taken after each run.
    void take_layer_log()
    {
        std::ifstream in(path("layer.log"));
        for (std::string line; std::getline(in, line);) {
            starts_ += line.find("Khronos Validation Layer Active") != std::string::npos ? 1 : 0;
            if (line.find("- Validation ") != std::string::npos &&
                line.find("- Validation Information") == std::string::npos)
                messages_.push_back(line);
        }
        in.close();
        std::error_code ignored;
        fs::remove(path("layer.log"), ignored);
    }

    qt_test::TempDir root_;
    std::vector<std::string> messages_;
    int starts_ = 0;
};

// Runs one check of e2e_viewer_check.py; its report is the failure's text.
bool e2e_viewer_check(const E2eViewerFolder& folder, const std::string& arguments, std::string& report)
{
    const fs::path out = folder.path("check.txt");
    const std::string command = std::string(QT_APP_PYTHON) + " " + QT_E2E_VIEWER_CHECK + " " + arguments +
                                " > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    report = command + "\n" + qt_test::read_file(out);
    return status == 0;
}

std::string e2e_viewer_quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// The placed position of every "pose: slot N build B at X Y Z ..." line, as "X,Y,Z".
std::vector<std::string> e2e_viewer_placed(const std::string& out)
{
    std::vector<std::string> placed;
    for (const std::string& line : e2e::e2e_lines_starting(out, "pose: slot ")) {
        double x = 0, y = 0, z = 0;
        const std::size_t at = line.find(" at ");
        if (at != std::string::npos && std::sscanf(line.c_str() + at, " at %lf %lf %lf", &x, &y, &z) == 3)
            placed.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z));
    }
    return placed;
}

bool e2e_viewer_has_display()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The pose-file fight on the sample builds, captured at frames 1, 2 and 3: each capture is
// the window's size, opaque and not flat, and each fighter is drawn where its placed
// position projects through the pose camera. The last capture is the README's picture.
TEST(E2eViewer, PoseFightOnTheSampleFolderIsDrawnWhereItsFightersStand)
{
    if (!e2e_viewer_has_display())
        GTEST_SKIP() << "no X display";
    E2eViewerFolder folder;
    std::string error;
    ASSERT_TRUE(folder.make(error)) << error;
    qt_test::write_file(folder.path("in_view.txt"), kE2eViewerInView);
    qt_test::write_file(folder.path("out_of_view.txt"), kE2eViewerOutOfView);

    const fs::path shown = folder.path("shown.png");
    const e2e::E2eRun first =
        folder.run({"--pose", folder.path("in_view.txt").string(), "--capture", shown.string()});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    ASSERT_EQ(e2e::e2e_lines_starting(first.out, "cook: ").size(), 2u) << first.out;
    const std::vector<std::string> placed = e2e_viewer_placed(first.out);
    ASSERT_EQ(placed.size(), 2u) << first.out;

    const fs::path away = folder.path("away.png");
    const e2e::E2eRun second =
        folder.run({"--pose", folder.path("out_of_view.txt").string(), "--capture", away.string()});
    ASSERT_EQ(second.exit_code, 0) << second.err;
    EXPECT_TRUE(e2e::e2e_lines_starting(second.out, "cook: ").empty()) << second.out;
    EXPECT_EQ(folder.validation_starts(), 2);
    EXPECT_EQ(folder.validation_messages(), std::vector<std::string>{});

    const std::string size = std::to_string(kE2eViewerWidth) + " " + std::to_string(kE2eViewerHeight);
    std::string shots;
    for (const char* name :
         {"shown_1.png", "shown_2.png", "shown.png", "away_1.png", "away_2.png", "away.png"})
        shots += " " + e2e_viewer_quoted(folder.path(name));
    std::string report;
    EXPECT_TRUE(e2e_viewer_check(folder, "frames " + size + shots, report)) << report;
    for (const auto& [with, without] :
         {std::pair{"shown_1.png", "away_1.png"}, std::pair{"shown_2.png", "away_2.png"},
          std::pair{"shown.png", "away.png"}}) {
        const std::string arguments = "fighters " + e2e_viewer_quoted(folder.path("in_view.txt")) + " " +
                                      e2e_viewer_quoted(folder.path(with)) + " " +
                                      e2e_viewer_quoted(folder.path(without)) + " " + size + " " + placed[0] +
                                      " " + placed[1];
        EXPECT_TRUE(e2e_viewer_check(folder, arguments, report)) << report;
    }

    // The README's picture of the sample fight, written into the build folder.
    std::error_code copied;
    fs::copy_file(shown, QT_E2E_VIEWER_PICTURE, fs::copy_options::overwrite_existing, copied);
    EXPECT_FALSE(copied) << copied.message();
}

// A start after one sample picture changed cooks its pack alone again and draws the new
// picture on the fighters.
TEST(E2eViewer, AChangedPictureIsCookedAgainAndDrawn)
{
    if (!e2e_viewer_has_display())
        GTEST_SKIP() << "no X display";
    E2eViewerFolder folder;
    std::string error;
    ASSERT_TRUE(folder.make(error)) << error;
    qt_test::write_file(folder.path("in_view.txt"), kE2eViewerInView);
    const std::vector<std::string> arguments = {"--pose", folder.path("in_view.txt").string(), "--capture",
                                                folder.path("before.png").string()};
    const e2e::E2eRun first = folder.run(arguments);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const std::vector<std::string> cooked = e2e::e2e_lines_starting(first.out, "cook: ");
    ASSERT_EQ(cooked.size(), 2u) << first.out;
    int packs = 0;
    int of = 0;
    ASSERT_EQ(std::sscanf(cooked[0].c_str(), "cook: %d of %d packs", &packs, &of), 2) << cooked[0];
    EXPECT_EQ(packs, of);
    const std::vector<std::string> placed = e2e_viewer_placed(first.out);
    ASSERT_EQ(placed.size(), 2u) << first.out;
    const std::string size = std::to_string(kE2eViewerWidth) + " " + std::to_string(kE2eViewerHeight);
    const auto tint_check = [&](const char* shot) {
        return "tint " + e2e_viewer_quoted(folder.path("in_view.txt")) + " " +
               e2e_viewer_quoted(folder.path(shot)) + " " + size + " " + placed[0] + " 0 0 255";
    };
    std::string report;
    EXPECT_FALSE(e2e_viewer_check(folder, tint_check("before.png"), report)) << report;

    // The legs' picture, now flat blue.
    const fs::path picture = folder.data() / kE2eViewerLegsPicture;
    const std::string make = std::string(QT_APP_PYTHON) + " -c \"from PIL import Image; Image.new('RGBA', " +
                             "(32, 32), (0, 0, 255, 255)).save('" + picture.string() + "')\"";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    std::vector<std::string> again = arguments;
    again.back() = folder.path("after.png").string();
    const e2e::E2eRun second = folder.run(again);
    ASSERT_EQ(second.exit_code, 0) << second.err;
    const std::vector<std::string> recooked = e2e::e2e_lines_starting(second.out, "cook: ");
    ASSERT_EQ(recooked.size(), 2u) << second.out;
    EXPECT_EQ(recooked[0].rfind("cook: 1 of " + std::to_string(of) + " packs to ", 0), 0u) << recooked[0];
    EXPECT_TRUE(e2e_viewer_check(folder, tint_check("after.png"), report)) << report;
    EXPECT_EQ(folder.validation_starts(), 2);
    EXPECT_EQ(folder.validation_messages(), std::vector<std::string>{});
}

} // namespace

// The setup-capture check itself, on drawn captures: a bar that fills passes and gives its
// half-way capture, a bar that empties or stands still fails, and captures without the bar
// are passed by.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Draws setup_<frame>.png for each fill in the setup canvas's size: the bar's white rim, its
// well and that much accent fill; a fill below 0 draws no bar at all.
std::string shots_drawing(const fs::path& folder, const std::vector<int>& fills)
{
    std::string list;
    for (int fill : fills)
        list += std::to_string(fill) + ",";
    return "from PIL import Image, ImageDraw\n"
           "for i, fill in enumerate([" +
           list +
           "]):\n"
           "    im = Image.new('RGB', (1280, 960), (4, 10, 34))\n"
           "    d = ImageDraw.Draw(im)\n"
           "    if fill >= 0:\n"
           "        d.rectangle([232, 430, 1047, 479], fill=(255, 255, 255))\n"
           "        d.rectangle([235, 433, 1044, 476], fill=(4, 10, 34))\n"
           "        if fill > 0:\n"
           "            d.rectangle([238, 436, 238 + fill - 1, 473], fill=(252, 196, 0))\n"
           "    im.save('" +
           (folder / "setup_").string() + "%d.png' % (10 + 4 * i))\n";
}

TEST(E2eSetupShotsCheck, PassesAFillingBarAndNamesAnyOther)
{
    struct Case {
        const char* what;
        std::vector<int> fills;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"a bar that fills, the drop zone before it",
         {-1, 100, 300, 600},
         0,
         "setup shots: 3 with the bar, fill 100 to 600 of 804"},
        {"a bar that empties",
         {100, 50, 300},
         1,
         "setup shots: the bar empties from 100 at frame 10 to 50 at frame 14"},
        {"a bar that stands still",
         {200, 200, 200},
         1,
         "setup shots: the bar stays at 200 from frame 10 to 18"},
        {"no capture shows the bar", {-1, -1, -1}, 1, "setup shots: 0 captures show the bar, of 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt_test::TempDir dir;
        const fs::path script = dir / "draw.py";
        qt_test::write_file(script, shots_drawing(dir.path(), c.fills));
        std::string drawn;
        ASSERT_EQ(e2e::e2e_shell(std::string("'") + QT_APP_PYTHON + "' '" + script.string() + "'", drawn), 0)
            << drawn;
        std::string out;
        const fs::path picture = dir / "picture.png";
        const int status =
            e2e::e2e_shell(std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_SETUP_SHOTS_CHECK + "' '" +
                               dir.path().string() + "' '" + picture.string() + "'",
                           out);
        EXPECT_EQ(status, c.status) << out;
        EXPECT_NE(out.find(std::string(c.line) + "\n"), std::string::npos) << out;
        // The half-way capture: 300 is nearest half of 600.
        if (c.status == 0) {
            EXPECT_EQ(qt_test::read_file(picture), qt_test::read_file(dir / "setup_18.png"));
        }
    }
}

} // namespace

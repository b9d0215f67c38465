// The setup screen's headlines that wrap, drawn with the fonts shipped beside the program: each
// ends above the text laid out under it, read from the drawn frame's pixels by the headline's
// own colour.
#include <gtest/gtest.h>

#include <SDL3_image/SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "setup_window_harness.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

struct InkRoom {
    const char* panel;
    int state;
    bool asking;
    bool (*ink)(const Uint8* rgba);
    // The part of the panel the headline's ink is looked for in, and the top of the text under it.
    int x0, x1, y0, y1;
    int next_top;
};

bool accent_ink(const Uint8* p)
{
    return p[0] >= 240 && p[1] >= 176 && p[1] <= 216 && p[2] <= 40;
}

bool white_ink(const Uint8* p)
{
    return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
}

// Inside the drop zone's dashed frame (198..1082 by 250..612, dashes 3 wide).
const InkRoom kInkRooms[] = {
    {"question", kSetupWorkDone, true, accent_ink, 184, 1096, 330, 626, 430},
    {"drop", kSetupWorkIdle, false, white_ink, 204, 1076, 256, 606, 440},
};

// The lowest row of ink in the box, -1 when there is none.
int lowest_ink_row(SDL_Surface* rgba, const InkRoom& room)
{
    int lowest = -1;
    for (int y = room.y0; y < room.y1; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        for (int x = room.x0; x < room.x1; ++x) {
            if (room.ink(row + 4 * x)) {
                lowest = y;
                break;
            }
        }
    }
    return lowest;
}

} // namespace

TEST(SetupTextRoom, EachWrappedHeadlineEndsAboveTheTextUnderIt)
{
    if (!setup_display_available())
        GTEST_SKIP() << "no X display";
    const qt_test::TempDir out;
    for (const InkRoom& room : kInkRooms) {
        SCOPED_TRACE(room.panel);
        SetupWindowHarness h(1280, 960);
        ASSERT_TRUE(h.started());
        h.job().state = room.state;
        h.screen().asking_consent = room.asking;
        h.screen().options.capture_path = (out / "frame.png").string();
        h.screen().switches.shot_frames = {1};
        ASSERT_TRUE(h.frame());
        ASSERT_TRUE(h.frame());
        const std::unique_ptr<SDL_Surface, decltype(&SDL_DestroySurface)> read(
            IMG_Load((out / "setup_1.png").string().c_str()), SDL_DestroySurface);
        ASSERT_NE(read, nullptr) << SDL_GetError();
        const std::unique_ptr<SDL_Surface, decltype(&SDL_DestroySurface)> rgba(
            SDL_ConvertSurface(read.get(), SDL_PIXELFORMAT_RGBA32), SDL_DestroySurface);
        ASSERT_NE(rgba, nullptr) << SDL_GetError();
        ASSERT_EQ(rgba->w, 1280);
        ASSERT_EQ(rgba->h, 960);
        const int lowest = lowest_ink_row(rgba.get(), room);
        EXPECT_GT(lowest, room.y0) << "no headline drawn";
        EXPECT_LT(lowest, room.next_top);
    }
}

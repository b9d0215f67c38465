#include "app/capture_file_name.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "pc/settings/launch_options.h"

namespace {

TEST(CaptureFileName, Names)
{
    struct Case {
        const char* path;
        int frames;
        const char* shots; // null: unset
        int frame;
        bool last;
        const char* name;
    };
    const Case cases[] = {
        {"out.png", 100, "30,60", 30, false, "out_30.png"},
        {"out.png", 100, "30,60", 60, false, "out_60.png"},
        {"out.png", 100, "30,60", 31, false, ""},
        {"out.png", 100, "30,60", 99, true, "out.png"},
        {"out.png", 100, "30 60", 60, false, "out_60.png"},
        {"out.png", 100, " 30 ,60", 60, false, ""}, // a comma must follow the digits directly
        {"out.png", 100, "30;60", 30, false, "out_30.png"},
        {"out.png", 100, "30;60", 60, false, ""},
        {"out.png", 100, "30,30", 30, false, "out_30.png"},
        {"out.png", 100, "-5", -5, false, "out_-5.png"},
        {"out.png", 100, "x,30", 30, false, ""},
        {"out.png", 100, "", 30, false, ""},
        {"out.png", 100, nullptr, 30, false, ""},
        {"out", 100, "30", 30, false, "out_30.png"},
        {"a.png/b.png", 100, "30", 30, false, "a.png/b_30.png"},
        // The last ".png" is cut even inside a folder's name.
        {"shots.png/out", 100, "30", 30, false, "shots_30.png"},
        {"dir/x.png.png", 100, "30", 30, false, "dir/x.png_30.png"},
        {"out.png", 0, "30", 30, false, ""},
        {"out.png", 0, "30", 30, true, ""},
        {"", 100, "30", 30, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + (c.shots ? c.shots : "unset") + " " +
                     std::to_string(c.frame));
        if (c.shots != nullptr)
            setenv("GRAVELSTORM_DEV_SHOTS", c.shots, 1);
        else
            unsetenv("GRAVELSTORM_DEV_SHOTS");
        LaunchOptions options;
        options.capture_path = c.path;
        options.frames = c.frames;
        EXPECT_EQ(capture_file_name(options, c.frame, c.last), c.name);
    }
    unsetenv("GRAVELSTORM_DEV_SHOTS");
}

} // namespace

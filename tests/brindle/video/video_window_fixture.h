#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "brindle/core/brindle_context.h"
#include "support/test_support.h"

namespace brindle_test {

// A framework context ready to open its own window on the test display: data and
// assets folders in a temporary folder, the assets' fonts folder holding a copy of a
// system font when the machine has one. Skips without an X display. Video is torn
// down afterwards and the video variables put back.
class VideoWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path assets() const { return dir_ / "assets"; }
    std::filesystem::path fonts() const { return assets() / "fonts"; }
    // Sets (or with null unsets) an environment variable for SDL and the C runtime.
    static void set_env(const char* name, const char* value);
    // Tests of a failing video start need SDL's video not yet running in the process
    // (as under ctest, one test a process); true, after a skip, when it is.
    static bool video_already_running();

    BrindleContext context;
    bool has_font = false;
    std::string display;

private:
    qt_test::TempDir dir_;
    std::string saved_driver_;
    std::string saved_wayland_;
    bool had_driver_ = false;
    bool had_wayland_ = false;
};

} // namespace brindle_test

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/renderer.h"

struct SDL_Window;

namespace render_test {

// A window on the test display and a Renderer on it, with the validation layer on and its
// messages written to a file: any error message fails the test. Skips without a display.
class GpuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // renderer_start on the window; false leaves the reason in error.
    bool start();
    // renderer_destroy, then takes in the layer's messages of that instance.
    void destroy();
    // The layer's error messages so far; a test that provokes one on purpose takes them here,
    // so they do not fail it.
    std::vector<std::string> take_validation_errors();

    SDL_Window* window = nullptr;
    Renderer renderer;
    std::string error;
    static std::vector<std::string> boxes;     // texts of the start-failure boxes shown
    static std::vector<std::string> log_lines; // SDL log lines

private:
    void read_layer_log();
    std::vector<std::string> errors_;
    bool skipped_ = false;
};

// True when the command exits 0; its standard output in out.
bool run_command(const std::string& command, std::string& out);

} // namespace render_test

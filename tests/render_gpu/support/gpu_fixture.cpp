/*
 * Gives each GPU test a fresh window and turns validation errors into test failures. SetUp writes
 * the layer's settings and points the environment at them before start() brings up the renderer;
 * the layer then writes to a log file of this process. destroy() ends the renderer and moves the
 * errors from that file into errors_, and TearDown reports what a test has not taken out with
 * take_validation_errors.
 */
#include "render_gpu/support/gpu_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_video.h>
#include <dlfcn.h>
#include <unistd.h>

#include "render/start_failure_box.h"
#include "render/startup_seams.h"
#include "render/vk_fail.h"
#include "support/test_support.h"

namespace render_test {

// Static because the box and log callbacks in SetUp are lambdas without captures and can reach no
// fixture object. SetUp empties both lists, so a test sees only its own lines.
std::vector<std::string> GpuTest::boxes;
std::vector<std::string> GpuTest::log_lines;

namespace {

// One file a process: the layer reads its settings once.
std::string layer_log_path()
{
    return qt_test::process_temp_file("qt_render_gpu.log");
}

void write_layer_settings()
{
    const std::string settings = qt_test::process_temp_file("qt_render_gpu_settings.txt");
    std::ofstream out(settings, std::ios::trunc);
    out << "khronos_validation.debug_action = VK_DBG_LAYER_ACTION_LOG_MSG\n"
        << "khronos_validation.log_filename = " << layer_log_path() << "\n"
        << "khronos_validation.report_flags = error,warn\n";
    // The stream closes on return, so the file is complete before a renderer is started.
    setenv("VK_LAYER_SETTINGS_PATH", settings.c_str(), 1);
}

} // namespace

void GpuTest::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        // TearDown runs after a skip too; the flag tells it that nothing was set up.
        skipped_ = true;
        GTEST_SKIP() << "no X display";
    }
    // SDL unloads libX11 when video stops; kept loaded, what it keeps for the process is
    // matched by library name in the leak suppressions.
    static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NODELETE);
    // Static, so opened once a process. A null handle is accepted: there is then nothing to keep
    // loaded.
    static void* lvp = dlopen("libvulkan_lvp.so", RTLD_NOW | RTLD_NODELETE);
    (void)x11;
    (void)lvp;
    write_layer_settings();
    setenv("GRAVELSTORM_VK_VALIDATION", "1", 1);
    // Lines left by an earlier test must not count against this one.
    std::remove(layer_log_path().c_str());
    boxes.clear();
    log_lines.clear();
    start_failure_box() = [](SDL_Window*, const char*, const char* text) { boxes.push_back(text); };
    SDL_SetLogOutputFunction(
        [](void*, int, SDL_LogPriority, const char* message) { log_lines.push_back(message); }, nullptr);
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    window = SDL_CreateWindow("render test", 320, 240, SDL_WINDOW_VULKAN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
}

void GpuTest::TearDown()
{
    if (skipped_)
        return;
    // The renderer goes before the window, since its surface was made from that window, and its
    // last messages are read before the errors are reported.
    destroy();
    if (window != nullptr)
        SDL_DestroyWindow(window);
    SDL_Quit();
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    // The seams and the injected failure outlive the fixture object, so they are reset here for
    // the next test.
    startup_seams() = StartupSeams{};
    vk_fail_inject(nullptr, VK_SUCCESS);
    for (const std::string& message : errors_)
        ADD_FAILURE() << "validation: " << message;
    std::remove(layer_log_path().c_str());
}

bool GpuTest::start()
{
    return renderer_start(renderer, window, error);
}

void GpuTest::destroy()
{
    // Destroying comes first so that errors raised during it are in the log when it is read.
    renderer_destroy(renderer);
    read_layer_log();
}

void GpuTest::read_layer_log()
{
    std::ifstream in(layer_log_path());
    for (std::string line; std::getline(in, line);) {
        if (line.find("Validation Error") != std::string::npos)
            errors_.push_back(line);
    }
    in.close();
    // Emptied after reading, so a later call does not count the same lines again.
    std::ofstream(layer_log_path(), std::ios::trunc).close();
}

std::vector<std::string> GpuTest::take_validation_errors()
{
    read_layer_log();
    std::vector<std::string> taken;
    taken.swap(errors_);
    return taken;
}

bool run_command(const std::string& command, std::string& out)
{
    out.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // pclose returns a wait status, which is 0 only for a normal exit with code 0; a command ended
    // by a signal gives false, with what it had printed still in out.
    return pclose(pipe) == 0;
}

} // namespace render_test

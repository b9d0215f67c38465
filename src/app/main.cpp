#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_video.h>

#include "app/app_names.h"
#include "app/command_line.h"
#include "app/framework_config.h"
#include "app/game_loop.h"
#include "app/pref_folder.h"
#include "app/run_log.h"
#include "app/state.h"
#include "app/version_record.h"
#include "audio/audio.h"
#include "battle/record/fight_record_compress.h"
#include "battle/record/fight_record_snapshot.h"
#include "battle/record/fight_recorder.h"
#include "brindle/api/brindle.h"
#include "cook/driver/asset_cook.h"
#include "packs/data_hash.h"
#include "packs/pack_library.h"
#include "pc/pads/pad_calibration.h"
#include "pc/pads/virtual_pads.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_table.h"
#include "pc/settings/game_settings.h"
#include "pc/settings/pc_settings.h"
#include "pc/window/pc_window.h"
#include "render/renderer.h"
#include "render/start_failure_box.h"
#include "report/report_host.h"
#include "report/reports.h"
#include "setup/first_run/first_run_setup.h"
#include "setup/first_run/setup_options.h"
#include "setup/first_run/setup_window.h"
#include "story/tool/talk_tool.h"

namespace {

constexpr int kRunLogsKept = 10;
constexpr const char* kNoDisplayMessage =
    "window: no display; set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run";
constexpr const char* kNoUserFolderMessage =
    "start: no user folder: neither XDG_DATA_HOME nor HOME names an absolute folder "
    "(or give --data and --cooked)";
constexpr const char* kNoFrameworkFolderMessage =
    "start: no user folder: neither XDG_DATA_HOME nor HOME names an absolute folder";
constexpr const char* kEmptyFrameworkRootMessage =
    "start: GRAVELSTORM_BRINDLE_ROOT is set but empty: unset it or name a folder";

// One line on standard error, then the same text as a report of that kind.
void report_start_failure(const char* kind, const std::string& line)
{
    SDL_Log("%s", line.c_str());
    queue_report(kind, line, {}, {});
}

// Ends the run on every path once SDL is up: the clean-exit mark, then SDL itself. The
// run log gets the counts of the messages it held back on every path, and its last line only
// on the paths that set close_log: a start that fails leaves it open-ended.
struct RunEnd {
    bool close_log = false;
    RunEnd() = default;
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;
    ~RunEnd()
    {
        mark_clean_exit();
        if (close_log)
            run_log_close();
        else
            run_log_end_counts();
        SDL_Quit();
    }
};

// The game window, destroyed when it goes out of scope.
struct WindowHandle {
    SDL_Window* window = nullptr;
    explicit WindowHandle(SDL_Window* w) : window(w) {}
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;
    ~WindowHandle()
    {
        if (window != nullptr)
            SDL_DestroyWindow(window);
    }
};

// The renderer, torn down (whether or not it started) when it goes out of scope.
struct RendererEnd {
    Renderer& renderer;
    explicit RendererEnd(Renderer& r) : renderer(r) {}
    RendererEnd(const RendererEnd&) = delete;
    RendererEnd& operator=(const RendererEnd&) = delete;
    ~RendererEnd() { renderer_destroy(renderer); }
};

// True when SDL makes the window without the Vulkan flag; the trial window is destroyed again.
bool window_without_vulkan(int width, int height)
{
    SDL_Window* trial = SDL_CreateWindow(app_name, width, height, SDL_WINDOW_HIDDEN);
    if (trial == nullptr)
        return false;
    SDL_DestroyWindow(trial);
    return true;
}

bool names_a_display(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

std::string absolute_folder(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::path made =
        folder.empty() ? std::filesystem::path() : std::filesystem::absolute(folder, error);
    return error ? std::string() : made.string();
}

// What the report system needs of the program, handed over once.
ReportHost make_report_host(const LaunchOptions& options)
{
    const VersionRecord& record = version_record();
    ReportHost host;
    host.version = std::string(record.version);
    host.commit = std::string(record.commit);
    host.date = std::string(record.date);
    host.release = record.release;
    host.label = build_stamp();
    host.run_log_path = run_log_path();
    host.user_folder = pref_folder();
    // As the paths in the log name them once opened: a folder given relative is scrubbed
    // where it really lies.
    host.data_folder = absolute_folder(options.data_dir);
    host.cooked_folder = absolute_folder(options.cooked_dir);
    if (!host.user_folder.empty())
        host.logs_folder = host.user_folder + "logs/";
    host.fight_record_snapshot = &fight_record_snapshot;
    host.fight_record_compress = &fight_record_compress;
    host.fight_record_write_steps_raw = &fight_record_write_steps_raw;
    return host;
}

} // namespace

int main(int argc, char** argv)
{
    State state;
    init_game_state(state);
    if (!parse_command_line(argc, argv, state.options))
        return 2;
    LaunchOptions& options = state.options;
    // The folder defaults are empty when no absolute user folder could be found; running on
    // folders relative to wherever the program was started would scatter the user's data.
    if (options.data_dir.empty() || options.cooked_dir.empty()) {
        std::fprintf(stderr, "%s\n", kNoUserFolderMessage);
        return 1;
    }
    if (!options.talk_name.empty())
        return run_talk_tool(options);
    // The framework keeps its settings in the user folder whatever folders were given:
    // without one it would write them relative to wherever the program was started.
    if (framework_data_root().empty()) {
        // An empty root the variable asked for is no missing user folder: say which it is.
        const bool root_set = std::getenv("GRAVELSTORM_BRINDLE_ROOT") != nullptr;
        std::fprintf(stderr, "%s\n", root_set ? kEmptyFrameworkRootMessage : kNoFrameworkFolderMessage);
        return 1;
    }

    // A run that draws a set number of frames or captures them has nobody to close a box:
    // the renderer's start failure is printed and the run ends.
    if (options.frames > 0 || !options.capture_path.empty())
        start_failure_box() = [](SDL_Window*, const char*, const char*) {};

    const std::string version(version_record().version);
    SDL_SetAppMetadata(app_name, version.c_str(), app_identifier);
    run_log_open(argc, argv, kRunLogsKept);
    SDL_Log("%s", build_stamp().c_str());
    set_report_host(make_report_host(options));
    reports_init(options.frames > 0);

    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        // An orderly exit too: without the mark the next run would report an unclean one.
        mark_clean_exit();
        // Without a display SDL only says it found no video device; say what is missing.
        if (!names_a_display("DISPLAY") && !names_a_display("WAYLAND_DISPLAY"))
            SDL_Log("%s", kNoDisplayMessage);
        else
            SDL_Log("SDL: %s", SDL_GetError());
        return 1;
    }
    RunEnd run_end;
    virtual_pads_attach();

    // Before the setup: a machine without Vulkan hears so before a minute of extraction.
    if (!renderer_available()) {
        report_start_failure("renderer", "no Vulkan loader");
        return 1;
    }

    std::string data_error;
    const GameData data = find_game_data(options.data_dir, data_error);
    if (data == GameData::unusable) {
        // Not missing data the setup could make: something the user must move away.
        SDL_Log("start: %s", data_error.c_str());
        return 1;
    }
    if (data == GameData::missing) {
        SetupOptions setup_options;
        setup_options.data_dir = options.data_dir;
        setup_options.cooked_dir = options.cooked_dir;
        setup_options.capture_path = options.capture_path;
        setup_options.window_width = options.window_width;
        setup_options.window_height = options.window_height;
        setup_options.version_label = setup_version_label(build_stamp());
        AssetCook setup_cook;
        const int setup = run_setup(setup_options, setup_cook);
        run_log_end_counts();
        if (setup != kSetupDataReady) {
            run_end.close_log = true;
            // Closing the setup is the user's choice; a setup that could not run is a failure.
            return setup == kSetupFailed ? 1 : 0;
        }
    }

    // SDL makes a Vulkan surface only on a window made for Vulkan.
    const WindowHandle window_handle(SDL_CreateWindow(app_name, options.window_width, options.window_height,
                                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_VULKAN));
    SDL_Window* window = window_handle.window;
    if (window == nullptr) {
        const std::string error = SDL_GetError();
        // Without a usable Vulkan driver SDL refuses the Vulkan window itself: that is the
        // renderer's failure to start, told the same way.
        if (window_without_vulkan(options.window_width, options.window_height)) {
            renderer_report_start_failure(nullptr, error);
            report_start_failure("renderer", "start: " + error);
        } else {
            report_start_failure("startup", "window: " + error);
        }
        return 1;
    }

    Renderer renderer;
    const RendererEnd renderer_end(renderer);
    AssetCook cook;
    PackLibrary packs(&cook);
    std::string error;
    bool renderer_started = renderer_start(renderer, window, error);
    report_set_gpu_text(renderer.description);
    if (!renderer_started || !packs.open(options.data_dir, options.cooked_dir, error)) {
        report_start_failure(renderer_started ? "startup" : "renderer", "start: " + error);
        return 1;
    }
    print_data_hash(packs);

    // A capture run's sound follows its updates, so two runs of one fight sound the same.
    const bool paced = options.frames > 0 || !options.capture_path.empty();
    std::unique_ptr<Audio> audio = audio_start(options.data_dir, AudioStartOptions{true, true, paced});

    BrindleHandle framework;
    brindle_create(framework);
    BrindleStartConfig framework_config = game_framework_config();
    brindle_start(framework, framework_config);
    register_game_settings(framework);
    if (options.dialogue >= 0)
        apply_story_switches(framework, options.dialogue == 1);

    SeatInputState seat_input{};
    load_pad_calibration(seat_input.calibration, framework);
    seat_table_reset(state.seats);

    PcSettings pc_settings;
    pc_settings.framework = &framework;
    pc_settings.window = window;
    pc_settings.renderer = &renderer;
    pc_settings.audio = audio.get();
    pc_settings.calibration = &seat_input.calibration;
    pc_settings.startup_width = options.window_width;
    pc_settings.startup_height = options.window_height;
    load_pc_settings(pc_settings);
    apply_window_settings(pc_settings, true);

    int result = 0;
    if (options.tool && options.vs < 1)
        result =
            run_viewer_loop(state, window, renderer, packs, audio.get(), framework, seat_input, pc_settings);
    else
        result =
            run_game_loop(state, window, renderer, packs, audio.get(), framework, seat_input, pc_settings);

    // The renderer, the window and the run end with their guards, in that order.
    brindle_shutdown(framework);
    audio_stop(std::move(audio));
    run_end.close_log = true;
    return result;
}

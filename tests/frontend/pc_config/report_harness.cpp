/*
 * Runs the report overlay in a test against the process's single report system, with a clock, log
 * and services that the test controls. The report system is brought up once, by the first harness;
 * each constructor then empties its queue, moves the clock on and points the global hooks at
 * itself, and the destructor undoes this. A test sets pad or pointer input and calls update, which
 * runs the overlay once, records what input it left over and clears it. Because the hooks are
 * global, two harnesses must not be alive at once.
 */
#include "frontend/pc_config/report_harness.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>

#include "frontend/pc_config/report_overlay.h"
#include "pc/pads/pad_state.h"
#include "report/queued_report.h"
#include "report/report_clock.h"
#include "report/report_consent.h"
#include "report/report_host.h"
#include "report/report_queue.h"
#include "report/report_sender.h"
#include "report/report_session.h"
#include "report/report_state.h"
#include "report/reports.h"
#include "support/test_support.h"
#include "ui/support/seen_sprite.h"

namespace frontend_test {

namespace {

// Never dereferenced: the overlay only hands it to the text-input services.
SDL_Window* const kHarnessWindow = reinterpret_cast<SDL_Window*>(0x1000);
// Nothing listens there, and nothing is ever sent.
constexpr const char* kHarnessEndpoint = "http://127.0.0.1:9/quarrytide-reports";
constexpr std::uint64_t kHarnessSecondNs = 1000000000ull;
// Far past the rate limit, so no earlier harness's report counts against the next one.
constexpr double kHarnessApartSeconds = 600.0;

// Shared by all harnesses and not reset between them, so time keeps rising for the report system:
// the first harness begins at 1 + 600 = 601 seconds, the second at 1201 or later.
std::atomic<std::uint64_t> harness_now_ns{kHarnessSecondNs};
// Not owned, and null between harnesses. The snapshot hook is a plain function without a user
// pointer, so it can find the harness only through this.
ReportHarness* harness_current = nullptr;

std::uint64_t harness_clock()
{
    return harness_now_ns.load();
}

std::string harness_fight_snapshot(const World* world)
{
    (void)world;
    return harness_current != nullptr ? harness_current->fight_record : std::string();
}

void harness_keep_log(void* user, int category, SDL_LogPriority priority, const char* message)
{
    (void)category;
    (void)priority;
    // The text is copied into the log, so the lines outlast SDL's message buffer.
    static_cast<ReportHarness*>(user)->log.emplace_back(message);
}

// The report system of this test process, brought up on first use (see ReportHarness).
struct HarnessReports {
    // Lives as long as the static object that holds it, because the report system's folder lies
    // inside it for the rest of the process.
    qt_test::TempDir home;

    HarnessReports()
    {
        ReportHost host;
        host.version = "1.2.3";
        host.user_folder = home.path().string() + "/";
        host.fight_record_snapshot = &harness_fight_snapshot;
        set_report_host(host);
        // A started session would put crash handlers on this process and start the
        // sending thread; a sender marked running without its thread keeps what it takes.
        report_state().session_started = true;
        {
            ReportSender& sender = report_sender();
            const std::lock_guard<std::mutex> guard(sender.mutex);
            sender.running = true;
        }
        const char* old_url = std::getenv("GRAVELSTORM_REPORT_URL");
        // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps
        // an unset variable apart from an empty one, so each is put back as it was.
        const std::optional<std::string> kept =
            old_url != nullptr ? std::optional<std::string>(old_url) : std::nullopt;
        setenv("GRAVELSTORM_REPORT_URL", kHarnessEndpoint, 1);
        // Set before reports_init, so that times taken during start-up come from the harness clock
        // too.
        set_report_clock(&harness_clock);
        reports_init(false);
        if (kept)
            setenv("GRAVELSTORM_REPORT_URL", kept->c_str(), 1);
        else
            unsetenv("GRAVELSTORM_REPORT_URL");
        // An earlier start would have fixed another folder, and the tests would then work on
        // foreign files. A constructor can't use the fatal assertions, so this records a failure
        // and goes on.
        if (reports_folder() != host.user_folder + "reports/")
            ADD_FAILURE() << "the report system was started before the harness: " << reports_folder();
    }
};

void harness_reports_start()
{
    static HarnessReports reports;
}

// Nothing queued and no picture left.
void harness_reports_empty()
{
    // The error-code form of remove does not throw on a file-system error, which matters because
    // the harness destructor calls this as well.
    std::error_code ignored;
    ReportSender& sender = report_sender();
    {
        const std::lock_guard<std::mutex> guard(sender.mutex);
        // Pictures go before the queue is cleared, since the queue entries hold their paths.
        for (const QueuedReport& report : sender.queue) {
            if (!report.shot_path.empty())
                std::filesystem::remove(report.shot_path, ignored);
        }
        sender.queue.clear();
    }
    std::filesystem::remove(report_shot_path(), ignored);
}

} // namespace

// Prints the picture's size in place of its bytes, so that a failed comparison stays readable.
void PrintTo(const QueuedNote& queued, std::ostream* out)
{
    *out << "{\"" << queued.note << "\", " << queued.shot.size() << " picture bytes, \"" << queued.record
         << "\"}";
}

ReportHarness::ReportHarness(bool environment_switches)
{
    harness_reports_start();
    harness_reports_empty();
    harness_current = this;
    set_report_clock(&harness_clock);
    advance_seconds(kHarnessApartSeconds);
    SDL_GetLogOutputFunction(&old_log_output, &old_log_user);
    SDL_SetLogOutputFunction(&harness_keep_log, this);
    set_configured(true);
    set_consent(1);
    // Drops what the setup above logged, so a test sees just its own lines.
    log.clear();
    // The program's report services, with SDL's and the crash in the harness.
    set_report_services(nullptr);
    // Copied after the reset to the program's services, so nothing of an earlier harness's
    // callbacks gets in. The callbacks below capture this harness, which therefore must stay where
    // it is.
    services = report_services();
    services.start_text_input = [this](SDL_Window*) {
        ++text_starts;
        return text_input_ok;
    };
    services.stop_text_input = [this](SDL_Window*) { ++text_stops; };
    services.ticks_ms = [this] { return ticks; };
    services.crash_now = [this] { ++crashes; };
    set_report_services(&services);
    // Without this call the switches stay as the environment gives them.
    if (!environment_switches)
        set_report_dev_switches(&switches);
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    front_end.window = kHarnessWindow;
    front_end.state = 160;
    front_end.pending_state = -1;
}

// SDL and the report system hold pointers to this harness and its members, so they are all
// withdrawn here, before the members are destroyed.
ReportHarness::~ReportHarness()
{
    harness_reports_empty();
    report_state().consent.store(0);
    set_configured(false);
    set_report_clock(nullptr);
    SDL_SetLogOutputFunction(old_log_output, old_log_user);
    harness_current = nullptr;
    set_report_services(nullptr);
    set_report_dev_switches(nullptr);
}

void ReportHarness::set_configured(bool configured)
{
    report_state().endpoint = configured ? kHarnessEndpoint : "";
}

// 0 means no answer, so it goes straight into the state and leaves the consent file alone. 1 is
// stored as yes, and 2, like other values, as no.
void ReportHarness::set_consent(int consent)
{
    if (consent == 0)
        report_state().consent.store(0);
    else
        set_report_consent(consent == 1);
}

int ReportHarness::consent() const
{
    return report_consent_state();
}

// The folder is shared by the process's harnesses, so an earlier answer can still be in the file
// after set_consent(0).
std::string ReportHarness::consent_file() const
{
    const std::filesystem::path file = std::filesystem::path(reports_folder()) / "consent.txt";
    return std::filesystem::exists(file) ? qt_test::read_file(file) : std::string();
}

// 0.5 adds 500000000 nanoseconds. The seconds must not be negative, as that conversion to unsigned
// is undefined.
void ReportHarness::advance_seconds(double seconds)
{
    harness_now_ns += std::uint64_t(seconds * double(kHarnessSecondNs));
}

void ReportHarness::queue_other_report()
{
    (void)queue_player_report("OTHER", "", "");
}

std::vector<QueuedNote> ReportHarness::queued() const
{
    std::vector<QueuedNote> out;
    for (const QueuedReport& report : report_sender_waiting()) {
        // A path whose file is gone counts as no picture. The bytes are read now, so they show the
        // file as it is at this call.
        const bool picture = !report.shot_path.empty() && std::filesystem::exists(report.shot_path);
        out.push_back({report.note, picture ? qt_test::read_file(report.shot_path) : std::string(),
                       report.fight_record});
    }
    return out;
}

std::string ReportHarness::game_state() const
{
    return collect_session_info()["game"].dump();
}

std::string ReportHarness::shot_path() const
{
    return report_shot_path();
}

void ReportHarness::update(std::uint16_t pressed)
{
    update_words(pressed, pressed);
}

void ReportHarness::update_words(std::uint16_t pressed, std::uint16_t repeat)
{
    // Cleared first, so cues() gives those of the latest update alone.
    ui.cues.clear();
    ++front_end.update_count;
    ui.pads[0].pressed = pressed;
    ui.pads[0].repeat = repeat;
    report_screen_update(front_end, ui);
    // Taken after the overlay has run and before the clearing below: input the overlay consumed is
    // gone here, and the rest is what a screen underneath would get.
    left_pressed = ui.pads[0].pressed;
    left_clicked = ui.pointer.clicked;
    left_right_clicked = ui.pointer.right_clicked;
    left_wheel = ui.pointer.wheel;
    // One-update input is cleared, but the pointer's position and presence stay, so it rests where
    // it was.
    ui.pads[0] = PadState{};
    ui.pointer.clicked = false;
    ui.pointer.right_clicked = false;
    ui.pointer.moved = false;
    ui.pointer.wheel = 0;
}

void ReportHarness::move_pointer(float x, float y)
{
    ui.pointer.x = x;
    ui.pointer.y = y;
    ui.pointer.present = true;
    ui.pointer.moved = true;
}

// Leaves the moved flag alone, so a click is not also a pointer movement unless move_pointer was
// called too.
void ReportHarness::click(float x, float y)
{
    ui.pointer.x = x;
    ui.pointer.y = y;
    ui.pointer.present = true;
    ui.pointer.clicked = true;
}

void ReportHarness::right_click()
{
    ui.pointer.present = true;
    ui.pointer.right_clicked = true;
}

// Goes to the overlay at once, without an update.
bool ReportHarness::key(std::int32_t keycode)
{
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.key = static_cast<SDL_Keycode>(keycode);
    return report_screen_event(front_end, event);
}

bool ReportHarness::text(const char* typed)
{
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = typed;
    return report_screen_event(front_end, event);
}

std::vector<int> ReportHarness::cues() const
{
    std::vector<int> out;
    for (const UiCue& c : ui.cues) {
        // Cues from other banks are left out: bank 0 cue 3 followed by bank 1 cue 5 gives just 3.
        if (c.bank == 0)
            out.push_back(c.cue);
    }
    return out;
}

} // namespace frontend_test

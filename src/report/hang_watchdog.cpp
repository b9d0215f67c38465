#include "report/hang_watchdog.h"

#include <limits>

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <SDL3/SDL_log.h>

#include "report/crash_handlers.h"
#include "report/report_clock.h"
#include "report/report_host.h"
#include "report/reports.h"

namespace {

constexpr int kCaptureWaits = 50;
constexpr long kCaptureWaitNs = 10000000;
// The SIGUSR2 handler and the signal return.
constexpr int kCaptureSkippedFrames = 2;

void file_hang_report(std::uint64_t age_ns)
{
    const double seconds = double(age_ns) * 1e-9;
    SDL_Log("report: no frame for %.0f s: a hang", seconds);
    const std::vector<std::string> stack = capture_main_stack();
    const std::string fight = report_fight_snapshot(nullptr);
    queue_report("hang", hang_message(age_ns), fight, stack);
}

} // namespace

HangWatchdog& hang_watchdog()
{
    // Never destroyed: the thread may outlive the exit of a crashing run.
    static HangWatchdog* dog = new HangWatchdog();
    return *dog;
}

HangStep hang_watchdog_step(std::uint64_t previous_tick_ns, std::uint64_t now_ns, std::uint64_t last_frame_ns,
                            std::uint64_t allowance_ns, bool reported)
{
    HangStep step;
    if (now_ns - previous_tick_ns > kHangTickGapNs) {
        if (last_frame_ns != 0)
            step.verdict = HangVerdict::stall;
        return step;
    }
    // A frame that began after now was read is no hang.
    if (last_frame_ns == 0 || reported || last_frame_ns >= now_ns)
        return step;
    const std::uint64_t age = now_ns - last_frame_ns;
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = allowance_ns > most - kHangAfterNs ? most : kHangAfterNs + allowance_ns;
    if (age >= limit) {
        step.verdict = HangVerdict::report;
        step.age_ns = age;
    }
    return step;
}

std::string hang_message(std::uint64_t age_ns)
{
    const double seconds = double(age_ns) * 1e-9;
    return "no frame for " + std::to_string(static_cast<std::uint64_t>(seconds)) + " seconds";
}

void frame_heartbeat()
{
    HangWatchdog& dog = hang_watchdog();
    // The frame time goes first: a tick that reads the cleared allowance then also sees it.
    dog.last_frame_ns.store(report_clock_ns());
    dog.allowance_ns.store(0);
}

void watchdog_allow(double seconds)
{
    const double ns = seconds * 1e9;
    std::uint64_t value = 0;
    // Negative and NaN give none; a double past the counter's range would be undefined.
    if (ns >= 18446744073709551615.0)
        value = std::numeric_limits<std::uint64_t>::max();
    else if (ns > 0.0)
        value = static_cast<std::uint64_t>(ns);
    hang_watchdog().allowance_ns.store(value);
}

void start_hang_watchdog()
{
    HangWatchdog& dog = hang_watchdog();
    if (dog.started)
        return;
    dog.started = true;
    dog.thread = std::thread(&hang_watchdog_run);
}

void stop_hang_watchdog()
{
    HangWatchdog& dog = hang_watchdog();
    if (!dog.started)
        return;
    {
        const std::lock_guard<std::mutex> guard(dog.mutex);
        dog.stop = true;
    }
    dog.wake.notify_one();
    dog.thread.join();
    dog.started = false;
}

void hang_watchdog_run()
{
    ensure_signal_stack();
    HangWatchdog& dog = hang_watchdog();
    std::uint64_t previous_tick = report_clock_ns();
    bool reported = false;
    std::unique_lock<std::mutex> lock(dog.mutex);
    while (!dog.stop) {
        // Every end of the wait is a tick: a notification only makes it come sooner.
        dog.wake.wait_until(lock, std::chrono::steady_clock::now() + dog.tick);
        const std::uint64_t now = report_clock_ns();
        // The allowance before the frame time: a heartbeat stores them the other way round,
        // so a cleared allowance always comes with its new frame time.
        const std::uint64_t allowance = dog.allowance_ns.load();
        const std::uint64_t last = dog.last_frame_ns.load();
        const HangStep step = hang_watchdog_step(previous_tick, now, last, allowance, reported);
        if (step.verdict == HangVerdict::stall) {
            dog.last_frame_ns.exchange(now);
        } else if (step.verdict == HangVerdict::report) {
            lock.unlock();
            file_hang_report(step.age_ns);
            lock.lock();
            reported = true;
        }
        previous_tick = now;
    }
}

std::vector<std::string> capture_main_stack()
{
    pthread_t main_thread;
    if (!crash_main_thread(main_thread))
        return {};
    StackCaptureSlot& slot = stack_capture_slot();
    slot.count.store(-1);
    if (pthread_kill(main_thread, SIGUSR2) != 0)
        return {};
    for (int i = 0; i < kCaptureWaits; ++i) {
        if (slot.count.load() >= 0)
            break;
        timespec rest{0, kCaptureWaitNs};
        while (nanosleep(&rest, &rest) != 0) {
        }
    }
    const std::int32_t count = slot.count.load();
    std::vector<std::string> lines;
    if (count <= kCaptureSkippedFrames)
        return lines;
    for (std::int32_t i = kCaptureSkippedFrames; i < count && i < kStackFramesMax; ++i)
        lines.push_back(frame_line_text(slot.frames[i]));
    return lines;
}

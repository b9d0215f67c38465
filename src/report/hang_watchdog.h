#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// No frame for this long (plus the frame's allowance) is a hang.
inline constexpr std::uint64_t kHangAfterNs = 15000000000ull;
// A gap this long between two ticks means the watchdog itself was held up.
inline constexpr std::uint64_t kHangTickGapNs = 5000000000ull;
inline constexpr std::chrono::nanoseconds kHangTick{500000000};

// The one watchdog of the process; all times but the tick wait are on the report clock.
struct HangWatchdog {
    std::mutex mutex; // guards the waits and stop
    std::condition_variable wake;
    std::thread thread;
    bool started = false;
    bool stop = false;                           // never cleared
    std::atomic<std::uint64_t> last_frame_ns{0}; // 0: no frame yet
    std::atomic<std::uint64_t> allowance_ns{0};  // extra time of the current frame
    std::chrono::nanoseconds tick = kHangTick;   // tests wait less
};

// Made on the first call and never destroyed.
HangWatchdog& hang_watchdog();

enum class HangVerdict { none, stall, report };
struct HangStep {
    HangVerdict verdict = HangVerdict::none;
    std::uint64_t age_ns = 0; // for a report
};
// One tick's decision: a tick gap over kHangTickGapNs is a stall (the last frame moves to
// now); otherwise a frame older than kHangAfterNs plus the allowance is reported once.
HangStep hang_watchdog_step(std::uint64_t previous_tick_ns, std::uint64_t now_ns, std::uint64_t last_frame_ns,
                            std::uint64_t allowance_ns, bool reported);
// The watchdog's report message for a frame that age old.
std::string hang_message(std::uint64_t age_ns);

// Starts the thread once; main thread only.
void start_hang_watchdog();
// Stops and joins the thread (a report in progress is queued first).
void stop_hang_watchdog();
void hang_watchdog_run();
// The main thread's stack as frame lines, outermost last; empty when it did not answer.
std::vector<std::string> capture_main_stack();

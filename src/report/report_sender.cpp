/*
 * Passes reports through a bounded queue to a background thread that sends them, keeps them on
 * disk or drops them. The thread first deals with what earlier runs left, then takes reports in
 * order until a stop is requested and the queue is empty. The mutex guards the queue and flags,
 * wake tells the thread of work or a stop, and done tells the stopping thread that it has
 * finished.
 */
#include "report/report_sender.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/path_from_utf8.h"
#include "report/crash_handlers.h"
#include "report/last_session_check.h"
#include "report/report_body.h"
#include "report/report_clock.h"
#include "report/report_outbox.h"
#include "report/report_send.h"
#include "report/report_session.h"
#include "report/report_state.h"

namespace {

constexpr std::uint64_t kSenderNsPerMs = 1000000;
constexpr std::int64_t kSenderGraceMs = 500;

// A report that goes nowhere takes its picture with it.
void drop_report_picture(const QueuedReport& report)
{
    if (report.shot_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(path_from_utf8(report.shot_path), ignored);
}

// Past the deadline of a stop: kept for the next run, never tried now.
void keep_report_for_later(const QueuedReport& report)
{
    if (!reports_on()) {
        drop_report_picture(report);
        return;
    }
    nlohmann::json body = build_report_json(report);
    const std::string text = report_json_text(body);
    // Count 0 records that no upload was tried, so the report still has all its tries in a later
    // run.
    store_report_in_outbox(text, body["id"].get<std::string>(), 0);
}

} // namespace

ReportSender& report_sender()
{
    // Never destroyed: a thread left behind at exit still uses it.
    static ReportSender* sender = new ReportSender();
    return *sender;
}

void start_report_sender()
{
    ReportSender& sender = report_sender();
    {
        const std::lock_guard<std::mutex> guard(sender.mutex);
        if (sender.running)
            return;
        // Set under the lock before the thread exists, so a report handed over meanwhile is queued
        // and found when the thread reaches its loop.
        sender.running = true;
    }
    const nlohmann::json info = collect_session_info();
    const auto session = info.find("session");
    std::string id =
        session != info.end() && session->is_string() ? session->get<std::string>() : std::string();
    sender.thread = std::thread(&report_sender_run, std::move(id));
}

bool report_sender_wake(QueuedReport report)
{
    ReportSender& sender = report_sender();
    bool taken = false;
    {
        const std::lock_guard<std::mutex> guard(sender.mutex);
        if (sender.running && !sender.finished && sender.queue.size() < kReportQueueMax) {
            sender.queue.push_back(std::move(report));
            taken = true;
        }
        sender.wake.notify_one();
    }
    // The report was not moved from when it was refused, so its shot_path is still valid. The file
    // is deleted after the lock is released.
    if (!taken)
        drop_report_picture(report);
    return taken;
}

bool stop_report_sender(double seconds)
{
    ReportSender& sender = report_sender();
    std::unique_lock<std::mutex> lock(sender.mutex);
    if (!sender.running)
        return false;
    const auto ms = std::int64_t(seconds * 1000.0);
    sender.stop_requested = true;
    // For 2.0 seconds the deadline lies 2000000000 ns ahead on the report clock, while the wait
    // below ends after 2500 ms on the steady clock. A negative time makes the deadline now.
    sender.stop_deadline = report_clock_ns() + std::uint64_t(ms > 0 ? ms : 0) * kSenderNsPerMs;
    sender.wake.notify_one();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms + kSenderGraceMs);
    while (!sender.finished) {
        // The flag is checked again because the thread may finish just as the wait times out; it
        // is then joined, not detached.
        if (sender.done.wait_until(lock, limit) == std::cv_status::timeout && !sender.finished) {
            sender.thread.detach();
            sender.running = false;
            return true;
        }
    }
    lock.unlock();
    sender.thread.join();
    lock.lock();
    sender.running = false;
    return false;
}

void report_sender_run(std::string session_id)
{
    ensure_signal_stack();
    if (!reports_quiet()) {
        check_last_session(session_id);
        report_outbox_scan();
    }
    ReportSender& sender = report_sender();
    while (true) {
        std::unique_lock<std::mutex> lock(sender.mutex);
        // The stop is looked at only when the queue is empty, so queued reports are still handled
        // after a stop request. The loop also covers wakeups that bring no work.
        while (sender.queue.empty()) {
            if (sender.stop_requested) {
                sender.finished = true;
                sender.done.notify_all();
                return;
            }
            sender.wake.wait(lock);
        }
        QueuedReport report = std::move(sender.queue.front());
        sender.queue.pop_front();
        const bool late = sender.stop_requested && sender.stop_deadline < report_clock_ns();
        // Building and uploading run without the lock, so other threads can queue reports or
        // request a stop meanwhile.
        lock.unlock();
        if (late)
            keep_report_for_later(report);
        else if (reports_on())
            send_report_now(report);
        else
            drop_report_picture(report);
    }
}

std::vector<QueuedReport> report_sender_waiting()
{
    ReportSender& sender = report_sender();
    const std::lock_guard<std::mutex> guard(sender.mutex);
    return {sender.queue.begin(), sender.queue.end()};
}

#include "report/report_sender.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

struct SenderQueue {
    std::mutex lock;
    std::deque<QueuedReport> reports;
};

SenderQueue& sender_queue()
{
    static SenderQueue queue;
    return queue;
}

} // namespace

void install_crash_handlers(const std::string& crash_text_path, const std::string& crash_fight_path)
{
    (void)crash_text_path;
    (void)crash_fight_path;
}

void start_report_sender()
{
}

void stop_report_sender(double seconds)
{
    (void)seconds;
}

void start_hang_watchdog()
{
}

void stop_hang_watchdog()
{
}

void clear_outbox()
{
}

bool report_sender_wake(QueuedReport report)
{
    SenderQueue& queue = sender_queue();
    const std::lock_guard<std::mutex> guard(queue.lock);
    if (queue.reports.size() >= kReportQueueMax)
        return false;
    queue.reports.push_back(std::move(report));
    return true;
}

std::vector<QueuedReport> report_sender_waiting()
{
    SenderQueue& queue = sender_queue();
    const std::lock_guard<std::mutex> guard(queue.lock);
    return {queue.reports.begin(), queue.reports.end()};
}

void report_sender_clear()
{
    SenderQueue& queue = sender_queue();
    const std::lock_guard<std::mutex> guard(queue.lock);
    queue.reports.clear();
}

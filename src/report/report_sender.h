#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "report/queued_report.h"

// The sender's queue holds at most this many reports.
inline constexpr std::size_t kReportQueueMax = 8;

// The one background thread that builds, uploads and keeps reports.
struct ReportSender {
    std::mutex mutex; // guards everything below but thread
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<QueuedReport> queue;
    bool stop_requested = false;
    bool finished = false;
    bool running = false;
    std::uint64_t stop_deadline = 0; // on the report clock; later reports are kept, not sent
    std::thread thread;
};

// The process's sender, made on the first call and never destroyed.
ReportSender& report_sender();
// Starts the thread once per process. Main thread only.
void start_report_sender();
// Hands the report to the thread; false when it was dropped (queue full, thread not
// running or finished), its picture deleted.
bool report_sender_wake(QueuedReport report);
// Asks the thread to stop, giving it seconds to send what is queued, and waits half a
// second longer; true when the thread had to be left running. Main thread only.
bool stop_report_sender(double seconds);
// The thread's body: what earlier runs left (unless quiet), then the queue until stopped.
void report_sender_run(std::string session_id);
// A copy of the reports waiting in the queue, oldest first.
std::vector<QueuedReport> report_sender_waiting();

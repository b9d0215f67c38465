#pragma once

#include <string>
#include <vector>

#include "report/queued_report.h"

// The session's helpers that later parts of the report system fill in: until then the
// crash handlers, the sender thread, the hang watchdog and the outbox do nothing, and the
// sender's queue only keeps what it is handed.

void install_crash_handlers(const std::string& crash_text_path, const std::string& crash_fight_path);
void start_report_sender();
// Waits at most that many seconds for the sender to finish.
void stop_report_sender(double seconds);
void start_hang_watchdog();
void stop_hang_watchdog();
// Deletes every report still waiting in the outbox.
void clear_outbox();

// The sender's queue holds at most this many reports.
inline constexpr std::size_t kReportQueueMax = 8;
// Hands the report to the sender; false when it was dropped (the queue was full).
bool report_sender_wake(QueuedReport report);
// A copy of the reports waiting in the queue, oldest first.
std::vector<QueuedReport> report_sender_waiting();
void report_sender_clear();
